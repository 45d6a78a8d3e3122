#include "RecordApplier.h"

#include "CodePage.h"
#include "ImiLibrary.h"
#include "ImiValueFit.h"
#include "ImiValueText.h"
#include "TagIds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

void CUnavailableTags::Add(const CString& path)
{
    if (std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end())
        m_paths.push_back(path);
}

std::vector<CString> CUnavailableTags::Messages() const
{
    std::vector<CString> messages;
    for (const CString& path : m_paths)
        messages.push_back("The tag " + path + " is not available for editing");
    return messages;
}

struct CRecordApplier::Data
{
    explicit Data(CImiMetadata& t) : target(t) {}

    void RemoveUnreachedOccurrences()
    {
        for (const auto& [tagId, last] : lastOccurrence)
            if (repeatable.count(tagId))
                for (CImiMetadata::Position at = target.FindItem(tagId, last); at; at = target.FindItem(tagId, at))
                    target.GetAt(at).SetValueCopy(nullptr);
    }

    // The item a record sets: the n-th record of a Repeatable tag, or of an EXIF
    // tag that the set holds more than once (a maker note's tag that two of
    // Exiv2's groups carry), sets the n-th item; any other sets the first.
    // False for a value the tag cannot hold (StorableValue).
    bool Apply(const CTagsRegNodeTag& tag, u32 tagId, const CString& text)
    {
        CImiPtr<CImiVar> value;
        if (!ParseRecordText(tag, tagId, text, value))
            return false;
        const bool isRepeatable = (tag.GetFlags() & IMI_TAG_REPEATABLE) != 0;
        const CImiMetadata::Position first = target.FindItem(tagId);
        const auto last = lastOccurrence.find(tagId);
        const bool walks = isRepeatable || last != lastOccurrence.end() ||
                           (GroupOfId(tagId) == IMI_GROUP_EXIF && first && target.FindItem(tagId, first));
        CImiMetadata::Position at = first;
        if (walks && last != lastOccurrence.end())
            at = target.FindItem(tagId, last->second);
        if (!at && !isRepeatable)
            at = first;
        bool stored = true;
        if (at)
            stored = SetUnlessHeld(tag, tagId, target.GetAt(at), text, value);
        else if (StorableValue(target, tag, tagId, nullptr, value))
        {
            target.AddItem(tagId, value);
            at = target.FindItem(tagId, last == lastOccurrence.end() ? CImiMetadata::Position() : last->second);
        }
        else
            return false;
        if (walks)
        {
            lastOccurrence[tagId] = at;
            if (isRepeatable)
                repeatable.insert(tagId);
        }
        return stored;
    }

    // What the set holds already stays as it is, unflagged, so an unchanged
    // record rewrites nothing: its own text (a text that is not UTF-8 as the
    // exchange file carries it), or a value equal to the imported one.
    bool SetUnlessHeld(const CTagsRegNodeTag& tag, u32 tagId, CImiMetadataItem& item, const CString& text,
                       CImiPtr<CImiVar>& value)
    {
        const CImiPtr<CImiVar>& held = item.GetValue();
        CString heldText;
        if (held && ((RecordTextOf(tag, tagId, held, heldText) &&
                      (heldText == text || ToValidUtf8(heldText.Str()) == text.Str())) ||
                     IsSameValue(*held, *value)))
            return true;
        if (!StorableValue(target, tag, tagId, held.Get(), value))
            return false;
        item.SetValueCopy(value);
        return true;
    }

    CImiMetadata& target;
    std::unordered_map<u32, CImiMetadata::Position> lastOccurrence;
    std::unordered_set<u32> repeatable;
};

CRecordApplier::CRecordApplier(CImiMetadata& target) : d(std::make_unique<Data>(target))
{
    target.SetAllModified(0);
}

CRecordApplier::~CRecordApplier() = default;

bool CRecordApplier::Apply(const CString& tagPath, const CString& valueText)
{
    const CImiLibrary* library = CImiLibrary::GetInstance();
    const u32 tagId = library->TagIdFromPath(tagPath);
    const CTagsRegNodeTag* tag = tagId ? library->FindTagById(tagId) : nullptr;
    if (!tag || (tag->GetFlags() & IMI_TAG_SYSTEM))
        return false;
    // What the file's layout gives (a maker note's offset and byte order) is
    // exported but written by no import, as the XML document's import passes it over.
    if (tag->GetFlags() & IMI_TAG_READONLY)
        return true;
    return d->Apply(*tag, tagId, valueText);
}

void CRecordApplier::Finish() { d->RemoveUnreachedOccurrences(); }

void ApplyRecordsToMetadata(CImiMetadata& metadata, const ExchangeRecords& records, CUnavailableTags& unavailable)
{
    CRecordApplier applier(metadata);
    for (const ExchangeRecord& record : records)
        if (!applier.Apply(record.tag, record.value))
            unavailable.Add(record.tag);
    applier.Finish();
}
