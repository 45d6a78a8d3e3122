// Applying imported records: to one image's set, and section by section to
// the listed files of a one-file import.
#include "ExchangeRecords.h"
#include "ImageFixture.h"
#include "RecordApplier.h"
#include "RecordingExchangeSink.h"
#include "SingleFileImport.h"

#include "AppMessages.h"

namespace {

// Values of one key, read back by Exiv2 directly and not by the library under test. Repeated IPTC
// datasets give one entry each, in file order; a missing key gives an empty list. XMP is not
// searched.
std::vector<std::string> Exiv2Values(const std::string& path, const std::string& key)
{
    std::vector<std::string> values;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        if (datum.key() == key)
            values.push_back(datum.toString());
    for (const Exiv2::Exifdatum& datum : image->exifData())
        if (datum.key() == key)
            values.push_back(datum.toString());
    return values;
}

// Runs an import with a recording sink and the list of refused tags, both of which a test can
// inspect afterwards.
class ImportSingleFile : public ImageTest
{
protected:
    HRESULT Import(const ExchangeRecords& records, const std::vector<std::string>& listed)
    {
        std::vector<CString> paths;
        for (const std::string& path : listed)
            paths.emplace_back(path);
        // The leading :: is needed, because inside this class the bare name means the class
        // itself.
        return ::ImportSingleFile(records, paths, ExchangeOptions{nullptr, false}, m_sink, m_unavailable);
    }

    CRecordingExchangeSink m_sink;
    CUnavailableTags m_unavailable;
};

// The applier's suite: an image test over the fixtures.
class RecordApplier : public ImageTest
{
};

}  // namespace

TEST_F(ImportSingleFile, EachSectionGoesToTheListedFileItNames)
{
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string b = CopyOfImage("exiv2-canon-eos-300d.jpg");
    // A FilePath record opens a section, and the records up to the next one belong to that file.
    // FileName and the unknown XMP path are there to show that they disturb neither the section
    // nor the result.
    const ExchangeRecords records = {
        {"/File/Main/FilePath", CString(a)}, {"/File/Main/FileName", "ignored"}, {"/Exif/Image/Artist", "Anne"},
        {"/File/Main/FilePath", CString(b)}, {"/Iptc/Application/City", "Bern"}, {"/Xmp/x/y", "ignored"},
    };
    EXPECT_EQ(Import(records, {a, b}), S_OK);
    ASSERT_EQ(m_sink.starts.size(), 1u);
    EXPECT_EQ(m_sink.starts[0].count, 2);
    EXPECT_EQ(m_sink.starts[0].workId, WORK_IMPORT_CSV);
    // One step for each of the two sections.
    EXPECT_EQ(m_sink.steps, 2);
    EXPECT_EQ(m_sink.updated, (std::vector<std::string>{a, b}));
    EXPECT_EQ(Exiv2Values(a, "Exif.Image.Artist"), std::vector<std::string>{"Anne"});
    // The record path says Application where Exiv2's key says Application2.
    EXPECT_EQ(Exiv2Values(b, "Iptc.Application2.City"), std::vector<std::string>{"Bern"});
    // The log is compared to the letter, line ends included: each file's path, its result and an
    // empty line.
    EXPECT_EQ(m_sink.log, a + "\r\nImport complited successfully!\r\n\r\n" + b + "\r\nImport complited successfully!\r\n\r\n");
}

