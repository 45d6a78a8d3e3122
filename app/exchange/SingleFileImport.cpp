#include "SingleFileImport.h"

#include "AppMessages.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "RecordApplier.h"

#include <memory>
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

// The section being applied: its image, open, with an applier on its set.
class CImportSection
{
public:
    CImportSection(CImiPtr<CImiImage> image, CString path) : m_image(std::move(image)), m_path(std::move(path))
    {
        m_image->GetMetadata(&m_metadata);
        if (m_metadata)
            m_applier = std::make_unique<CRecordApplier>(*m_metadata);
    }

    bool CanApply() const { return m_applier != nullptr; }
    bool Apply(const CString& tag, const CString& value) { return m_applier->Apply(tag, value); }

    HRESULT Save(const std::set<CString>& listed, bool toRecycleBin, IExchangeSink& sink)
    {
        m_applier->Finish();
        if (listed.count(m_path) == 0)
        {
            LogTargetError(sink, "found", m_path);
            return E_CANNOT_OPEN_FILE;
        }
        const HRESULT hr = m_image->WriteMetadataReplacing(toRecycleBin);
        m_image->Close();
        if (FAILED(hr))
            return hr;
        sink.OnImageUpdated(m_path, *m_image);
        sink.AppendText(m_path);
        sink.AppendNewLine();
        sink.AppendText("Import complited successfully!");
        sink.AppendNewLine();
        sink.SetStatusText(kImportStatus);
        sink.AppendNewLine();
        return hr;
    }

private:
    CImiPtr<CImiImage> m_image;
    CString m_path;
    CImiPtr<CImiMetadata> m_metadata;
    std::unique_ptr<CRecordApplier> m_applier;
};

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

}  // namespace

HRESULT ImportSingleFile(const ExchangeRecords& records, const std::vector<CString>& listedPaths,
                         const ExchangeOptions& options, IExchangeSink& sink, CUnavailableTags& unavailable)
{
    int sections = 0;
    for (const ExchangeRecord& record : records)
        if (IsFilePathRecord(record.tag))
            ++sections;
    sink.OnWorkStart(sections, WORK_IMPORT_CSV);
    unavailable.Clear();

    const std::set<CString> listed(listedPaths.begin(), listedPaths.end());
    HRESULT result = S_OK;
    std::unique_ptr<CImportSection> section;
    bool pending = false;
    const auto savePending = [&] {
        if (!pending)
            return;
        const HRESULT hr = section->Save(listed, options.toRecycleBin, sink);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
        sink.StepIt();
        pending = false;
    };

    for (const ExchangeRecord& record : records)
    {
        if (IsFilePathRecord(record.tag))
        {
            savePending();
            section.reset();
            const CString& path = record.value;
            if (CImiPtr<CImiImage> image = OpenTarget(path, sink))
                section = std::make_unique<CImportSection>(std::move(image), path);
        }
        for (const bool applies : {IsExifRecord(record.tag), IsIptcRecord(record.tag)})
        {
            if (!applies || !section || !section->CanApply())
                continue;
            if (!section->Apply(record.tag, record.value))
                unavailable.Add(record.tag);
            pending = true;
        }
    }
    savePending();
    return result;
}
