/*
 * Edits a private copy of the camera table, so the caller's table stays as it was until the copy
 * is fetched through Table. The constructor makes sure that the current camera has a row.
 * CellText, SetFactor and Remove then work by row number, while Import swaps in a whole file once
 * its checks have passed. Typed and imported factors meet the same test, IsUsableFactor.
 */
#include "35mmEquivPageModel.h"

#include "CFormat.h"
#include "File.h"

#include <cmath>

namespace {

// Factors below this mean that none is known.
constexpr double kSmallestFactor = 1e-5;
constexpr double kNewCameraFactor = 1.0;

bool IsUsableFactor(double factor)
{
    return std::isfinite(factor) && factor >= 0.0;
}

} // namespace

CString FactorColumnText(double factor)
{
    // NaN fails this comparison too and is shown as not defined; 1.6 is shown as 1.6000.
    if (factor >= kSmallestFactor)
        return CString(FormatC("%.4lf", factor));
    return CString("Not Defined");
}

bool ParseFactorText(const CString& text, double& out)
{
    const char* cursor = text.GetString();
    double factor = 0.0;
    if (!ReadDouble(cursor, factor))
        return false;
    SkipSpaces(cursor);
    // Anything left after the number refuses the text: "1.6 " passes, "1.6x" does not.
    if (*cursor != '\0' || !IsUsableFactor(factor))
        return false;
    out = factor;
    return true;
}

C35mmEquivPageModel::C35mmEquivPageModel(const C35mmEquivTable& table) : m_table(table)
{
    if (m_table.currentMaker.IsEmpty() || m_table.currentModel.IsEmpty())
        return;
    m_initialRow = m_table.Find(m_table.currentMaker, m_table.currentModel);
    if (m_initialRow < 0)
    {
        m_table.Add(m_table.currentMaker, m_table.currentModel, kNewCameraFactor);
        // Add appends, so the new camera is the last row: row 3 in a table that had three entries.
        m_initialRow = m_table.GetCount() - 1;
    }
}

CString C35mmEquivPageModel::CellText(int row, C35mmEquivColumn column) const
{
    if (row < 0 || row >= m_table.GetCount())
        return CString();
    const C35mmEquivItem& item = m_table[row];
    switch (column)
    {
    case C35mmEquivColumn::Maker:
        return item.maker;
    case C35mmEquivColumn::Model:
        return item.model;
    case C35mmEquivColumn::Factor:
        return FactorColumnText(item.factor);
    }
    return CString();
}

void C35mmEquivPageModel::SetFactor(int row, double factor)
{
    if (row >= 0 && row < m_table.GetCount())
        m_table[row].factor = factor;
}

void C35mmEquivPageModel::Remove(int row)
{
    m_table.RemoveAt(row);
}

COptionsFileResult C35mmEquivPageModel::Import(const CString& path)
{
    CFileDescriptor file;
    u64 size = 0;
    if (FAILED(OpenRegularFile(path.GetString(), FileAccess::Read, &file)) || FAILED(GetFileSizeOf(file.Get(), &size)))
        return FileRefusal("The file ", path, " cannot be opened.");
    // Checked before Load parses the whole file; exactly 16,777,216 bytes still pass.
    if (size > kMax35mmEquivFileBytes)
        return FileRefusal("The file ", path, " is larger than 16 MB: it cannot be a 35mm-equivalent table.");
    file.Close();
    // Filled and checked apart from m_table, so that every refusal below leaves the page's entries
    // alone.
    C35mmEquivTable loaded;
    if (!loaded.Load(path))
        return FileRefusal("The file ", path, " is not a 35mm-equivalent table: it cannot be read as XML.");
    for (int i = 0; i < loaded.GetCount(); ++i)
        if (!IsUsableFactor(loaded[i].factor))
        {
            return FileRefusal("The file ", path,
                               " was not loaded: the factor of " + loaded[i].maker + " " + loaded[i].model +
                                   " is not a number of 0 or more.");
        }
    // XML without a usable eflitem loads successfully with no entries, so it needs a check of its
    // own.
    if (loaded.GetCount() == 0)
        return FileRefusal("The file ", path, " holds no camera: the table was left as it was.");
    // Load fills the entries alone; without these two lines the assignment below would blank the
    // current camera.
    loaded.currentMaker = m_table.currentMaker;
    loaded.currentModel = m_table.currentModel;
    m_table = loaded;
    return {};
}

COptionsFileResult C35mmEquivPageModel::Export(const CString& path) const
{
    if (!m_table.Save(path))
        return FileRefusal("The 35mm-equivalent table cannot be written to ", path, ".");
    return {};
}
