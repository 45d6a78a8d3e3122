/*
 * Turns a result code into a sentence by asking the exchange table, then the library, then the
 * system; the first that knows the code wins.
 */
#include "ResultMessages.h"

#include "ExchangeSink.h"
#include "ImiResult.h"

#include <array>

namespace {

struct ResultMessageRow
{
    HRESULT code;
    const char* message;
};

// The exchange roads' codes (ExchangeSink.h): each has a row.
constexpr std::array<ResultMessageRow, 2> kExchangeMessages{{
    {E_WORKBOOK_ROW_REFUSED,
     "A row does not fit into the workbook (65,536 rows, 32,767 characters a cell); the rows that fit are written."},
    {E_INVALID_FORMAT_FILE, "Invalid format file: the workbook has no sheet \"Vellumar\"."},
}};

} // namespace

CString ResultMessageOf(HRESULT code)
{
    for (const ResultMessageRow& row : kExchangeMessages)
        if (row.code == code)
            return row.message;
    // A null return means the library has no text for the code, and the system is asked.
    if (const char* message = ImiResultMessage(code))
        return message;
    return CString(SystemMessageOf(code));
}
