#pragma once
// CImiLibrary: the one object through which the program reaches the metadata
// library. It is the tag registry, filled with the whole catalogue, and
// answers what the views ask about a tag; tags the registry lacks are
// answered from Exiv2's own tables.
#include "CString.h"
#include "ImiPtr.h"
#include "TagsRegistryServer.h"

#include "ImiVar.h"

class CImiImage;

class CImiLibrary : public CTagsRegistryServer
{
public:
    CImiLibrary();
    ~CImiLibrary() override;

    static CImiLibrary* GetInstance();

    // The node of a tag id, group key or group number; null when none.
    CTagsRegNode* TagNodeById(u32 id) const;
    BOOL IsKnownTag(u32 id) const;
    void TagName(CString& out, u32 id) const;
    void TagTitle(CString& out, u32 id) const;
    void TagDescription(CString& out, u32 id) const;
    u32 TagType(u32 id) const;
    u32 TagFlags(u32 id) const;
    // The display text of a value of the tag; "<undefined>" when there is none.
    void ValueToText(CString& out, u32 tagId, CImiPtr<CImiVar> value) const;
    // The path an exchange file names a tag by: the registry's (ReadablePathOf), or
    // for an EXIF tag it lacks, its subgroup's path (Exiv2's group name where the
    // registry has none) with Exiv2's name of the tag, or its number where that name
    // repeats in the group or is a catalogued tag's; empty for none.
    CString ExchangePathOf(u32 tagId) const;
    // The tag id of such a path; 0 for none.
    u32 TagIdOfExchangePath(const char* path) const;
    // A new image opened on the file (its metadata not yet read); null when the path
    // names no regular file or the image cannot be opened.
    void OpenImage(CImiPtr<CImiImage>& out, const char* path) const;
};
