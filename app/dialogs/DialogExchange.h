#pragma once
// The dialogs' field exchange: numbers read from validated text in the C locale,
// the range messages, the beep and the message box, with seams so that tests
// see what the user would see instead of a modal box.
#include <functional>

class CString;
class wxString;
class wxTextCtrl;
class wxWindow;

// The library's texts are UTF-8.
wxString ToWxText(const CString& text);
CString FromWxText(const wxString& text);

// The range messages, word for word.
wxString IntegerRangeMessage(long value, long minimum, long maximum);
wxString FloatRangeMessage(double value, double minimum, double maximum);

// A message box with an exclamation icon and no caption.
void ShowFieldMessage(wxWindow* parent, const wxString& message);
void FieldBeep();

// Replaces the message box and the beep while the returned guard lives.
class CDialogFeedbackSink
{
public:
    CDialogFeedbackSink(std::function<void(const wxString&)> onMessage, std::function<void()> onBeep);
    ~CDialogFeedbackSink();
    CDialogFeedbackSink(const CDialogFeedbackSink&) = delete;
    CDialogFeedbackSink& operator=(const CDialogFeedbackSink&) = delete;
};

// Reads a whole decimal number from the edit. No number: beep and focus. Out of
// minimum..maximum (both included): the range message, beep and focus. out is
// written only on success.
bool ExchangeUnsigned(wxTextCtrl* edit, unsigned long& out, unsigned long minimum, unsigned long maximum);
bool ExchangeDouble(wxTextCtrl* edit, double& out, double minimum, double maximum);
// An edit left empty (or blank) shows "Data is NULL.", beeps and takes the focus: false then.
bool CheckNotEmpty(wxTextCtrl* edit);
// Writes the numbers without change events; doubles with 15 significant digits.
void ShowUnsigned(wxTextCtrl* edit, unsigned long value);
void ShowDouble(wxTextCtrl* edit, double value);
// Focuses the control and, when it is an edit, selects its text.
void FocusFailedControl(wxWindow* control);