// Files that exist but are not in the list must keep their bytes, even when the import names them.
// The third section, for the listed file, is still carried out.
TEST_F(ImportSingleFile, FileOutsideTheListIsNotWrittenAndItsFailureIsTheResult)
{
    const std::string listed = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string outside = CopyOfImage("exiv2-canon-eos-300d.jpg");
    const std::vector<unsigned char> outsideBytes = ReadBytes(outside);
    // The same path with only the case of "nikon" changed. It is written as a file of its own, so
    // this needs a file system that tells upper from lower case.
    std::string caseDiffering = listed;
    caseDiffering.replace(caseDiffering.find("nikon"), 5, "NIKON");
    WriteBytes(caseDiffering, ReadBytes(listed));
    const std::vector<unsigned char> caseBytes = ReadBytes(caseDiffering);
    const ExchangeRecords records = {
        {"/File/Main/FilePath", CString(outside)},       {"/Exif/Image/Artist", "intruder"},
        {"/File/Main/FilePath", CString(caseDiffering)}, {"/Exif/Image/Artist", "intruder"},
        {"/File/Main/FilePath", CString(listed)},        {"/Exif/Image/Artist", "Anne"},
    };
    // The first failure stays the result though the last section succeeds.
    EXPECT_EQ(Import(records, {listed}), E_CANNOT_OPEN_FILE);
    EXPECT_EQ(ReadBytes(outside), outsideBytes);
    EXPECT_EQ(ReadBytes(caseDiffering), caseBytes);
    EXPECT_EQ(Exiv2Values(listed, "Exif.Image.Artist"), std::vector<std::string>{"Anne"});
    EXPECT_NE(m_sink.log.find("Error: file cannot be found!\r\n" + outside + " cannot be found!\r\n"), std::string::npos);
    EXPECT_NE(m_sink.log.find(caseDiffering + " cannot be found!"), std::string::npos);
    EXPECT_EQ(m_sink.updated, std::vector<std::string>{listed});
    // The two refused sections count as steps as well, unlike the section of a missing file in the
    // test further down.
    EXPECT_EQ(m_sink.steps, 3);
}

TEST_F(ImportSingleFile, AReadOnlyFileIsNotWrittenAndAccessDeniedIsTheResult)
{
    const std::string readOnly = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string writable = CopyOfImage("exiv2-canon-eos-300d.jpg");
    // Read permission only, so the file can still be opened and read and the refusal concerns
    // writing.
    std::filesystem::permissions(readOnly, std::filesystem::perms(0444));
    const std::vector<unsigned char> bytes = ReadBytes(readOnly);
    const ExchangeRecords records = {
        {"/File/Main/FilePath", CString(readOnly)}, {"/Exif/Image/Artist", "Anne"},
        {"/File/Main/FilePath", CString(writable)}, {"/Exif/Image/Artist", "Bert"},
    };
    // The first section's failure is the result, though the second file is written afterwards.
    EXPECT_EQ(Import(records, {readOnly, writable}), E_ACCESSDENIED);
    EXPECT_EQ(ReadBytes(readOnly), bytes);
    EXPECT_EQ(Exiv2Values(writable, "Exif.Image.Artist"), std::vector<std::string>{"Bert"});
    EXPECT_EQ(m_sink.updated, std::vector<std::string>{writable});
}

// A file that is listed but gone is only logged: the result stays S_OK and no step is counted.
// This differs from a file outside the list, which makes the import fail.
TEST_F(ImportSingleFile, MissingFileIsLoggedAndItsSectionSkipped)
{
    const std::string missing = PathOf("gone.jpg");
    const ExchangeRecords records = {{"/File/Main/FilePath", CString(missing)}, {"/Exif/Image/Artist", "x"}};
    EXPECT_EQ(Import(records, {missing}), S_OK);
    EXPECT_EQ(m_sink.log, "Error: file cannot be opened!\r\n" + missing + " cannot be opened!\r\n");
    EXPECT_EQ(m_sink.status, "Import from a single file");
    EXPECT_EQ(m_sink.steps, 0);
    // The skipped section's records are not reported as refused tags.
    EXPECT_TRUE(m_unavailable.Paths().empty());
}

// With no record beyond the File group there is nothing to apply, so the file must not be
// rewritten.
TEST_F(ImportSingleFile, SectionOfOnlyFileRecordsIsNeitherWrittenNorCounted)
{
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::vector<unsigned char> bytes = ReadBytes(a);
    EXPECT_EQ(Import({{"/File/Main/FilePath", CString(a)}, {"/File/Main/FileName", "x"}}, {a}), S_OK);
    EXPECT_EQ(ReadBytes(a), bytes);
    EXPECT_EQ(m_sink.steps, 0);
}

