/*
 * Writes records as quoted lines and parses them back, and loads whole files for the parser.
 * CTextRecordReader moves one position through the text: at each record start it tries the quoted
 * form, and if that fails it takes everything up to the next CR LF as one plain line. Both ways
 * append to the same list, so a file may mix the two forms.
 */
#include "TextExchangeFile.h"

#include "AppMessages.h"
#include "File.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace {

constexpr char kQuote = '"';
constexpr size_t kReadBlock = 1 << 16;

// Doubling lets the reader tell a quote in the text from the closing one: a"b is written as
// "a""b".
void AppendQuoted(std::string& out, const CString& text)
{
    out += kQuote;
    for (char c : text.Str())
    {
        out += c;
        if (c == kQuote)
            out += kQuote;
    }
    out += kQuote;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Reads records from a text. A quoted field may run to the end of the text
// without a closing quote; the positions such a scan passed are remembered, so
// a hostile file of open quotes is still read in linear time.
class CTextRecordReader
{
public:
    // The text is held by reference and must outlive the reader.
    explicit CTextRecordReader(const std::string& text) : m_text(text), m_noClose(text.size() + 1, false) {}

    ExchangeRecords ReadAll()
    {
        ExchangeRecords records;
        size_t at = 0;
        while (at < m_text.size())
        {
            ExchangeRecord record;
            size_t next = 0;
            // The quoted form has to come first, because a quoted value may contain CR LF and the
            // line rule would cut it there. A failed attempt may have filled record.tag already,
            // but that record is dropped.
            if (ReadQuotedRecord(at, record, next))
            {
                records.push_back(std::move(record));
                at = next;
                continue;
            }
            size_t lineEnd = m_text.find("\r\n", at);
            if (lineEnd == std::string::npos)
                lineEnd = m_text.size();
            ReadLine(at, lineEnd, records);
            at = lineEnd == m_text.size() ? lineEnd : lineEnd + 2;
        }
        return records;
    }

private:
    // "tag", "value" and then CR LF or the end of the text.
    bool ReadQuotedRecord(size_t at, ExchangeRecord& record, size_t& next)
    {
        at = SkipBlanks(at);
        // The start is passed by value, so at can also receive the position after the field; it
        // moves only on success.
        if (!ReadQuotedField(at, record.tag, at))
            return false;
        at = SkipBlanks(at);
        if (at >= m_text.size() || m_text[at] != ',')
            return false;
        at = SkipBlanks(at + 1);
        if (!ReadQuotedField(at, record.value, at))
            return false;
        at = SkipBlanks(at);
        if (at == m_text.size())
        {
            next = at;
            return true;
        }
        // Anything but blanks between the closing quote and CR LF rejects the quoted form, and the
        // whole line goes to the line rules.
        if (m_text.compare(at, 2, "\r\n") != 0)
            return false;
        next = at + 2;
        return true;
    }

    bool ReadQuotedField(size_t at, CString& out, size_t& next)
    {
        if (at >= m_text.size() || m_text[at] != kQuote)
            return false;
        const size_t first = at + 1;
        std::string field;
        for (size_t i = first; i < m_text.size(); ++i)
        {
            // An earlier scan stood here inside a field and found no closing quote up to the end
            // of the text, so this one would not either.
            if (m_noClose[i])
                break;
            if (m_text[i] != kQuote)
            {
                field += m_text[i];
                continue;
            }
            if (i + 1 < m_text.size() && m_text[i + 1] == kQuote)
            {
                field += kQuote;
                ++i;
                continue;
            }
            out = CString(std::move(field));
            next = i + 1;
            return true;
        }
        MarkNoClose(first);
        return false;
    }

    // Retraces the failed scan and marks each position where it looked for a closing quote. The
    // second quote of a doubled pair is stepped over unmarked, since a scan that began there would
    // pair the quotes differently: for "a""b the field starts at 1, and 1, 2 and 4 are marked but
    // not 3. Stopping at the first mark means no position is marked twice.
    void MarkNoClose(size_t first)
    {
        for (size_t i = first; i < m_text.size() && !m_noClose[i]; ++i)
        {
            m_noClose[i] = true;
            if (m_text[i] == kQuote)
                ++i;
        }
    }

    size_t SkipBlanks(size_t at) const
    {
        while (at < m_text.size() && IsBlank(m_text[at]))
            ++at;
        return at;
    }

    void ReadLine(size_t first, size_t last, ExchangeRecords& records) const
    {
        if (first == last)
            return;
        const CString line(m_text.substr(first, last - first));
        const int comma = line.Find(',');
        ExchangeRecord record;
        // A line without a comma becomes a tag with an empty value. With several, the rest stays
        // in the value: a, b, c gives the tag a and the value b, c.
        record.tag = TrimRecordText(comma < 0 ? line : line.Left(comma));
        record.value = comma < 0 ? CString() : TrimRecordText(line.Mid(comma + 1));
        records.push_back(std::move(record));
    }

    const std::string& m_text;
    std::vector<bool> m_noClose;
};

}  // namespace

std::string FormatTextRecord(const ExchangeRecord& record)
{
    std::string line;
    AppendQuoted(line, record.tag);
    line += ", ";
    AppendQuoted(line, record.value);
    line += "\r\n";
    return line;
}

std::string FormatTextBlock(const ExchangeRecords& block)
{
    std::string text;
    for (const ExchangeRecord& record : block)
        text += FormatTextRecord(record);
    return text;
}

ExchangeRecords ParseTextRecords(const std::string& text) { return CTextRecordReader(text).ReadAll(); }

ExchangeRecords SelectExifAndIptcRecords(const ExchangeRecords& records)
{
    ExchangeRecords selected;
    for (const ExchangeRecord& record : records)
    {
        if (IsExifRecord(record.tag))
            selected.push_back(record);
        if (IsIptcRecord(record.tag))
            selected.push_back(record);
    }
    return selected;
}

HRESULT ReadWholeFile(const char* path, std::string* out)
{
    CFileDescriptor file;
    if (FAILED(OpenRegularFile(path, FileAccess::Read, &file)))
        return E_CANNOT_OPEN_FILE;
    // Collected locally, so a read that fails halfway leaves the caller's string as it was.
    std::string text;
    std::vector<char> block(kReadBlock);
    for (;;)
    {
        // A read may return less than a full block; only zero means the end of the file, and a
        // call interrupted by a signal is repeated.
        const ssize_t got = read(file.Get(), block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return E_CANNOT_OPEN_FILE;
        if (got == 0)
            break;
        text.append(block.data(), static_cast<size_t>(got));
    }
    *out = std::move(text);
    return S_OK;
}
