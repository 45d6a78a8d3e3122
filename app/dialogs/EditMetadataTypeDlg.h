#pragma once
// The single-tag editors a double-click on a property row opens: a list of the
// tag's value texts, an integer, a text or a fraction. Each clears the edit
// buffer's flags when it opens and flags only the value the user changed.
#include "ImiVar.h"

#include <wx/dialog.h>

class CImiLibrary;
class CImiMetadata;
class CImiVarByte;
class CTagsRegNodeTag;
class wxChoice;
class wxCommandEvent;
class wxTextCtrl;

// Opens the editor that fits the tag. True when the user pressed OK and the buffer
// now holds a flagged value to apply to the selected files; false for Cancel, for
// OK without a change, and for a tag without an editor or without a value.
bool RunTagEditor(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId);

class CEditMetadataTypeDlg : public wxDialog
{
public:
    // False when the buffer holds nothing this editor can show: it must not be run.
    bool CanEdit() const { return m_canEdit; }
    wxWindow* GetValueControl() const { return m_valueControl; }

protected:
    // Clears the buffer's flags and lays out the title, the description and valueControl,
    // which the editor creates as a child of this dialog before calling Finish.
    CEditMetadataTypeDlg(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId);
    void Finish(wxWindow* valueControl, const char* valueLabel, const char* titleSuffix, int descriptionId);

    const CTagsRegNodeTag* m_tag = nullptr;
    CImiMetadata& m_buffer;
    u32 m_tagId;
    CImiPtr<CImiVar> m_value;
    bool m_canEdit = false;

private:
    wxWindow* m_valueControl = nullptr;
};

class EditMetadataEnumType : public CEditMetadataTypeDlg
{
public:
    EditMetadataEnumType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId);

private:
    void OnOk(wxCommandEvent& event);

    wxChoice* m_choice;
};

// The integer and text editors: the tag's text form, parsed back on OK.
class EditMetadataTextType : public CEditMetadataTypeDlg
{
protected:
    EditMetadataTextType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId,
                         bool integer);

private:
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* m_edit;
    wxString m_startText;
    // The value when it is bytes, which the integer editor shows in decimal.
    const CImiVarByte* m_bytes = nullptr;
};

class EditMetadataIntegerType : public EditMetadataTextType
{
public:
    EditMetadataIntegerType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId);
};

class EditMetadataStringType : public EditMetadataTextType
{
public:
    EditMetadataStringType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId);
};

// The first fraction of the value as a decimal number; signed tags keep their sign.
class EditMetadataRationalType : public CEditMetadataTypeDlg
{
public:
    EditMetadataRationalType(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer, u32 tagId);

private:
    bool ExchangeNumber(double& out);
    void OnTextChanged(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxTextCtrl* m_edit;
    wxString m_startText;
    bool m_signed = false;
    bool m_ready = false;
};
