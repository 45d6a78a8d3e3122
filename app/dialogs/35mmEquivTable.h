#pragma once
// The table of 35mm-equivalent magnification factors per camera maker and
// model, and its file efl.xml.
#include "CString.h"
#include "WinTypes.h"

#include <vector>

struct C35mmEquivItem
{
    C35mmEquivItem() = default;
    C35mmEquivItem(const CString& makerText, const CString& modelText, double factorValue)
        : maker(makerText), model(modelText), factor(factorValue)
    {
    }

    CString maker;
    CString model;
    // 0.0: no factor known.
    double factor = 0.0;
};

class C35mmEquivTable
{
public:
    void Add(const CString& maker, const CString& model, double factor);
    void AddItem(const C35mmEquivItem& item);
    // The index of the first entry with exactly that maker and model, -1 when none.
    i32 Find(const CString& maker, const CString& model) const;

    // Replaces the entries by those of the file. FALSE when the file cannot be
    // parsed; the entries are then left as they were.
    BOOL Load(const CString& path);
    // Writes every entry; FALSE when the file cannot be written, which leaves
    // any earlier file in place. A maker or model that XML text cannot hold as
    // it is keeps its exact bytes beside its text, so Find matches it after a Load.
    BOOL Save(const CString& path) const;

    int GetCount() const { return static_cast<int>(m_items.size()); }
    C35mmEquivItem& operator[](int index) { return m_items[static_cast<size_t>(index)]; }
    const C35mmEquivItem& operator[](int index) const { return m_items[static_cast<size_t>(index)]; }
    void RemoveAt(int index);

    // The camera of the file that folder listing read last.
    CString currentMaker;
    CString currentModel;

private:
    std::vector<C35mmEquivItem> m_items;
};
