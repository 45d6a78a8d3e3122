#pragma once
// CCustomizeExportDlgPage: the options page "Customize export": the export
// template's use flag, comment and tags, which it also saves to and loads from
// an export template file. The template's tags always begin with FilePath, so
// that an export made with it still names its image.
#include "TagChoiceDlgPage.h"

struct CExportTemplate;
class wxCheckBox;
class wxTextCtrl;

class CCustomizeExportDlgPage : public CTagChoiceDlgPage
{
public:
    enum : int
    {
        kIdGroups = 1082,
        kIdUseTemplate = 1083,
        kIdSelectAll = 1084,
        kIdDeselectAll = 1085,
        kIdTags = 1086,
        kIdComment = 1087,
        kIdCustom = 1088,
        kIdSaveTemplate = 1089,
        kIdLoadTemplate = 1090,
    };

    // exportTemplate is the caller's, rewritten by Apply.
    CCustomizeExportDlgPage(wxWindow* parent, const CImiLibrary& library, CExportTemplate& exportTemplate);

    // The use flag, the comment and the listed tags into the caller's template.
    bool Apply();
    // Whether a save to a file also applied the page; the template then holds
    // that state even when the options are cancelled.
    bool WasSavedToFile() const { return m_savedToFile; }

private:
    void OnButton(wxCommandEvent& event);
    void SaveTemplate();
    void LoadTemplate();

    const CImiLibrary& m_library;
    CExportTemplate& m_template;
    wxCheckBox* m_use;
    wxTextCtrl* m_comment;
    bool m_savedToFile = false;
};