// Refused values do not fail the import. ISOSpeedRatings is refused in both sections but listed
// once, as the list spans the whole import, and Artist in the same section as two refusals is
// still written.
TEST_F(ImportSingleFile, ValueATagRefusesIsListedOnceAndTheOthersApply)
{
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    const std::string b = CopyOfImage("exiv2-canon-eos-300d.jpg");
    const ExchangeRecords records = {
        {"/File/Main/FilePath", CString(a)}, {"/Exif/Photo/ISOSpeedRatings", "not a number"},
        {"/Exif/Photo/ApertureValue", "1"},  {"/Exif/Image/Artist", "Anne"},
        {"/File/Main/FilePath", CString(b)}, {"/Exif/Photo/ISOSpeedRatings", "still not"},
    };
    EXPECT_EQ(Import(records, {a, b}), S_OK);
    EXPECT_EQ(m_unavailable.Paths(), (std::vector<CString>{"/Exif/Photo/ISOSpeedRatings", "/Exif/Photo/ApertureValue"}));
    EXPECT_EQ(m_unavailable.Messages(),
              (std::vector<CString>{"The tag /Exif/Photo/ISOSpeedRatings is not available for editing",
                                    "The tag /Exif/Photo/ApertureValue is not available for editing"}));
    EXPECT_EQ(Exiv2Values(a, "Exif.Image.Artist"), std::vector<std::string>{"Anne"});
}

TEST_F(ImportSingleFile, ImportWritesOnlyTheTagsItImports)
{
    // The read set flags the Aperture it derives from the FNumber; an import
    // writes only what it imports, so the file gains no ApertureValue.
    const std::string a = CopyOfImage("exiv2-nikon-d70.jpg");
    // These two checks secure the starting point: the file has the FNumber to derive from and no
    // ApertureValue yet. With another fixture the last checks could pass without proving anything.
    ASSERT_TRUE(Exiv2Values(a, "Exif.Photo.ApertureValue").empty());
    ASSERT_FALSE(Exiv2Values(a, "Exif.Photo.FNumber").empty());
    const Exiv2Listing before = ListExiv2(a);
    EXPECT_EQ(Import({{"/File/Main/FilePath", CString(a)}, {"/Exif/Image/Artist", "Anne"}}, {a}), S_OK);
    EXPECT_EQ(Exiv2Values(a, "Exif.Image.Artist"), std::vector<std::string>{"Anne"});
    EXPECT_TRUE(Exiv2Values(a, "Exif.Photo.ApertureValue").empty());
    // The IPTC data, which the import did not touch, must come through the rewrite unchanged.
    EXPECT_EQ(ListExiv2(a).iptc, before.iptc);
}

// Apply gives true for an accepted value and false for a value the tag refuses or a path that does
// not exist. Neither refusal may leave a flag behind.
TEST_F(RecordApplier, OnlyTheAppliedValuesAreFlaggedForTheWrite)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-nikon-d70.jpg"));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    CRecordApplier applier(*metadata);
    EXPECT_TRUE(applier.Apply("/Exif/Image/Artist", "Anne"));
    EXPECT_FALSE(applier.Apply("/Exif/Photo/ISOSpeedRatings", "not a number"));
    EXPECT_FALSE(applier.Apply("/Exif/No/Such", "x"));
    // Finish closes the series of Apply calls and has to come before the flags are read.
    applier.Finish();
    std::vector<u32> flagged;
    // Walks through the whole set, as a null position marks the end. Comparing the complete list
    // also catches flags set by reading and not by the applier.
    for (CImiMetadata::Position at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
        if (metadata->GetAt(at).IsModified())
            flagged.push_back(metadata->GetAt(at).GetTagId());
    EXPECT_EQ(flagged, std::vector<u32>{IdOf("/Exif/Image/Artist")});
}

