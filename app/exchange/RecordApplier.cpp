#include "RecordApplier.h"

#include "ImiLibrary.h"
#include "TagIds.h"

#include <algorithm>
#include <unordered_map>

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
            for (CImiMetadata::Position at = target.FindItem(tagId, last); at; at = target.FindItem(tagId, at))
                target.GetAt(at).SetValueCopy(nullptr);
    }

    bool ApplyRepeatable(u32 tagId, const CString& text)
    {
        CImiMetadata parsed;
        if (!parsed.SetValueFromText(tagId, text))
            return false;
        CImiPtr<CImiVar> value;
        parsed.GetValue(value, tagId);
        const auto last = lastOccurrence.find(tagId);
        CImiMetadata::Position at =
            last == lastOccurrence.end() ? target.FindItem(tagId) : target.FindItem(tagId, last->second);
        if (at)
            target.GetAt(at).SetValueCopy(value);
        else
        {
            target.AddItem(tagId, value);
            at = target.FindItem(tagId, last == lastOccurrence.end() ? CImiMetadata::Position() : last->second);
        }
        lastOccurrence[tagId] = at;
        return true;
    }

    CImiMetadata& target;
    std::unordered_map<u32, CImiMetadata::Position> lastOccurrence;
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
    if (!tag)
        return false;
    if (tag->GetFlags() & IMI_TAG_REPEATABLE)
        return d->ApplyRepeatable(tagId, valueText);
    return d->target.SetValueFromText(tagId, valueText) != 0;
}

void CRecordApplier::Finish() { d->RemoveUnreachedOccurrences(); }

void ApplyRecordsToMetadata(CImiMetadata& metadata, const ExchangeRecords& records, CUnavailableTags& unavailable)
{
    unavailable.Clear();
    CRecordApplier applier(metadata);
    for (const ExchangeRecord& record : records)
        if (!applier.Apply(record.tag, record.value))
            unavailable.Add(record.tag);
    applier.Finish();
}
