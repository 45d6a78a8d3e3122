#pragma once
// The small icons of folders and files, shared by the folder tree and the file list.
#include "ItemIDList.h"

#include <wx/imaglist.h>

class CSystemImageList
{
public:
    enum Icon
    {
        ICON_FOLDER,
        ICON_FOLDER_OPEN,
        ICON_HOME,
        ICON_DESKTOP,
        ICON_FILE_SYSTEM,
        ICON_VOLUME,
        ICON_IMAGE_FILE,
        ICON_COUNT,
    };

    CSystemImageList();

    wxImageList* GetImageList() { return &m_images; }
    // The icon of a folder given by its absolute list; the open form when asked.
    int GetFolderIconIndex(const CItemIDList& absolute, bool open) const;
    int GetFileIconIndex() const { return ICON_IMAGE_FILE; }

private:
    wxImageList m_images;
};
