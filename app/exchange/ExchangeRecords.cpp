/*
 * Turns an image's metadata set into tag and value records for export, and holds the text tests
 * and trimming that go with such records. CollectBlockRecords either walks the set group by group
 * or, given template ids, looks up each tag in template order. Both ways pass tags through
 * ExportableTag and take the value text from RecordTextOf, but they treat a missing text
 * differently: the group walk drops the item, the template walk keeps an empty record.
 */
#include "ExchangeRecords.h"

#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiValueText.h"
#include "TagIds.h"

namespace {

constexpr u16 kBlockGroups[] = {IMI_GROUP_FILE, IMI_GROUP_EXIF, IMI_GROUP_IPTC};

// Null covers three cases: an id the library lacks, a System tag and an XMP tag. CollectGroup
// therefore looks the id up again before its fallback, so that a System tag is not exported that
// way.
const CTagsRegNodeTag* ExportableTag(u32 tagId)
{
    const CTagsRegNodeTag* tag = CImiLibrary::GetInstance()->FindTagById(tagId);
    if (!tag || (tag->GetFlags() & IMI_TAG_SYSTEM) || GroupOfId(tagId) == IMI_GROUP_XMP)
        return nullptr;
    return tag;
}

// A path an import leads back to this tag with, also where another tag has its name.
CString PathOf(const CTagsRegNodeTag* tag) { return CImiLibrary::GetInstance()->ReadablePathOf(tag); }

void CollectGroup(CImiMetadata& metadata, u16 group, ExchangeRecords& out)
{
    const CImiLibrary* library = CImiLibrary::GetInstance();
    for (CImiMetadata::Position at = metadata.GetFirstPosition(group); at; metadata.GetNextPosition(at, group))
    {
        const CImiMetadataItem& item = metadata.GetAt(at);
        const CTagsRegNodeTag* tag = ExportableTag(item.GetTagId());
        CString text;
        if (tag && RecordTextOf(*tag, item.GetTagId(), item.GetValue(), text))
            out.push_back({PathOf(tag), text});
        // An EXIF tag of the file that the catalogue lacks goes by Exiv2's name or number.
        else if (!library->FindTagById(item.GetTagId()) && group == IMI_GROUP_EXIF &&
                 PlainValueTextOf(item.GetValue(), text))
        {
            // An empty path would give a record that names no tag, so the item is left out.
            const CString path = library->ExchangePathOf(item.GetTagId());
            if (!path.IsEmpty())
                out.push_back({path, text});
        }
    }
}

// An exportable tag always yields at least one record. A Repeatable tag found three times gives
// three, any other tag gives its first occurrence only, and an absent one gives a single empty
// value.
void CollectTemplateTag(CImiMetadata& metadata, u32 tagId, ExchangeRecords& out)
{
    const CTagsRegNodeTag* tag = ExportableTag(tagId);
    if (!tag)
        return;
    const CString path = PathOf(tag);
    const bool repeatable = (tag->GetFlags() & IMI_TAG_REPEATABLE) != 0;
    bool written = false;
    for (CImiMetadata::Position at = metadata.FindItem(tagId); at; at = metadata.FindItem(tagId, at))
    {
        const CImiMetadataItem& item = metadata.GetAt(at);
        CString text;
        // The occurrence keeps its record even when its value has no text, with anything left in
        // text cleared.
        if (!RecordTextOf(*tag, tagId, item.GetValue(), text))
            text.Empty();
        out.push_back({path, text});
        written = true;
        if (!repeatable)
            break;
    }
    if (!written)
        out.push_back({path, CString()});
}

bool Contains(const CString& text, const char* part) { return text.Find(part) >= 0; }

// Trim changes the string in place, hence the copy.
CString TrimSpace(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    return trimmed;
}

}  // namespace

// Null and an empty list differ: null exports the groups, an empty list gives no records.
ExchangeRecords CollectBlockRecords(CImiMetadata& metadata, const std::vector<u32>* templateIds)
{
    ExchangeRecords records;
    if (templateIds)
        for (u32 tagId : *templateIds)
            CollectTemplateTag(metadata, tagId, records);
    else
        for (u16 group : kBlockGroups)
            CollectGroup(metadata, group, records);
    return records;
}

CImiPtr<CImiMetadata> ReadMetadataForExport(const CString& path)
{
    CImiPtr<CImiImage> image;
    // Success is judged by whether image was set, not by the call's result.
    CImiLibrary::GetInstance()->OpenImage(image, path);
    if (!image || FAILED(image->ReadMetadata()))
        return nullptr;
    CImiPtr<CImiMetadata> metadata;
    image->GetMetadata(&metadata);
    return metadata;
}

bool IsFilePathRecord(const CString& tag) { return Contains(tag, "/File/Main/FilePath"); }
bool IsExifRecord(const CString& tag) { return Contains(tag, "/Exif/"); }
bool IsIptcRecord(const CString& tag) { return Contains(tag, "/Iptc/"); }

CString TrimRecordText(const CString& text)
{
    CString trimmed = TrimSpace(text);
    int first = 0;
    int last = trimmed.GetLength();
    // The bounds cannot cross: for a text of three quotes first reaches 3, the second loop stops
    // at once and the result is empty. Only the outer run of quotes goes, so "" Sky" gives Sky,
    // while quotes inside the text stay.
    while (first < last && trimmed.GetAt(first) == '"')
        ++first;
    while (last > first && trimmed.GetAt(last - 1) == '"')
        --last;
    return TrimSpace(trimmed.Mid(first, last - first));
}
