#include "DialogExchange.h"

#include "CFormat.h"
#include "CString.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// Shared by all dialogs; while a callback is empty, the real box or bell is used.
std::function<void(const wxString&)> g_messageSink;
std::function<void()> g_beepSink;

// The whole text, blanks around it aside, as one number; false for anything else.
bool ReadWholeDouble(const wxString& text, double& out)
{
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    const char* cursor = utf8.c_str();
    double number = 0;
    if (!ReadDouble(cursor, number))
        return false;
    SkipSpaces(cursor);
    // Leftover text such as the x in "12x" is refused. NaN has to be refused here, since it
    // compares false with both bounds and would pass the later range test.
    if (*cursor != '\0' || !std::isfinite(number))
        return false;
    out = number;
    return true;
}

bool ReadWholeUnsigned(const wxString& text, unsigned long& out, bool& negative)
{
    const std::string utf8 = text.ToStdString(wxConvUTF8);
    const char* cursor = utf8.c_str();
    SkipSpaces(cursor);
    // The sign is returned apart from the digits, as out cannot hold it: "-5" gives 5 with
    // negative set.
    negative = *cursor == '-';
    if (negative)
        ++cursor;
    unsigned long number = 0;
    // Tells an empty text or a lone sign from a real 0.
    bool any = false;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor, any = true)
    {
        // With a 32-bit unsigned long, 429496729 followed by 5 still fits as 4294967295; followed
        // by 6 it exceeds (max - 6) / 10 and becomes the maximum, where further digits keep it.
        const unsigned long digit = static_cast<unsigned long>(*cursor - '0');
        // Saturates: a huge entry is still out of range, never wrapped into it.
        number = number > (~0UL - digit) / 10 ? ~0UL : number * 10 + digit;
    }
    SkipSpaces(cursor);
    if (!any || *cursor != '\0')
        return false;
    out = number;
    return true;
}

void Fail(wxTextCtrl* edit)
{
    FieldBeep();
    FocusFailedControl(edit);
}

} // namespace

wxString ToWxText(const CString& text)
{
    return wxString::FromUTF8(text.GetString(), static_cast<size_t>(text.GetLength()));
}

CString FromWxText(const wxString& text)
{
    // Named so that the bytes live until the CString has been built from them.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return CString(utf8.data(), static_cast<int>(utf8.length()));
}

wxString IntegerRangeMessage(long value, long minimum, long maximum)
{
    return wxString::FromUTF8(
        FormatC("Value:%li should be greater than %li and less than %li\n", value, minimum, maximum));
}

wxString FloatRangeMessage(double value, double minimum, double maximum)
{
    return wxString::FromUTF8(
        FormatC("Value:%f should be greater than %f and less than %f\n", value, minimum, maximum));
}

void ShowFieldMessage(wxWindow* parent, const wxString& message)
{
    if (g_messageSink)
        g_messageSink(message);
    else
        wxMessageBox(message, wxEmptyString, wxOK | wxICON_EXCLAMATION, parent);
}

void FieldBeep()
{
    if (g_beepSink)
        g_beepSink();
    else
        wxBell();
}

CDialogFeedbackSink::CDialogFeedbackSink(std::function<void(const wxString&)> onMessage, std::function<void()> onBeep)
{
    // Guards do not nest: a second one replaces these callbacks, and the first to end clears both.
    g_messageSink = std::move(onMessage);
    g_beepSink = std::move(onBeep);
}

CDialogFeedbackSink::~CDialogFeedbackSink()
{
    g_messageSink = nullptr;
    g_beepSink = nullptr;
}

bool ExchangeUnsigned(wxTextCtrl* edit, unsigned long& out, unsigned long minimum, unsigned long maximum)
{
    unsigned long number = 0;
    bool negative = false;
    if (!ReadWholeUnsigned(edit->GetValue(), number, negative))
    {
        Fail(edit);
        return false;
    }
    if (negative || number < minimum || number > maximum)
    {
        // Used only for the message. Capping at LONG_MAX keeps both the cast and the negation
        // within a long.
        const long shown = number > static_cast<unsigned long>(LONG_MAX) ? LONG_MAX : static_cast<long>(number);
        ShowFieldMessage(edit, IntegerRangeMessage(negative ? -shown : shown, static_cast<long>(minimum),
                                                   static_cast<long>(maximum)));
        // Comes after the message, because a modal box takes the focus while it is open.
        Fail(edit);
        return false;
    }
    out = number;
    return true;
}

bool ExchangeDouble(wxTextCtrl* edit, double& out, double minimum, double maximum)
{
    double number = 0;
    if (!ReadWholeDouble(edit->GetValue(), number))
    {
        Fail(edit);
        return false;
    }
    if (number < minimum || number > maximum)
    {
        ShowFieldMessage(edit, FloatRangeMessage(number, minimum, maximum));
        Fail(edit);
        return false;
    }
    out = number;
    return true;
}

bool CheckNotEmpty(wxTextCtrl* edit)
{
    wxString text = edit->GetValue();
    if (!text.Trim().Trim(false).empty())
        return true;
    ShowFieldMessage(edit, "Data is NULL.");
    Fail(edit);
    return false;
}

void ShowUnsigned(wxTextCtrl* edit, unsigned long value)
{
    edit->ChangeValue(wxString::FromUTF8(FormatC("%lu", value)));
}

void ShowDouble(wxTextCtrl* edit, double value)
{
    // 15 digits keep 0.1 as "0.1", where 17 would show 0.10000000000000001.
    edit->ChangeValue(wxString::FromUTF8(FormatC("%.*g", 15, value)));
}

void FocusFailedControl(wxWindow* control)
{
    if (!control)
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
        edit->SelectAll();
}
