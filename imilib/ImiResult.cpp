/*
 * Maps the library's own result codes to fixed English messages through a table, with compile-time
 * checks that keep its rows in step with the list of codes.
 */
#include "ImiResult.h"

#include <array>

namespace {

struct ImiResultRow
{
    HRESULT code;
    const char* message;
};

constexpr std::array<ImiResultRow, 12> kMessages{{
    {E_IMI_SEEK_RANGE, "A position or range lies beyond the buffer."},
    {E_IMI_NOT_OPEN, "The image is not open."},
    {E_IMI_ALREADY_OPEN, "The buffer or file is open already."},
    {E_IMI_NO_BUFFER, "There is no buffer to open."},
    {E_IMI_WRITE_NOT_SUPPORTED, "Feature is not supported."},
    {E_IMI_UNKNOWN_IMAGE, "The file is no image of a known type."},
    {E_IMI_READ_FAILED, "The image's metadata cannot be read."},
    {E_IMI_WRITE_FAILED, "The image's metadata cannot be written."},
    {E_IMI_WRITE_LOST_DATA, "The rebuilt file would lose metadata that was not to be removed; the file was left unchanged."},
    {E_IMI_MAPPING_FAILED, "The file cannot be mapped into memory."},
    {E_IMI_DECODE_FAILED, "The image cannot be decoded."},
    {E_IMI_XML_PARSE, "The XML file cannot be read."},
}};

// Compares position by position, so two swapped rows stop the build, which a check of the sizes
// alone would let through.
constexpr bool RowsFollowTheCodes()
{
    for (size_t i = 0; i < kMessages.size(); ++i)
        if (kMessages[i].code != kImiResults[i])
            return false;
    return true;
}

static_assert(kMessages.size() == kImiResultCount, "every library code has a message row");
static_assert(RowsFollowTheCodes(), "the message rows follow kImiResults");

} // namespace

// A code outside the table gives null, so the caller needs another text for it. The returned
// string is static and must not be freed.
const char* ImiResultMessage(HRESULT hr)
{
    for (const ImiResultRow& row : kMessages)
        if (row.code == hr)
            return row.message;
    return nullptr;
}
