/*
 * Shows each question as a modal window over the owner. Message texts are read as UTF-8, whereas
 * paths pass through the file name conversion in both directions.
 */
#include "WxWorkPrompts.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

bool CWxWorkPrompts::Confirm(const CString& text)
{
    return wxMessageBox(wxString::FromUTF8(text.GetString(), text.GetLength()), "Confirm",
                        wxYES_NO | wxICON_QUESTION, m_owner) == wxYES;
}

bool CWxWorkPrompts::ChooseFile(const CFileDialogSpec& spec, const CString& folder, CString& path)
{
    long style = spec.save ? wxFD_SAVE : wxFD_OPEN;
    // wxWidgets allows the must-exist style only for opening and the overwrite question only for
    // saving, so a flag that does not suit the direction is left out.
    if (spec.fileMustExist && !spec.save)
        style |= wxFD_FILE_MUST_EXIST;
    if (spec.overwritePrompt && spec.save)
        style |= wxFD_OVERWRITE_PROMPT;
    // "Export_XML" with the extension "xml" becomes "Export_XML.xml"; without a proposed name the
    // field starts empty.
    wxString name;
    if (spec.proposedName)
        name = wxString(spec.proposedName) + "." + spec.defaultExtension;
    wxFileDialog dialog(m_owner, wxFileSelectorPromptStr, wxString(folder.GetString(), *wxConvFileName), name,
                        spec.filter, style);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The file system's bytes, whatever their encoding.
    const wxCharBuffer bytes = dialog.GetPath().fn_str();
    path = CString(bytes.data());
    return true;
}

void CWxWorkPrompts::ShowMessage(const CString& text, const CString& caption)
{
    wxMessageBox(wxString::FromUTF8(text.GetString(), text.GetLength()),
                 wxString::FromUTF8(caption.GetString(), caption.GetLength()), wxOK, m_owner);
}
