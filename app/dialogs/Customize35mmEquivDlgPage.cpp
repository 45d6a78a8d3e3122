#include "Customize35mmEquivDlgPage.h"

#include "Customize35mmEquivDlg.h"
#include "DialogExchange.h"
#include "OptionsFileChooser.h"
#include "OptionsPageLayout.h"

#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// The owner-data list: the model answers every cell.
class C35mmEquivListCtrl : public wxListCtrl
{
public:
    C35mmEquivListCtrl(wxWindow* parent, wxWindowID id, const C35mmEquivPageModel& model)
        : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN),
          m_model(model)
    {
    }

private:
    // Called by wxListCtrl for the cells it needs. The column number is cast straight to the
    // enumeration, so the columns must be appended in its order; CellText answers a row out of
    // range with empty text.
    wxString OnGetItemText(long item, long column) const override
    {
        return ToWxText(m_model.CellText(static_cast<int>(item), static_cast<C35mmEquivColumn>(column)));
    }

    // A reference, not a copy, so edits made through the page show at the next repaint.
    const C35mmEquivPageModel& m_model;
};

struct CListColumnRow
{
    const char* heading;
    wxListColumnFormat alignment;
    int width;
};

// In C35mmEquivColumn's order.
constexpr CListColumnRow kColumns[] = {
    {"Manufacturer", wxLIST_FORMAT_LEFT, 165},
    {"Model", wxLIST_FORMAT_LEFT, 175},
    {"Magnification factor", wxLIST_FORMAT_RIGHT, 110},
};
// Enumerators count from 0, so Factor is 2 and three columns are expected; a heading added or
// dropped on its own stops the build.
static_assert(static_cast<int>(C35mmEquivColumn::Factor) + 1 == sizeof kColumns / sizeof kColumns[0]);

// The designed width, or the heading's in this desktop's font when wider.
int MinimumColumnWidth(const wxListCtrl& list, const CListColumnRow& column)
{
    return std::max(list.FromDIP(column.width), list.GetTextExtent(column.heading).x + list.FromDIP(20));
}

// Writes factor only after OK, so a cancelled dialog leaves the caller's value alone.
bool RunFactorDialog(wxWindow* parent, const C35mmEquivItem& item, double& factor)
{
    CCustomize35mmEquivDlg dialog(parent, item.maker, item.model, item.factor);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    factor = dialog.GetFactor();
    return true;
}

} // namespace

CCustomize35mmEquivDlgPage::CCustomize35mmEquivDlgPage(wxWindow* parent, C35mmEquivTable& table)
    : wxPanel(parent, wxID_ANY), m_table(table), m_model(table), m_factorEditor(RunFactorDialog)
{
    m_list = new C35mmEquivListCtrl(this, kIdList, m_model);
    for (const CListColumnRow& column : kColumns)
        m_list->AppendColumn(column.heading, column.alignment, MinimumColumnWidth(*m_list, column));

    const int gap = FromDIP(6);
    wxSizer* buttons =
        ButtonRow(this, {{kIdEdit, "Edit"}, {kIdDelete, "Delete"}, {kIdExport, "Export"}, {kIdImport, "Import"}});
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_list, 1, wxEXPAND | wxALL, gap * 2);
    outer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizer(outer);
    m_list->SetMinSize(FromDIP(wxSize(470, 300)));

    Bind(wxEVT_BUTTON, &CCustomize35mmEquivDlgPage::OnButton, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditSelected(); });
    // The list lays its rows out after this event: the widths follow once it has.
    m_list->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        CallAfter(&CCustomize35mmEquivDlgPage::ShareColumnWidths);
    });
    ShowRows();
    if (const long row = m_model.GetInitialRow(); row >= 0)
    {
        m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                             wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(row);
    }
}

void CCustomize35mmEquivDlgPage::ShareColumnWidths()
{
    int available = m_list->GetClientSize().GetWidth();
    if (m_list->GetItemCount() > m_list->GetCountPerPage())
        available -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_list);
    int designed = 0;
    for (const CListColumnRow& column : kColumns)
        designed += column.width;
    int given = 0;
    for (int index = 0; index < static_cast<int>(std::size(kColumns)); ++index)
    {
        const CListColumnRow& column = kColumns[index];
        const bool last = index + 1 == static_cast<int>(std::size(kColumns));
        const int share = last ? available - given : available * column.width / designed;
        const int width = std::max(share, MinimumColumnWidth(*m_list, column));
        m_list->SetColumnWidth(index, width);
        given += width;
    }
}

bool CCustomize35mmEquivDlgPage::Apply()
{
    // Also hands back a row that the model appended for the current camera. The page keeps its own
    // copy, so Apply can be called again after more edits.
    m_table = m_model.Table();
    return true;
}

void CCustomize35mmEquivDlgPage::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case kIdEdit:
        EditSelected();
        break;
    case kIdDelete:
        DeleteSelected();
        break;
    case kIdExport:
        ExportTable();
        break;
    case kIdImport:
        ImportTable();
        break;
    default:
        // Lets a button that is not the page's own reach the handlers of its parents.
        event.Skip();
        break;
    }
}

long CCustomize35mmEquivDlgPage::SelectedRow() const
{
    // The list allows a single selection, so the first selected row is the only one; -1 when there
    // is none.
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CCustomize35mmEquivDlgPage::ShowRows()
{
    m_list->SetItemCount(m_model.GetCount());
    m_list->Refresh();
}

void CCustomize35mmEquivDlgPage::EditSelected()
{
    const long row = SelectedRow();
    // Item does not check its index, so the row is checked here before it is used.
    if (row < 0 || row >= m_model.GetCount())
        return;
    double factor = 0.0;
    if (!m_factorEditor(wxGetTopLevelParent(this), m_model.Item(static_cast<int>(row)), factor))
        return;
    m_model.SetFactor(static_cast<int>(row), factor);
    // The number of rows is unchanged, so repainting this one is enough.
    m_list->RefreshItem(row);
}

void CCustomize35mmEquivDlgPage::DeleteSelected()
{
    const long row = SelectedRow();
    if (row < 0 || row >= m_model.GetCount())
        return;
    m_model.Remove(static_cast<int>(row));
    // The virtual list keeps the row's state: nothing stays selected under another camera.
    m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // Comes after the state is cleared: if the last of five rows goes, row 4 no longer exists once
    // the count is 4.
    ShowRows();
}

void CCustomize35mmEquivDlgPage::ImportTable()
{
    CString path;
    if (!ChooseOptionsFile(this, COptionsFileChoice::Import35mmTable, path))
        return;
    // A refused file has changed nothing in the model, so the list and its selection can stay as
    // they are.
    if (const COptionsFileResult imported = m_model.Import(path); !imported)
    {
        ShowFieldMessage(this, ToWxText(imported.error));
        return;
    }
    // The rows now hold other cameras, so a selection kept by number would point at an unrelated
    // one; -1 addresses every row.
    m_list->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    ShowRows();
}

void CCustomize35mmEquivDlgPage::ExportTable()
{
    CString path;
    if (!ChooseOptionsFile(this, COptionsFileChoice::Export35mmTable, path))
        return;
    // Writes the page's copy, so edits that have not been applied yet are in the file too.
    if (const COptionsFileResult exported = m_model.Export(path); !exported)
        ShowFieldMessage(this, ToWxText(exported.error));
}
