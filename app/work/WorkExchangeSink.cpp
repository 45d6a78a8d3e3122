/*
 * Passes each report of an exchange road straight on to the runner, the progress dialog or the
 * prompts. Only an updated image takes work of its own here: its path is looked up among the
 * listed rows.
 */
#include "WorkExchangeSink.h"

#include "ImiImage.h"
#include "ImiMetadata.h"
#include "WorkRunner.h"
#include "WorkSeams.h"

void CWorkExchangeSink::OnWorkStart(int count, int workId)
{
    m_runner.OnWorkStart(count, workId);
}

void CWorkExchangeSink::OnWorkEnd(HRESULT result, int workId)
{
    m_runner.OnWorkEnd(result, workId);
}

void CWorkExchangeSink::ShowProgress()
{
    m_progress.Show();
}

void CWorkExchangeSink::SetStatusText(const CString& text)
{
    m_progress.SetStatusText(text);
}

void CWorkExchangeSink::StepIt()
{
    m_progress.StepIt();
}

void CWorkExchangeSink::AppendText(const CString& text)
{
    m_progress.AppendText(text);
}

void CWorkExchangeSink::AppendNewLine()
{
    m_progress.AppendNewLine();
}

void CWorkExchangeSink::ShowMessage(const CString& text, const CString& caption)
{
    m_runner.Prompts().ShowMessage(text, caption);
}

void CWorkExchangeSink::OnImageUpdated(const CString& path, CImiImage& image)
{
    CImiPtr<CImiMetadata> metadata;
    image.GetMetadata(&metadata);
    // The search goes on after a match, so two rows with the same path are both refreshed and
    // finished. A path that is not listed changes nothing.
    for (int row = 0; row < m_host.GetRowCount(); ++row)
        if (m_host.GetRowPath(row) == path)
        {
            m_host.RefreshRow(row, metadata.Get());
            m_host.FinishRow(row);
        }
}
