#pragma once
// The numbers of the Excel 97-2003 file that the workbook writer and reader
// share: BIFF8 record ids and string flags, and the compound file's markers.
#include <cstddef>
#include <cstdint>

namespace xls {

constexpr uint16_t kRecordBof = 0x0809;
constexpr uint16_t kRecordEof = 0x000A;
constexpr uint16_t kRecordBoundSheet = 0x0085;
constexpr uint16_t kRecordSst = 0x00FC;
constexpr uint16_t kRecordContinue = 0x003C;
constexpr uint16_t kRecordLabelSst = 0x00FD;
constexpr uint16_t kRecordBlank = 0x0201;

constexpr uint16_t kBiff8Version = 0x0600;
constexpr uint16_t kSubstreamGlobals = 0x0005;
constexpr uint16_t kSubstreamWorksheet = 0x0010;
// A sheet's columns, A to IV.
constexpr unsigned kSheetColumns = 256;
// The flag byte of a BIFF8 string: the characters are 16-bit.
constexpr uint8_t kHighByteChars = 0x01;

// Compound file.
constexpr size_t kHeaderFatSlots = 109;
constexpr size_t kDirectoryEntrySize = 128;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kNoStream = 0xFFFFFFFF;

}  // namespace xls
