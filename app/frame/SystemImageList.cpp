/*
 * Fills one fixed-size image list with icons from wxWidgets' art provider and picks the index that
 * suits a folder. The constructor adds the icons in enum order, so an Icon value is also its index
 * in the list. LoadIcon therefore has to deliver a bitmap of the right size for each entry, even
 * when the theme has none. Folder lookups compare the path with the current shell roots at each
 * call.
 */
#include "SystemImageList.h"

#include "ShellFolder.h"

#include <wx/artprov.h>

#include <array>

namespace {

struct IconSource
{
    const char* themeName;
    const char* fallback;  // a wxArtID
};

// In the order of CSystemImageList::Icon.
constexpr std::array<IconSource, CSystemImageList::ICON_COUNT> kIcons{{
    {"folder", "wxART_FOLDER"},
    {"folder-open", "wxART_FOLDER_OPEN"},
    {"user-home", "wxART_GO_HOME"},
    {"user-desktop", "wxART_FOLDER"},
    {"drive-harddisk", "wxART_HARDDISK"},
    {"drive-removable-media", "wxART_REMOVABLE"},
    {"image-x-generic", "wxART_NORMAL_FILE"},
}};

constexpr int kIconSize = 16;

// Tries the theme name, then the wxWidgets id, and last makes a blank icon. A 22x22 bitmap is
// scaled to 16x16, since the list takes one size only.
wxBitmap LoadIcon(const IconSource& source)
{
    const wxSize size(kIconSize, kIconSize);
    wxBitmap bitmap = wxArtProvider::GetBitmap(source.themeName, wxART_OTHER, size);
    if (!bitmap.IsOk())
        bitmap = wxArtProvider::GetBitmap(source.fallback, wxART_OTHER, size);
    if (!bitmap.IsOk() || bitmap.GetWidth() != kIconSize || bitmap.GetHeight() != kIconSize)
    {
        wxImage image = bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage(kIconSize, kIconSize);
        if (!bitmap.IsOk())
        {
            // A new wxImage is black and opaque; zero alpha in its 256 pixels makes the blank icon
            // invisible.
            image.SetAlpha();
            memset(image.GetAlpha(), 0, kIconSize * kIconSize);
        }
        bitmap = wxBitmap(image.Rescale(kIconSize, kIconSize, wxIMAGE_QUALITY_HIGH));
    }
    return bitmap;
}

} // namespace

CSystemImageList::CSystemImageList() : m_images(kIconSize, kIconSize, true, ICON_COUNT)
{
    for (const IconSource& source : kIcons)
        m_images.Add(LoadIcon(source));
}

int CSystemImageList::GetFolderIconIndex(const CItemIDList& absolute, bool open) const
{
    // Only a list of one item can be a root; deeper folders, and single items matching no root,
    // get the plain folder icon.
    if (absolute.GetCount() == 1)
    {
        const CString& path = absolute.GetItemName(0);
        for (const ShellRootEntry& root : EnumerateShellRoots())
        {
            if (root.path != path)
                continue;
            switch (root.kind)
            {
            case ShellRootKind::Home:
                return ICON_HOME;
            case ShellRootKind::Desktop:
                return ICON_DESKTOP;
            case ShellRootKind::FileSystem:
                return ICON_FILE_SYSTEM;
            case ShellRootKind::Volume:
                return ICON_VOLUME;
            }
        }
    }
    return open ? ICON_FOLDER_OPEN : ICON_FOLDER;
}
