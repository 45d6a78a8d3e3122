#pragma once
// Applying imported (tag path, value text) records to one image's metadata set.
#include "CString.h"
#include "ExchangeRecords.h"
#include "ImiMetadata.h"

#include <memory>
#include <vector>

class CImiImage;

// The tag paths whose values could not be set, each once, in the order they
// first failed; reported after the work.
class CUnavailableTags
{
public:
    void Add(const CString& path);
    // The tags the image's last write left out because the file could not hold them.
    void AddLeftOut(const CImiImage& image);
    void Clear() { m_paths.clear(); }
    const std::vector<CString>& Paths() const { return m_paths; }
    // "The tag " + path + " is not available for editing", one per path.
    std::vector<CString> Messages() const;

private:
    std::vector<CString> m_paths;
};

// Sets values from their texts into a metadata set so that a following write
// writes exactly the imported tags: the set's modified flags are cleared when
// the applier starts. The n-th record of a Repeatable tag sets the n-th item
// with its id (appended when the set has fewer), as does the n-th record of an
// EXIF tag the set holds more than once; Finish marks the Repeatable occurrences
// the import did not reach for removal at the write.
class CRecordApplier
{
public:
    explicit CRecordApplier(CImiMetadata& target);
    ~CRecordApplier();
    CRecordApplier(const CRecordApplier&) = delete;
    CRecordApplier& operator=(const CRecordApplier&) = delete;

    // False, the set unchanged, when neither the registry nor Exiv2's tables lead
    // the path to a tag (CImiLibrary::TagIdOfExchangePath), the tag is System, no
    // parse reads the text (ParseRecordText) or the tag cannot hold the value
    // (StorableValue). A ReadOnly tag is
    // passed over, the set unchanged. A value equal to the one the item holds
    // leaves the item unflagged.
    bool Apply(const CString& tagPath, const CString& valueText);
    // Called once after the last record, before the set is written.
    void Finish();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// The per-image import of a record list (the text file, work 8; the rows of a
// workbook, work 6): every record applied to the image's set; the failures are
// added to unavailable, which gathers them over the images of one work.
void ApplyRecordsToMetadata(CImiMetadata& metadata, const ExchangeRecords& records, CUnavailableTags& unavailable);
