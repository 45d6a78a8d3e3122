/*
 * Applies a one-file import to the images it names. ImportSingleFile cuts the record list into
 * sections, each a path with a function that applies its values, and ImportSections runs them in
 * order through ImportSection, which opens, changes and writes one image. The sections reach back
 * into the caller's record list, so that list must stay alive and unchanged until the run ends.
 * Tags that could not be set gather in one list shared by the whole run.
 */
#include "SingleFileImport.h"

#include "AppMessages.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "RecordApplier.h"

#include <set>

namespace {

constexpr const char* kImportStatus = "Import from a single file";

// "Error: file cannot be <what>!" and the path + " cannot be <what>!".
void LogTargetError(IExchangeSink& sink, const char* what, const CString& path)
{
    sink.SetStatusText(kImportStatus);
    sink.AppendText(CString("Error: file cannot be ") + what + "!");
    sink.AppendNewLine();
    sink.AppendText(path + " cannot be " + what + "!");
    sink.AppendNewLine();
}

CImiPtr<CImiImage> OpenTarget(const CString& path, IExchangeSink& sink)
{
    CImiPtr<CImiImage> image;
    CImiLibrary::GetInstance()->OpenImage(image, path);
    if (image)
    {
        image->ReadMetadata();
        return image;
    }
    LogTargetError(sink, "opened", path);
    return nullptr;
}

// The section's image, applied and written back when it is listed.
HRESULT ImportSection(const ImportSectionSource& section, const std::set<CString>& listed, bool toRecycleBin,
                      IExchangeSink& sink, CUnavailableTags& unavailable)
{
    CImiPtr<CImiImage> image = OpenTarget(section.path, sink);
    // S_OK here keeps an image that does not open out of the work's result: OpenTarget has logged
    // it, and the section ends without a step.
    if (!image)
        return S_OK;
    CImiPtr<CImiMetadata> metadata;
    image->GetMetadata(&metadata);
    if (!metadata || !section.apply)
        return S_OK;
    // Cleared here for whatever apply does; only one that builds a CRecordApplier would clear the
    // flags itself.
    metadata->SetAllModified(0);
    section.apply(*metadata, unavailable);
    // This code stays when the file is not listed; the values were then applied to the set in
    // memory only.
    HRESULT hr = E_CANNOT_OPEN_FILE;
    if (listed.count(section.path) == 0)
        LogTargetError(sink, "found", section.path);
    else
    {
        image->AllowLeavingOutAddedTags(true);
        hr = image->WriteMetadataReplacing(toRecycleBin);
        // Must follow the write, which decides what is left out, and runs even when the write
        // failed.
        unavailable.AddLeftOut(*image);
        image->Close();
        if (SUCCEEDED(hr))
        {
            sink.OnImageUpdated(section.path, *image);
            sink.AppendText(section.path);
            sink.AppendNewLine();
            sink.AppendText("Import complited successfully!");
            sink.AppendNewLine();
            sink.SetStatusText(kImportStatus);
            sink.AppendNewLine();
        }
    }
    sink.StepIt();
    return hr;
}

}  // namespace

HRESULT ImportSections(const std::vector<ImportSectionSource>& sections, const std::vector<CString>& listedPaths,
                       const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    sink.OnWorkStart(static_cast<int>(sections.size()), WORK_IMPORT_CSV);
    unavailable.Clear();
    const std::set<CString> listed(listedPaths.begin(), listedPaths.end());
    HRESULT result = S_OK;
    for (const ImportSectionSource& section : sections)
    {
        const HRESULT hr = ImportSection(section, listed, options.toRecycleBin, sink, unavailable);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return result;
}

HRESULT ImportSingleFile(const ExchangeRecords& records, const std::vector<CString>& listedPaths,
                         const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    std::vector<ImportSectionSource> sections;
    auto section = records.end();
    const auto addSection = [&](ExchangeRecords::const_iterator end) {
        if (section == records.end())
            return;
        bool applies = false;
        for (auto at = std::next(section); at != end && !applies; ++at)
            applies = IsExifRecord(at->tag) || IsIptcRecord(at->tag);
        // The function holds iterators into records, not copies. They stay valid because
        // ImportSections calls it before ImportSingleFile returns.
        const auto begin = std::next(section);
        // A section without values counts, and its image is opened, but nothing is written.
        sections.push_back({section->value, applies ? [begin, end](CImiMetadata& metadata, CUnavailableTags& failed) {
            CRecordApplier applier(metadata);
            // A record that passes both tests is applied twice, and each failure is passed to Add,
            // which keeps a path once.
            for (auto at = begin; at != end; ++at)
                for (const bool kind : {IsExifRecord(at->tag), IsIptcRecord(at->tag)})
                    if (kind && !applier.Apply(at->tag, at->value))
                        failed.Add(at->tag);
            applier.Finish();
        } : std::function<void(CImiMetadata&, CUnavailableTags&)>()});
    };
    // A FilePath record closes the section before it. With P1, a, b, P2, c the first call adds
    // nothing, the second adds P1 with a and b, and the call after the loop adds P2 with c.
    for (auto at = records.begin(); at != records.end(); ++at)
        if (IsFilePathRecord(at->tag))
        {
            addSection(at);
            section = at;
        }
    addSection(records.end());
    return ImportSections(sections, listedPaths, options, sink, unavailable);
}
