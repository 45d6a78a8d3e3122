#pragma once
// The binding tables of the three "Edit Properties" pages, in their keyboard order.
#include "EditMetaBindings.h"

struct CEditMetaPageTable
{
    const char* tabText;
    const CEditMetaBindingRow* rows;
    size_t count;
};

extern const CEditMetaPageTable kExifGeneralPage;
extern const CEditMetaPageTable kExifGpsPage;
extern const CEditMetaPageTable kIptcGeneralPage;

// The control of the latitude row, whose coordinate stops at 90 degrees.
constexpr int kLatitudeControlId = 1060;