// Minolta's FreeMemoryCardImages is both 0x0037 and 0x0054 of one subgroup: the
// records name the second by its number, so each value comes back to its own tag.
TEST_F(RecordApplier, TagsSharingANameKeepTheirOwnValuesThroughTheRecords)
{
    const u32 named = IdOf("/Exif/Minolta5DCS/FreeMemoryCardImages");
    ASSERT_NE(named, 0u);
    // The name leads to one of the two tags, and which one is left open: if it is 0x37 the other
    // is 0x54, and the reverse.
    const u32 number = TagNumberOfId(named) == 0x37 ? 0x54 : 0x37;
    // Built from the same group and subgroup with only the number exchanged, since a lookup by
    // name cannot reach this tag.
    const u32 other = MakeTagId(IMI_GROUP_EXIF, SubgroupOfId(named), number);
    ASSERT_NE(Library().FindTagById(other), nullptr);
    CImiMetadata source;
    ASSERT_TRUE(source.SetValueFromText(named, "12"));
    ASSERT_TRUE(source.SetValueFromText(other, "34"));
    // The target starts empty, so its values can only have come through the records. Had both
    // records the same path, one value would be lost or land in the wrong tag.
    const ExchangeRecords records = CollectBlockRecords(source, nullptr);

    CImiMetadata target;
    CUnavailableTags unavailable;
    ApplyRecordsToMetadata(target, records, unavailable);
    EXPECT_TRUE(unavailable.Paths().empty());
    CImiPtr<CImiVar> value;
    CString text;
    target.GetValue(value, named);
    ASSERT_TRUE(value && value->ToString(text, 0));
    EXPECT_EQ(text, "12");
    target.GetValue(value, other);
    ASSERT_TRUE(value && value->ToString(text, 0));
    EXPECT_EQ(text, "34");
}

// Applying what is already there must not mark the set as changed, and neither must a record for a
// read-only tag. Both still count as accepted, so Apply gives true.
TEST_F(RecordApplier, ValueEqualToTheHeldOneAndReadOnlyTagsLeaveTheSetUnflagged)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-nikon-d70.jpg"));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    const u32 fNumber = IdOf("/Exif/Photo/FNumber");
    CImiPtr<CImiVar> held;
    metadata->GetValue(held, fNumber);
    ASSERT_TRUE(held);
    CString heldText;
    // The text comes from the held value itself, so applying it brings back the same value.
    ASSERT_TRUE(held->ToString(heldText, 0));
    CRecordApplier applier(*metadata);
    // The stored fraction, however the text writes it, is the value held.
    EXPECT_TRUE(applier.Apply("/Exif/Photo/FNumber", heldText));
    EXPECT_TRUE(applier.Apply("/Exif/MakerNote/ByteOrder", "II"));
    applier.Finish();
    for (CImiMetadata::Position at = metadata->GetFirstPosition(0); at; metadata->GetNextPosition(at, 0))
        EXPECT_FALSE(metadata->GetAt(at).IsModified()) << std::hex << metadata->GetAt(at).GetTagId();
}

TEST_F(RecordApplier, RepeatableRecordsReplaceTheOccurrencesInOrder)
{
    const std::string path = CopyOfImage("Reagan.tiff");
    // More occurrences than records, so the test also shows that the surplus goes: ten keywords
    // become exactly three.
    ASSERT_EQ(Exiv2Values(path, "Iptc.Application2.Keywords").size(), 10u);
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CUnavailableTags unavailable;
    // The records are applied to the image's own set, which is what WriteMetadataReplacing then
    // puts into the file.
    ApplyRecordsToMetadata(*MetadataOf(*image),
                           {{"/Iptc/Application/Keywords", "first"},
                            {"/Iptc/Application/Keywords", "second"},
                            {"/Iptc/Application/Keywords", "third"}},
                           unavailable);
    EXPECT_TRUE(unavailable.Paths().empty());
    ASSERT_EQ(image->WriteMetadataReplacing(false), S_OK);
    EXPECT_EQ(Exiv2Values(path, "Iptc.Application2.Keywords"), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RecordApplier, RepeatableRecordsBeyondTheFilesOccurrencesAreAdded)
{
    const std::string path = CopyOfImage("exiv2-nikon-d70.jpg");
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CUnavailableTags unavailable;
    ExchangeRecords records;
    // Four records in the order they should appear in the file; the final comparison leaves no
    // room for an older keyword beside them.
    for (const char* keyword : {"a", "b", "c", "d"})
        records.push_back({"/Iptc/Application/Keywords", keyword});
    ApplyRecordsToMetadata(*MetadataOf(*image), records, unavailable);
    ASSERT_EQ(image->WriteMetadataReplacing(false), S_OK);
    EXPECT_EQ(Exiv2Values(path, "Iptc.Application2.Keywords"), (std::vector<std::string>{"a", "b", "c", "d"}));
}
