// The text exchange file: the record form written, and every reading rule.
#include "TextExchangeFile.h"

#include <gtest/gtest.h>

namespace {

// Copies the records into standard pairs, so that whole lists can be compared at once and printed
// when they differ.
std::vector<std::pair<std::string, std::string>> PairsOf(const ExchangeRecords& records)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const ExchangeRecord& record : records)
        pairs.emplace_back(record.tag.Str(), record.value.Str());
    return pairs;
}

}  // namespace

TEST(TextExchangeFile, RecordIsQuotedPathCommaBlankQuotedValueAndCrLf)
{
    EXPECT_EQ(FormatTextRecord({"/Exif/Image/Make", "Canon"}), "\"/Exif/Image/Make\", \"Canon\"\r\n");
    EXPECT_EQ(FormatTextRecord({"/Iptc/Application/Caption", ""}), "\"/Iptc/Application/Caption\", \"\"\r\n");
    // An inner quote is written twice, so a value ending in one closes with three: two for the
    // quote itself and one for the field.
    EXPECT_EQ(FormatTextRecord({"/Exif/Image/Artist", "say \"hi\""}), "\"/Exif/Image/Artist\", \"say \"\"hi\"\"\"\r\n");
    // A block is its records one after the other, each with its own CR LF, the last one included.
    EXPECT_EQ(FormatTextBlock({{"/File/Main/FilePath", "/a b.jpg"}, {"/Exif/Image/Make", "X"}}),
              "\"/File/Main/FilePath\", \"/a b.jpg\"\r\n\"/Exif/Image/Make\", \"X\"\r\n");
}

TEST(TextExchangeFile, AnyValueSurvivesWritingThenReading)
{
    // Every value holds something that could end a field or record too early: commas, CR LF, lone
    // line ends, or quotes at either end. The last is over a mebibyte long and has a line break
    // and quotes behind its 1,048,576 letters.
    const ExchangeRecords written = {
        {"/Exif/Image/Artist", "\"quoted\" at both ends\""},
        {"/Exif/Image/ImageDescription", "a, b, c\r\nsecond line\nthird\rfourth"},
        {"/Iptc/Application/Caption", "Zürich – 東京, \"Ελλάδα\""},
        {"/Exif/Image/Make", "  padded  "},
        {"/Exif/Image/Model", ""},
        {"/Exif/Image/Software", "\"\""},
        {"/Iptc/Application/Keywords", std::string(1 << 20, 'k') + "\r\n\"x\""},
    };
    std::string text;
    // All records go into one text before parsing, so a value that ended in the wrong place would
    // also spoil the records after it.
    for (const ExchangeRecord& record : written)
        text += FormatTextRecord(record);
    EXPECT_EQ(PairsOf(ParseTextRecords(text)), PairsOf(written));
}

TEST(TextExchangeFile, FilesOfUnquotedValuesReadByTheLineRules)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::pair<std::string, std::string>> records;
    };
    // Two cases traced. In the trimmed one, the line is split at the comma and each side loses its
    // blanks and then its quotes, so two quotes before Canon and one behind it all go. In the
    // value ending in a quote, a"" reads as a doubled quote, so the field would run on into the
    // next line; the line rules then cut at CR LF instead, giving a, and the next record is read
    // on its own.
    const Case cases[] = {
        {"empty text", "", {}},
        {"empty lines carry nothing", "\r\n\r\n", {}},
        {"last line without CR LF", "\"/Exif/Image/Make\", \"Canon\"", {{"/Exif/Image/Make", "Canon"}}},
        {"split at the first comma", "/Exif/Image/Make, a, b\r\n", {{"/Exif/Image/Make", "a, b"}}},
        {"no comma: empty value", "/Exif/Image/Make\r\n", {{"/Exif/Image/Make", ""}}},
        {"blanks and quotes trimmed", "  \"/Exif/Image/Make\"  ,   \"\"Canon\"  \r\n", {{"/Exif/Image/Make", "Canon"}}},
        // An earlier version wrote inner quotes undoubled: the line does not parse
        // quoted and loses its outer quotes only.
        {"undoubled inner quotes", "\"/Exif/Image/Artist\", \"say \"hi\" now\"\r\n",
         {{"/Exif/Image/Artist", "say \"hi\" now"}}},
        {"value ending in a quote", "\"/Exif/Image/Artist\", \"a\"\"\r\n\"/Exif/Image/Make\", \"X\"\r\n",
         {{"/Exif/Image/Artist", "a"}, {"/Exif/Image/Make", "X"}}},
        {"lone CR and LF stay in the line", "a, b\rc\nd\r\n", {{"a", "b\rc\nd"}}},
        {"quoted field left open at the end", "\"/Exif/Image/Make\", \"never closed\r\nnext, line\r\n",
         {{"/Exif/Image/Make", "never closed"}, {"next", "line"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PairsOf(ParseTextRecords(c.text)), c.records);
    }
}

TEST(TextExchangeFile, PerImageReaderTakesExifAndIptcRecordsAndBothTwice)
{
    // The input order is kept. The path /Exif/x/Iptc/y answers to both names and so comes out
    // twice, side by side, while the /File, /Xmp and empty records drop out.
    const ExchangeRecords records = {
        {"/File/Main/FilePath", "/x.jpg"}, {"/Exif/Image/Make", "A"},     {"/Xmp/Dublin Core Schema/title", "t"},
        {"/Iptc/Application/City", "B"},   {"/Exif/x/Iptc/y", "both"}, {"", ""},
    };
    const auto selected = PairsOf(SelectExifAndIptcRecords(records));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"/Exif/Image/Make", "A"}, {"/Iptc/Application/City", "B"}, {"/Exif/x/Iptc/y", "both"}, {"/Exif/x/Iptc/y", "both"}};
    EXPECT_EQ(selected, expected);
}

TEST(TextExchangeFile, HostileTextOfOpenQuotesIsReadLineByLine)
{
    // Every line opens a quote that nothing closes: read quadratically, the
    // 100,000 lines would outlast the test's time limit.
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += "\"\"\"a\r\n";
    text += "\"";
    const ExchangeRecords records = ParseTextRecords(text);
    // The 100,000 lines plus the lone quote behind them, which counts as a record although it has
    // no line end.
    ASSERT_EQ(records.size(), 100001u);
    EXPECT_EQ(records[0].tag, "a");
}

TEST(TextExchangeFile, InvalidUtf8AndCp1252BytesAreKeptAsTheyAre)
{
    // The first line is read as quoted fields and the second by the line rules, so both ways are
    // checked for passing bytes through. A lone E9 or C3 is not valid UTF-8, and neither may be
    // converted or replaced.
    const std::string text = "\"/Exif/Image/Artist\", \"caf\xE9 \xFF\xFE \x80\"\r\nbad\xC3, \x81\r\n";
    const auto pairs = PairsOf(ParseTextRecords(text));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].second, "caf\xE9 \xFF\xFE \x80");
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>("bad\xC3", "\x81")));
}
