/*
 * Turns the settings records into byte images and back, one 32-bit word at a time. The writers
 * append words through AppendWord and the readers fetch them by index through WordAt, so both
 * sides must keep the same word order. The readers check the size before the first fetch, because
 * WordAt has no check of its own.
 */
#include "SettingsRecords.h"

namespace {

// Lowest byte first, whatever the machine's own order: 0x402 becomes 02 04 00 00.
void AppendWord(std::vector<BYTE>& bytes, u32 word)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<BYTE>(word >> shift));
}

// The index counts words, not bytes: index 3 reads bytes 12 to 15, so the image must hold at least
// 16. The casts come before the shifts to keep a high top byte out of a signed int's sign bit.
u32 WordAt(const std::vector<BYTE>& bytes, size_t index)
{
    const size_t at = index * 4;
    return static_cast<u32>(bytes[at]) | static_cast<u32>(bytes[at + 1]) << 8 |
           static_cast<u32>(bytes[at + 2]) << 16 | static_cast<u32>(bytes[at + 3]) << 24;
}

// The switches in stored order; must list every field of COptionsBlock.
constexpr u32 COptionsBlock::*kOptionWords[] = {
    &COptionsBlock::recycleReplacedFiles, &COptionsBlock::fitPreview,     &COptionsBlock::previewFromImage,
    &COptionsBlock::createThumbnail,      &COptionsBlock::showSystemTags, &COptionsBlock::oneFileExchange,
    &COptionsBlock::selectedTagsOnly,     &COptionsBlock::lastGroupTab,
};
// Eight words of 4 bytes make 32. This check ties the list to the stored size and the next one
// ties the struct to it, so a field added in one place only stops the build.
static_assert(sizeof kOptionWords / sizeof kOptionWords[0] * 4 == kOptionsBlockSize);
static_assert(sizeof(COptionsBlock) == kOptionsBlockSize);

} // namespace

bool COptionsBlock::operator==(const COptionsBlock& other) const
{
    for (const auto word : kOptionWords)
        if (this->*word != other.*word)
            return false;
    return true;
}

std::vector<BYTE> ColumnsToBytes(const std::vector<CColumnSetting>& columns)
{
    std::vector<BYTE> bytes;
    for (const CColumnSetting& column : columns)
    {
        AppendWord(bytes, column.tagId);
        AppendWord(bytes, column.width);
    }
    return bytes;
}

std::vector<BYTE> OptionsToBytes(const COptionsBlock& options)
{
    std::vector<BYTE> bytes;
    for (const auto word : kOptionWords)
        AppendWord(bytes, options.*word);
    return bytes;
}

std::vector<BYTE> CategoryStatesToBytes(const std::vector<CCategoryState>& states)
{
    std::vector<BYTE> bytes;
    for (const CCategoryState& state : states)
    {
        AppendWord(bytes, state.groupKey);
        AppendWord(bytes, state.collapsed);
    }
    return bytes;
}

std::vector<BYTE> TagIdsToBytes(const std::vector<u32>& ids)
{
    std::vector<BYTE> bytes;
    for (const u32 id : ids)
        AppendWord(bytes, id);
    return bytes;
}

// A column takes two words, so 24 bytes give three columns, while 20 are refused. An empty image
// is valid and gives an empty list.
bool ColumnsFromBytes(const std::vector<BYTE>& bytes, std::vector<CColumnSetting>& out)
{
    if (bytes.size() % kColumnSettingSize != 0)
        return false;
    std::vector<CColumnSetting> columns(bytes.size() / kColumnSettingSize);
    for (size_t i = 0; i < columns.size(); ++i)
        columns[i] = {WordAt(bytes, 2 * i), WordAt(bytes, 2 * i + 1)};
    out = std::move(columns);
    return true;
}

// Needs exactly 32 bytes, so a shorter or longer block is refused whole and never read in part.
bool OptionsFromBytes(const std::vector<BYTE>& bytes, COptionsBlock& out)
{
    if (bytes.size() != kOptionsBlockSize)
        return false;
    size_t index = 0;
    for (const auto word : kOptionWords)
        out.*word = WordAt(bytes, index++);
    return true;
}

bool CategoryStatesFromBytes(const std::vector<BYTE>& bytes, std::vector<CCategoryState>& out)
{
    if (bytes.size() % kCategoryStateSize != 0)
        return false;
    std::vector<CCategoryState> states(bytes.size() / kCategoryStateSize);
    for (size_t i = 0; i < states.size(); ++i)
        states[i] = {WordAt(bytes, 2 * i), WordAt(bytes, 2 * i + 1)};
    // The result is built apart and moved in at the end, so out changes in one step.
    out = std::move(states);
    return true;
}

bool TagIdsFromBytes(const std::vector<BYTE>& bytes, std::vector<u32>& out)
{
    if (bytes.size() % 4 != 0)
        return false;
    std::vector<u32> ids(bytes.size() / 4);
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = WordAt(bytes, i);
    out = std::move(ids);
    return true;
}
