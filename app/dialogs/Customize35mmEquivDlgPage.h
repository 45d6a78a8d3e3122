#pragma once
// CCustomize35mmEquivDlgPage: the options page "Customize 35mm equivalent": the
// cameras of the 35mm table with their factors, edited on the page's own copy
// of the table, which Apply hands back.
#include "35mmEquivPageModel.h"

#include <wx/panel.h>

#include <functional>

class wxCommandEvent;
class wxListCtrl;

class CCustomize35mmEquivDlgPage : public wxPanel
{
public:
    enum : int
    {
        kIdList = 1042,
        kIdEdit = 1043,
        kIdDelete = 1044,
        kIdExport = 1045,
        kIdImport = 1046,
    };

    // Asks for a new factor of the camera; true with it in factor when the user took one.
    using FactorEditor = std::function<bool(wxWindow* parent, const C35mmEquivItem& item, double& factor)>;

    // table is the caller's, replaced by Apply.
    CCustomize35mmEquivDlgPage(wxWindow* parent, C35mmEquivTable& table);

    // The page's table, current camera included, into the caller's.
    bool Apply();
    const C35mmEquivPageModel& Model() const { return m_model; }
    wxListCtrl* GetList() const { return m_list; }
    // Replaces the factor dialog, for tests.
    void SetFactorEditor(FactorEditor editor) { m_factorEditor = std::move(editor); }

private:
    void OnButton(wxCommandEvent& event);
    void EditSelected();
    void DeleteSelected();
    void ImportTable();
    void ExportTable();
    long SelectedRow() const;
    void ShowRows();
    // The columns share the list's width in their designed proportions.
    void ShareColumnWidths();

    C35mmEquivTable& m_table;
    C35mmEquivPageModel m_model;
    wxListCtrl* m_list;
    FactorEditor m_factorEditor;
};
