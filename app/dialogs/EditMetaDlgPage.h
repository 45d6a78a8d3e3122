#pragma once
// CEditMetaDlgPage: one page of the "Edit Properties" dialog, built from its
// table of binding rows: a label, the bound control, a browse button where the
// row has one and a revert button per row, in that keyboard order.
#include "EditMetaBindings.h"

#include <wx/panel.h>

#include <functional>

class CImiLibrary;
class CImiMetadata;
class wxCommandEvent;

class CEditMetaDlgPage : public wxPanel
{
public:
    // Opens the editor of a browse row on the binding's current value; true with the
    // new value in out when the user took one.
    using BrowseEditor = std::function<bool(wxWindow* parent, const CEditMetaBinding& binding, CImiPtr<CImiVar>& out)>;

    CEditMetaDlgPage(wxWindow* parent, const CImiLibrary& library, CImiMetadata& buffer,
                     const CEditMetaBindingRow* rows, size_t rowCount);

    // Takes every control into its binding, in table order, stopping at the first that
    // fails: that control becomes the failed control, with its message shown.
    bool ExchangeAllSave();
    // Stores the modified bindings in the buffer; false when the buffer refused one.
    bool StoreValues();
    // The control whose exchange failed last; null when none.
    wxWindow* GetFailedControl() const { return m_failedControl; }
    CEditMetaBindings& GetBindings() { return m_bindings; }
    void SetBrowseEditor(BrowseEditor editor) { m_browseEditor = std::move(editor); }

protected:
    // The editor a browse row opens when none was set.
    virtual bool RunBrowseEditor(const CEditMetaBinding& binding, CImiPtr<CImiVar>& out);

private:
    void BuildControls(const CEditMetaBindingRow* rows, size_t rowCount);
    CEditMetaControlState ReadControl(const CEditMetaBinding& binding) const;
    void WriteControl(const CEditMetaBinding& binding);
    void UpdateButtons();
    void OnControlChanged(wxCommandEvent& event);
    void OnRevert(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);

    CImiMetadata& m_buffer;
    CEditMetaBindings m_bindings;
    BrowseEditor m_browseEditor;
    wxWindow* m_failedControl = nullptr;
    // False while the page itself writes its controls: their change events are not the user's.
    bool m_ready = false;
};
