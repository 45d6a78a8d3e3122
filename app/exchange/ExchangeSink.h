#pragma once
// What the exchange roads report to, and what they are given: the progress
// dialog and message boxes of the main frame (or a test's or benchmark's
// stand-in), the export template and the recycle switch.
#include "CString.h"
#include "HResult.h"
#include "WinTypes.h"

#include <vector>

class CImiImage;

// Codes of the exchange roads beside those of AppMessages.h.
// Rows that the sheet cannot hold: it is full (65,536 rows). The workbook is
// not written.
constexpr HRESULT E_WORKBOOK_ROW_REFUSED = MakeHResult(0x80040920u);
// A workbook without the sheet "Vellumar"; its message has been shown.
constexpr HRESULT E_INVALID_FORMAT_FILE = MakeHResult(0x80040921u);

class IExchangeSink
{
public:
    virtual ~IExchangeSink() = default;
    // A road that starts a work calls OnWorkStart once and OnWorkEnd once.
    virtual void OnWorkStart(int count, int workId) = 0;
    virtual void OnWorkEnd(HRESULT result, int workId) = 0;
    // The progress dialog: shown (made when it has no window) for lines a road
    // logs before any work starts; then as the work goes.
    virtual void ShowProgress() = 0;
    virtual void SetStatusText(const CString& text) = 0;
    virtual void StepIt() = 0;
    virtual void AppendText(const CString& text) = 0;
    virtual void AppendNewLine() = 0;
    // A message box with an OK button.
    virtual void ShowMessage(const CString& text, const CString& caption) = 0;
    // A listed image was written by an import; its row is to show the new values.
    virtual void OnImageUpdated(const CString& path, CImiImage& image) = 0;
};

struct ExchangeOptions
{
    // The export template's tag ids when the template is in use, else null.
    const std::vector<u32>* templateIds = nullptr;
    // Replaced image files go to the trash.
    bool toRecycleBin = true;
};
