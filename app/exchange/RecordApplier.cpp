#include "RecordApplier.h"

#include "CodePage.h"
#include "ImiImage.h"
#include "ImiLayoutTags.h"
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

void CUnavailableTags::AddLeftOut(const CImiImage& image)
{
    const CImiLibrary* library = CImiLibrary::GetInstance();
    for (u32 tagId : image.LeftOutTagIds())
    {
        const CString path = library->ExchangePathOf(tagId);
        if (!path.IsEmpty())
            Add(path);
    }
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
        // A text no parse reads (a blank comment) that is the held value's own is no change.
        if (!ParseRecordText(tag, tagId, text, value))
            return HoldsText(tag, tagId, text);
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

    // An EXIF tag the catalogue lacks sets its first item, in the type the set
    // holds it in, else Exiv2's type for it.
    bool ApplyUncatalogued(u32 tagId, const CString& text)
    {
        if (!tagId)
            return false;
        if (IsFileLayoutTag(tagId))
            return true;
        const CImiMetadata::Position at = target.FindItem(tagId);
        const CImiPtr<CImiVar> held = at ? target.GetAt(at).GetValue() : CImiPtr<CImiVar>();
        CImiPtr<CImiVar> value;
        if (!ParseUncataloguedText(tagId, held ? held->GetType().GetCode() : 0, text, value))
            return false;
        if (!at)
            target.AddItem(tagId, value);
        else if (!held || !IsSameValue(*held, *value))
            target.GetAt(at).SetValueCopy(value);
        return true;
    }

    // Whether text is the record text of held: as it stands, or a text that is
    // not UTF-8 as the exchange file carries it.
    static bool IsHeldText(const CTagsRegNodeTag& tag, u32 tagId, const CImiPtr<CImiVar>& held, const CString& text)
    {
        CString heldText;
        return RecordTextOf(tag, tagId, held, heldText) &&
               (heldText == text || ToValidUtf8(heldText.Str()) == text.Str());
    }

    bool HoldsText(const CTagsRegNodeTag& tag, u32 tagId, const CString& text)
    {
        for (CImiMetadata::Position at = target.FindItem(tagId); at; at = target.FindItem(tagId, at))
            if (IsHeldText(tag, tagId, target.GetAt(at).GetValue(), text))
                return true;
        return false;
    }

    // What the set holds already stays as it is, unflagged, so an unchanged
    // record rewrites nothing: its own text (IsHeldText), or a value equal to
    // the imported one.
    bool SetUnlessHeld(const CTagsRegNodeTag& tag, u32 tagId, CImiMetadataItem& item, const CString& text,
                       CImiPtr<CImiVar>& value)
    {
        const CImiPtr<CImiVar>& held = item.GetValue();
        if (held && (IsHeldText(tag, tagId, held, text) || IsSameValue(*held, *value)))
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
    if (!tag)
        return d->ApplyUncatalogued(library->TagIdOfExchangePath(tagPath), valueText);
    if (tag->GetFlags() & IMI_TAG_SYSTEM)
        return false;
    // What the file's layout gives (a maker note's offset and byte order, the
    // pointers and offsets a rebuild makes anew) is exported but written by no
    // import, as the XML document's import passes it over.
    if ((tag->GetFlags() & IMI_TAG_READONLY) || IsFileLayoutTag(tagId))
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
