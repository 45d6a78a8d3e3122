#pragma once
// C35mmEquivPageModel: the 35mm page without its controls: its own copy of the
// table, the list's texts, the row of the camera read last, and the table's
// import and export, which never leave the table half loaded.
#include "35mmEquivTable.h"
#include "OptionsFileResult.h"

// Larger files are no 35mm table worth loading.
constexpr u64 kMax35mmEquivFileBytes = 16u << 20;

// The list's columns, in order.
enum class C35mmEquivColumn
{
    Maker,
    Model,
    Factor,
};

// "%.4lf" of a factor of at least 1e-5, otherwise "Not Defined".
CString FactorColumnText(double factor);
// The whole text, blanks around it aside, as a finite factor of 0 or more; out is
// written only on success.
bool ParseFactorText(const CString& text, double& out);

class C35mmEquivPageModel
{
public:
    // Copies table; the camera read last is looked up and, when missing, appended
    // with the factor 1.0.
    explicit C35mmEquivPageModel(const C35mmEquivTable& table);

    const C35mmEquivTable& Table() const { return m_table; }
    int GetCount() const { return m_table.GetCount(); }
    // The row to select on opening; -1 when none.
    int GetInitialRow() const { return m_initialRow; }
    CString CellText(int row, C35mmEquivColumn column) const;
    const C35mmEquivItem& Item(int row) const { return m_table[row]; }
    // Both do nothing for a row out of range.
    void SetFactor(int row, double factor);
    void Remove(int row);

    // Replaces the entries by the file's. A file that cannot be read, is too large,
    // holds no table or a factor that is negative or not finite changes nothing.
    COptionsFileResult Import(const CString& path);
    COptionsFileResult Export(const CString& path) const;

private:
    C35mmEquivTable m_table;
    int m_initialRow = -1;
};
