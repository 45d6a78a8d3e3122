/*
 * Edits an export template through two fields and a tag model, and copies them into the caller's
 * template on Apply. PutKeptFirst runs whenever the whole tag list has been replaced, at
 * construction and after a load, and before the list is shown. A successful save to a file also
 * applies the page at once, while a load changes only the page until Apply runs.
 */
#include "CustomizeExportDlgPage.h"

#include "DialogExchange.h"
#include "ExportTemplateFile.h"
#include "ImiLibrary.h"
#include "OptionsFileChooser.h"
#include "OptionsPageLayout.h"
#include "SettingsRecords.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The constructor passes this tag's id to the base page, where the columns page passes 0.
constexpr char kFilePathTag[] = "/File/Main/FilePath";

} // namespace

CCustomizeExportDlgPage::CCustomizeExportDlgPage(wxWindow* parent, const CImiLibrary& library,
                                                 CExportTemplate& exportTemplate)
    : CTagChoiceDlgPage(parent, library, exportTemplate.tagIds, library.TagIdFromPath(kFilePathTag),
                        {kIdGroups, kIdTags, kIdSelectAll, kIdDeselectAll}),
      m_library(library), m_template(exportTemplate)
{
    m_use = new wxCheckBox(this, kIdUseTemplate, "Use Template Export");
    m_use->SetValue(exportTemplate.use);
    m_comment = new wxTextCtrl(this, kIdComment, ToWxText(exportTemplate.comment));
    // The keyboard goes from top to bottom: the two fields above the lists first.
    m_use->MoveBeforeInTabOrder(GetGroupBox());
    // Placed relative to the check box, so the check box has to be moved first; in the other order
    // the comment would stay at the old place.
    m_comment->MoveAfterInTabOrder(m_use);
    auto* custom = new wxListBox(this, kIdCustom, wxDefaultPosition, ListBoxSize(), 0, nullptr, wxLB_SINGLE);
    AttachChosenList(custom);

    const int gap = FromDIP(6);
    auto* commentRow = new wxBoxSizer(wxHORIZONTAL);
    commentRow->Add(new wxStaticText(this, wxID_ANY, "Comment for Template"), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
    commentRow->Add(m_comment, 1);
    wxSizer* tagButtons = ButtonRow(this, {{kIdSelectAll, "Select All"}, {kIdDeselectAll, "Deselect All"}});
    wxSizer* fileButtons =
        ButtonRow(this, {{kIdSaveTemplate, "Save Template"}, {kIdLoadTemplate, "Load Template"}});
    auto* heading = new wxStaticText(this, wxID_ANY, "Customized list of tags in export file");
    wxSizer* grid = ListsGrid(heading, tagButtons, fileButtons);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_use, 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    outer->Add(commentRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    outer->Add(grid, 1, wxEXPAND | wxALL, gap * 2);
    SetSizer(outer);

    Bind(wxEVT_BUTTON, &CCustomizeExportDlgPage::OnButton, this);
    // Comes before FillChosen so that the first display already has the final order.
    Model().PutKeptFirst();
    FillChosen();
    FillTags();
}

bool CCustomizeExportDlgPage::Apply()
{
    m_template.use = m_use->GetValue();
    m_template.tagIds = Model().Chosen();
    m_template.comment = FromWxText(m_comment->GetValue());
    return true;
}

void CCustomizeExportDlgPage::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case kIdSaveTemplate:
        SaveTemplate();
        break;
    case kIdLoadTemplate:
        LoadTemplate();
        break;
    default:
        event.Skip();
        break;
    }
}

void CCustomizeExportDlgPage::SaveTemplate()
{
    CString path;
    if (!ChooseOptionsFile(this, COptionsFileChoice::SaveTemplate, path))
        return;
    // Taken from the controls and the model rather than from m_template, so edits not yet applied
    // reach the file.
    const CExportTemplateFileContent content{FromWxText(m_comment->GetValue()), Model().Chosen()};
    // A failed write shows its error and returns before Apply, leaving the caller's template and
    // m_savedToFile as they were.
    if (const COptionsFileResult written = WriteExportTemplateFile(m_library, path, content); !written)
    {
        ShowFieldMessage(this, ToWxText(written.error));
        return;
    }
    // Brings the template into line with the file just written, and takes over the use flag too,
    // which is not handed to the writer.
    Apply();
    m_savedToFile = true;
}

void CCustomizeExportDlgPage::LoadTemplate()
{
    CString path;
    if (!ChooseOptionsFile(this, COptionsFileChoice::LoadTemplate, path))
        return;
    // Read into a local so that a failed read leaves the comment and the list on the page
    // untouched.
    CExportTemplateFileContent content;
    if (const COptionsFileResult read = ReadExportTemplateFile(m_library, path, content); !read)
    {
        ShowFieldMessage(this, ToWxText(read.error));
        return;
    }
    // ChangeValue, unlike SetValue, sends no text event.
    m_comment->ChangeValue(ToWxText(content.comment));
    Model().SetChosen(std::move(content.tagIds));
    // SetChosen replaced the whole list with the file's tags, whose order need not follow the
    // page's rule, so the rule is applied again before display.
    Model().PutKeptFirst();
    FillChosen();
    SelectInTagList();
}
