/*
 * These tests check what the library writes into image files. They open a copy of a fixture, edit
 * its metadata set or thumbnail, write to a target or over the original, and then read the result
 * with Exiv2 directly, so the library is not the judge of its own output. Where Exiv2 changes a
 * file merely by rewriting it, the yardstick is a plain Exiv2 rewrite of the fixture and not the
 * fixture itself. Refused writes are tested by their result code and by the bytes that remain on
 * disk. An edit reaches the file only if it flags its item, which is why the tests go through
 * SetValue, SetValueCopy and AddItem.
 */
#include "ImageFixture.h"
#include "ImiVarRational.h"
#include "ImiVarText.h"
#include "MetadataKeys.h"

#include <cerrno>
#include <set>

namespace {

// Returns a smart pointer rather than a raw one, so that a test can pass the new value inline to a
// call such as SetValue.
CImiPtr<CImiVar> Ascii(const char* text)
{
    return new CImiVarAscii(text, 0);
}

// Walks the whole list instead of asking for one key, because an IPTC dataset may occur several
// times. The texts keep the file's order, and a missing key gives an empty vector.
std::vector<std::string> IptcTexts(const std::string& path, const char* key)
{
    std::vector<std::string> texts;
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    for (const Exiv2::Iptcdatum& datum : image->iptcData())
        if (datum.key() == key)
            texts.push_back(datum.toString());
    return texts;
}

// The marker for a missing key tells a tag that is gone from a tag that holds an empty text.
std::string ExifText(const std::string& path, const char* key)
{
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    const auto datum = image->exifData().findKey(Exiv2::ExifKey(key));
    return datum == image->exifData().end() ? std::string("<none>") : datum->toString();
}

// A file without a thumbnail gives an empty buffer and so an empty vector. The bytes are copied
// because the buffer frees them when the function returns.
std::vector<unsigned char> ThumbnailBytes(const std::string& path)
{
    Exiv2::Image::AutoPtr image = Exiv2Read(path);
    const Exiv2::DataBuf bytes = Exiv2::ExifThumbC(image->exifData()).copy();
    return std::vector<unsigned char>(bytes.pData_, bytes.pData_ + bytes.size_);
}

// The positions of the items with the id, in order.
std::vector<CImiMetadata::Position> PositionsOf(CImiMetadata& metadata, u32 tagId)
{
    std::vector<CImiMetadata::Position> positions;
    // The first call finds the first item, later calls go on from the position before, and a null
    // position ends the loop. Callers index the result with at(), which throws if the set holds
    // fewer items than a test expects.
    for (CImiMetadata::Position at = metadata.FindItem(tagId); at; at = metadata.FindItem(tagId, at))
        positions.push_back(at);
    return positions;
}

// Adds the two ways of making a file that the tests compare: one rewritten by Exiv2 alone and one
// written by the library after an edit. The prefixes "plain-" and "out-" keep the two apart for
// the same fixture.
class ImageWrite : public ImageTest
{
protected:
    // A copy of the fixture that Exiv2 itself read and wrote without a change.
    std::string PlainRewriteOf(const std::string& name)
    {
        const std::string path = PathOf("plain-" + name);
        WriteBytes(path, ReadBytes(FixturePath("images", name)));
        // Whatever differs from the fixture after this is Exiv2's doing, so a test that compares
        // with this file sees only what the library adds or loses.
        Exiv2Read(path)->writeMetadata();
        return path;
    }

    // Reads a copy of the fixture, lets change edit its set and writes it to a target.
    template <typename Change>
    std::string WriteChanged(const std::string& name, Change change)
    {
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
        if (!image)
            return std::string();
        // The edit works on the image's own set, so nothing has to be handed back before the
        // write.
        change(*MetadataOf(*image));
        // The target's name depends on the fixture alone. A second call for the same fixture in
        // one test writes over the first result, so that has to be checked before the next call.
        const std::string target = PathOf("out-" + name);
        // This is EXPECT and not ASSERT because a gtest ASSERT returns without a value, which a
        // function returning a string does not allow.
        EXPECT_EQ(image->WriteMetadata(target.c_str()), S_OK);
        return target;
    }
};

// The keys that an unchanged write may add: the derived Aperture and the GPS defaults.
const std::set<std::string> kPermittedAdditions{"Exif.Photo.ApertureValue", "Exif.GPSInfo.GPSVersionID",
                                                "Exif.GPSInfo.GPSMapDatum"};

// Compares in three steps: the EXIF keys with a plain Exiv2 rewrite, the IPTC and XMP data with
// the source file, and the EXIF values with an Exiv2 write that has the same keys added.
TEST_F(ImageWrite, UnchangedWriteKeepsEveryTagApartFromTheDerivedOnes)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        const std::string target = PathOf("out-" + name);
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
        image = nullptr;
        // With nothing to add, the file keeps its bytes.
        if (ReadBytes(target) == ReadBytes(path))
            continue;

        // Exiv2 itself drops a few structure tags when it rewrites some formats (PSD).
        const Exiv2Listing original = ListExiv2(path);
        const Exiv2Listing rewritten = ListExiv2(PlainRewriteOf(name));
        const Exiv2Listing written = ListExiv2(target);
        const std::vector<std::string> rewrittenKeys = KeysOf(rewritten.exif);
        std::vector<std::string> added;
        std::vector<std::string> kept;
        for (const std::string& key : KeysOf(written.exif))
        {
            // A key that the plain rewrite also has goes to kept each time it occurs, so a doubled
            // tag is caught too. If the rewrite has Make and Model and the target has Make twice
            // and Model, kept holds three keys and the comparison below fails.
            const bool isNew = std::find(rewrittenKeys.begin(), rewrittenKeys.end(), key) == rewrittenKeys.end();
            (isNew ? added : kept).push_back(key);
        }
        // Vectors are compared here, so the order of the keys counts as well as their presence.
        EXPECT_EQ(kept, rewrittenKeys);
        for (const std::string& key : added)
            EXPECT_EQ(kPermittedAdditions.count(key), 1u) << key;
        EXPECT_EQ(written.iptc, original.iptc);
        EXPECT_EQ(written.xmp, original.xmp);

        // Against Exiv2's own write of the same additions, every value agrees.
        const std::string baseline = PathOf("exiv2-" + name);
        WriteBytes(baseline, ReadBytes(path));
        {
            // The inner block ends the life of both Exiv2 images before the baseline is listed.
            Exiv2::Image::AutoPtr ours = Exiv2Read(target);
            Exiv2::Image::AutoPtr exiv2 = Exiv2Read(baseline);
            // The added values are taken from the target itself. Adding a tag can shift the
            // offsets that Exiv2 stores in other tags, so the values can be compared only with a
            // file that received the same additions.
            for (const std::string& key : added)
                exiv2->exifData().add(*ours->exifData().findKey(Exiv2::ExifKey(key)));
            exiv2->writeMetadata();
        }
        EXPECT_EQ(written.exif, ListExiv2(baseline).exif);

        // The file's own thumbnail is not encoded again.
        EXPECT_EQ(ThumbnailBytes(target), ThumbnailBytes(path));
    }
}

// One write covers a changed tag, a tag set anew, a deletion by a null value and an IPTC text. The
// set's IPTC paths say Application where Exiv2's keys say Application2.
TEST_F(ImageWrite, ChangedTagIsWrittenAndAFlaggedEmptyItemDeletesItsTag)
{
    // A file without a maker note, which a new Make would cost (see below).
    const std::string target = WriteChanged("exiv2-kodak-dc210.jpg", [](CImiMetadata& metadata) {
        EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/Make"), Ascii("Vellumar")), 1);
        // The characters that XML would escape have to arrive in the EXIF text unchanged.
        EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/Artist"), Ascii("A & B <c>")), 1);
        EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/Model"), nullptr), 1);
        EXPECT_EQ(metadata.SetValue(IdOf("/Iptc/Application/Caption"), Ascii("a caption")), 1);
    });
    EXPECT_EQ(ExifText(target, "Exif.Image.Make"), "Vellumar");
    EXPECT_EQ(ExifText(target, "Exif.Image.Artist"), "A & B <c>");
    EXPECT_EQ(ExifText(target, "Exif.Image.Model"), "<none>");
    EXPECT_EQ(IptcTexts(target, "Iptc.Application2.Caption"), std::vector<std::string>{"a caption"});
}

TEST_F(ImageWrite, OnlyFlaggedItemsAreWritten)
{
    const std::string target = WriteChanged("exiv2-canon-powershot-s40.jpg", [](CImiMetadata& metadata) {
        CImiPtr<CImiVar> make;
        metadata.GetValue(make, IdOf("/Exif/Image/Make"));
        // Changes the value object behind the set's back. SetValue is not called, so the item is
        // not flagged and the file keeps its old Make. The cast relies on Make being held as an
        // ASCII value.
        static_cast<CImiVarAscii*>(make.Get())->FromString("not flagged", 0);
    });
    EXPECT_EQ(ExifText(target, "Exif.Image.Make"), "Canon");
}

// Both tags go through SetValue and are therefore flagged, yet the target has to list the same
// EXIF data as a plain rewrite, so the flag alone does not get such a tag written.
TEST_F(ImageWrite, SystemAndReadOnlyTagsAreNotWritten)
{
    const std::string name = "exiv2-nikon-e950.jpg";
    const std::string target = WriteChanged(name, [](CImiMetadata& metadata) {
        // An unchanged write may add the derived ApertureValue. Without this removal that addition
        // could make the listing differ from the plain rewrite for a reason this test is not
        // about.
        metadata.RemoveItems(IdOf("/Exif/Photo/Aperture"));
        CImiPtr<CImiVar> offset = CreateValue(IdOf("/Exif/Image/ExifIFD"));
        // The size in bytes comes before the number of elements: four bytes, one element, here the
        // value 16 with its low byte first. The size has to be given because the literal contains
        // NUL bytes.
        offset->ReadRaw(reinterpret_cast<const BYTE*>("\x10\x00\x00\x00"), 4, 1, IMI_LITTLE_ENDIAN);
        EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/ExifIFD"), offset), 1);
        CImiPtr<CImiVar> samples = CreateValue(IdOf("/Exif/Image/SamplesPerPixel"));
        samples->ReadRaw(reinterpret_cast<const BYTE*>("\x07\x00"), 2, 1, IMI_LITTLE_ENDIAN);
        EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/SamplesPerPixel"), samples), 1);
    });
    EXPECT_EQ(ListExiv2(target).exif, ListExiv2(PlainRewriteOf(name)).exif);
}

TEST_F(ImageWrite, IptcDatesAndTimesAreWrittenAsExiv2sDatesAndTimes)
{
    const std::string target = WriteChanged("smiley1.jpg", [](CImiMetadata& metadata) {
        CImiPtr<CImiVar> date = CreateValue(IdOf("/Iptc/Application/DateCreated"));
        // Dates are read as eight characters, so size and count are both 8. A failing ASSERT in
        // here leaves only the lambda: WriteChanged still writes the file, and the checks after it
        // still run.
        ASSERT_TRUE(date && date->ReadRaw(reinterpret_cast<const BYTE*>("20240102"), 8, 8, IMI_LITTLE_ENDIAN));
        EXPECT_EQ(metadata.SetValue(IdOf("/Iptc/Application/DateCreated"), date), 1);
        CImiPtr<CImiVar> time = CreateValue(IdOf("/Iptc/Application/TimeCreated"));
        // The eleven characters are hour, minute and second, then the sign and the offset from
        // UTC, so 101112+0130 comes back from Exiv2 as 10:11:12+01:30.
        ASSERT_TRUE(time && time->ReadRaw(reinterpret_cast<const BYTE*>("101112+0130"), 11, 11, IMI_LITTLE_ENDIAN));
        EXPECT_EQ(metadata.SetValue(IdOf("/Iptc/Application/TimeCreated"), time), 1);
    });
    EXPECT_EQ(IptcTexts(target, "Iptc.Application2.DateCreated"), std::vector<std::string>{"2024-01-02"});
    EXPECT_EQ(IptcTexts(target, "Iptc.Application2.TimeCreated"), std::vector<std::string>{"10:11:12+01:30"});
}

// The number is set and flagged like any other edit, and the write still succeeds, but the item is
// passed over and no datum appears.
TEST_F(ImageWrite, IptcItemsOfOtherThanTextDateAndTimeAreNotWritten)
{
    const std::string target = WriteChanged("smiley1.jpg", [](CImiMetadata& metadata) {
        CImiPtr<CImiVar> version = CreateValue(IdOf("/Iptc/Envelope/ARMVersion"));
        ASSERT_TRUE(version);
        version->SetULong(7, 0);
        EXPECT_EQ(metadata.SetValue(IdOf("/Iptc/Envelope/ARMVersion"), version), 1);
    });
    EXPECT_TRUE(IptcTexts(target, "Iptc.Envelope.ARMVersion").empty());
}

// Three separate edits of the same three keywords: replace the middle one, delete the middle one,
// then append one while deleting the first. The occurrences that are not touched have to survive
// in their old order.
TEST_F(ImageWrite, RepeatableIptcDatasetKeepsEveryOccurrenceInOrder)
{
    const u32 keywords = IdOf("/Iptc/Application/Keywords");
    const char* key = "Iptc.Application2.Keywords";
    // Pins the fixture's content, since the positions 0 and 1 used below mean Green and Smiley
    // only as long as this holds.
    ASSERT_EQ(IptcTexts(FixturePath("images", "smiley1.jpg"), key),
              (std::vector<std::string>{"Green", "Smiley", "Dude"}));

    std::string target = WriteChanged("smiley1.jpg", [&](CImiMetadata& metadata) {
        metadata.GetAt(PositionsOf(metadata, keywords).at(1)).SetValueCopy(Ascii("Grin"));
    });
    EXPECT_EQ(IptcTexts(target, key), (std::vector<std::string>{"Green", "Grin", "Dude"}));

    target = WriteChanged("smiley1.jpg", [&](CImiMetadata& metadata) {
        // A null value empties this one item and flags it, so only Smiley is deleted and the other
        // occurrences of the dataset stay.
        metadata.GetAt(PositionsOf(metadata, keywords).at(1)).SetValueCopy(nullptr);
    });
    EXPECT_EQ(IptcTexts(target, key), (std::vector<std::string>{"Green", "Dude"}));

    target = WriteChanged("smiley1.jpg", [&](CImiMetadata& metadata) {
        // The new item goes behind the existing ones, so position 0 is still Green when it is
        // emptied afterwards.
        metadata.AddItem(keywords, Ascii("Extra"));
        metadata.GetAt(PositionsOf(metadata, keywords).at(0)).SetValueCopy(nullptr);
    });
    EXPECT_EQ(IptcTexts(target, key), (std::vector<std::string>{"Smiley", "Dude", "Extra"}));
}

// AddItem puts a second item beside the first even for a dataset that may occur only once. The two
// are brought together when the file is written, and the later one wins.
TEST_F(ImageWrite, TwoItemsOfANonRepeatableDatasetEndInOneDatumWithTheLastValue)
{
    const std::string target = WriteChanged("smiley1.jpg", [](CImiMetadata& metadata) {
        metadata.AddItem(IdOf("/Iptc/Application/Caption"), Ascii("first"));
        metadata.AddItem(IdOf("/Iptc/Application/Caption"), Ascii("second"));
    });
    EXPECT_EQ(IptcTexts(target, "Iptc.Application2.Caption"), std::vector<std::string>{"second"});
}

// An item that is missing from the set is not a deletion; that takes a flagged item without a
// value. Once all items of both groups are removed, the file's own EXIF and IPTC data has to come
// through unchanged, with no default or derived tag added.
TEST_F(ImageWrite, SetWithoutExifOrIptcItemsLeavesThoseBlocksAsTheyAre)
{
    for (const char* name : {"smiley1.jpg", "Reagan.tiff", "iptc-psAPP13-wIPTCmid.jpg"})
    {
        SCOPED_TRACE(name);
        const std::string target = WriteChanged(name, [](CImiMetadata& metadata) {
            // Asks for the first position again after each removal, so the loop never steps on
            // from an item that is gone. It ends when the group is empty and the position is null.
            for (const u16 group : {u16{IMI_GROUP_EXIF}, u16{IMI_GROUP_IPTC}})
                while (CImiMetadata::Position at = metadata.GetFirstPosition(group))
                    metadata.RemoveAt(at);
        });
        const Exiv2Listing original = ListExiv2(FixturePath("images", name));
        const Exiv2Listing written = ListExiv2(target);
        EXPECT_EQ(written.exif, original.exif);
        EXPECT_EQ(written.iptc, original.iptc);
    }
}

// A null set is a valid state for a write. It means that there is nothing to merge in, not that
// the metadata should be cleared.
TEST_F(ImageWrite, WriteWithoutASetRebuildsExiv2sDataAsItIs)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-sony-dsc-w7.jpg"));
    ASSERT_TRUE(image);
    image->SetMetadata(nullptr);
    const std::string target = PathOf("out.jpg");
    ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
    EXPECT_EQ(ListExiv2(target).exif, ListExiv2(FixturePath("images", "exiv2-sony-dsc-w7.jpg")).exif);
}

// The third file is the counterpart to the first: it ends without a GPS version, so the defaults
// are not put into every file. The second ends with 2 3 0 0, so the version is not forced to 2 2 0
// 0 either.
TEST_F(ImageWrite, GpsDefaultsAreAddedWhereMissing)
{
    std::string target = WriteChanged("IMG_1361.dng", [](CImiMetadata&) {});
    EXPECT_EQ(ExifText(target, "Exif.GPSInfo.GPSVersionID"), "2 2 0 0");
    EXPECT_EQ(ExifText(target, "Exif.GPSInfo.GPSMapDatum"), "WGS-84");

    target = WriteChanged("RAW_PENTAX_K30.exv", [](CImiMetadata&) {});
    EXPECT_EQ(ExifText(target, "Exif.GPSInfo.GPSVersionID"), "2 3 0 0");

    target = WriteChanged("exiv2-sony-dsc-w7.jpg", [](CImiMetadata&) {});
    EXPECT_EQ(ExifText(target, "Exif.GPSInfo.GPSVersionID"), "<none>");
}

TEST_F(ImageWrite, ThumbnailSetByTheProgramIsWrittenIntoTheFile)
{
    for (const char* name : {"exiv2-empty.jpg", "exiv2-canon-eos-300d.jpg"})
    {
        SCOPED_TRACE(name);
        const std::string path = CopyOfImage(name);
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        CPicture picture;
        ASSERT_EQ(image->DecodeImage(picture), S_OK);
        CImiPtr<CImiThumbnail> thumbnail = new CImiThumbnailCompressed();
        // The size of 40 by 30 is checked again after decoding the written bytes, which shows that
        // this thumbnail arrived and not another one.
        ASSERT_TRUE(thumbnail->CreateFrom(picture, 40, 30));
        image->SetThumbnail(thumbnail);
        // Both rounds use the same target, so the second round also writes over a file that
        // already exists.
        const std::string target = PathOf("out.jpg");
        ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);

        const std::vector<unsigned char> written = ThumbnailBytes(target);
        ASSERT_FALSE(written.empty());
        // Without this check, a thumbnail that the source file already had could be taken for the
        // new one.
        EXPECT_NE(written, ThumbnailBytes(path));
        CPicture decoded;
        ASSERT_TRUE(decoded.Decode(written.data(), written.size(), PICTURE_FORMAT_JPEG));
        EXPECT_EQ(decoded.GetWidth(), 40u);
        EXPECT_EQ(decoded.GetHeight(), 30u);
    }
}

TEST_F(ImageWrite, UncompressedThumbnailIsNeverWritten)
{
    const std::string path = CopyOfImage("exiv2-kodak-dc210.jpg");
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    CImiPtr<CImiThumbnail> thumbnail;
    image->GetThumbnail(&thumbnail);
    // The test proves something only if the fixture's thumbnail really is of the uncompressed
    // class, so it stops here otherwise.
    ASSERT_TRUE(thumbnail && thumbnail->IsA(&CImiThumbnailUncompressed::ClassInfo));
    // This is the same call that gets a compressed thumbnail into the file in the test above. Here
    // the write succeeds as well, but the file keeps the thumbnail bytes it had.
    image->SetThumbnail(thumbnail);
    const std::string target = PathOf("out.jpg");
    ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
    EXPECT_EQ(ThumbnailBytes(target), ThumbnailBytes(path));
}

// A small Panasonic RW2 file: a format Exiv2 reads but cannot write.
std::vector<unsigned char> Rw2File()
{
    // The header gives the byte order (II, low byte first), the format's mark 0x55 and the offset
    // 0x18 of the first directory. The resize below fills the gap with zeros so that the directory
    // really starts at byte 24.
    std::vector<unsigned char> bytes = {'I', 'I', 0x55, 0x00, 0x18, 0, 0, 0};
    bytes.resize(0x18, 0);
    const auto add16 = [&](unsigned value) {
        bytes.push_back(static_cast<unsigned char>(value & 0xFF));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
    };
    // Writes the low byte first, so 100 becomes 64 00 00 00 in hex. A SHORT stands in the first
    // two bytes of the four-byte value field, so the same helper serves for the entries' values.
    const auto add32 = [&](unsigned value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    };
    // The number of entries, which has to match the lines below. Each entry takes 12 bytes: tag,
    // type 3 for SHORT, count and value.
    add16(2);
    add16(0x0002), add16(3), add32(1), add32(100);  // SensorWidth
    add16(0x0003), add16(3), add32(1), add32(80);   // SensorHeight
    // An offset of zero says that no further directory follows.
    add32(0);
    return bytes;
}

// The target is created before the format turns out not to be writable, so an empty file remains
// there. The source has to keep its bytes.
TEST_F(ImageWrite, FormatExiv2CannotWriteIsNotSupportedAndLeavesTheTargetEmpty)
{
    const std::string path = PathOf("panasonic.rw2");
    WriteBytes(path, Rw2File());
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    const std::string target = PathOf("out.rw2");
    EXPECT_EQ(image->WriteMetadata(target.c_str()), E_IMI_WRITE_NOT_SUPPORTED);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_TRUE(ReadBytes(target).empty());
    EXPECT_EQ(ReadBytes(path), Rw2File());
}

TEST_F(ImageWrite, TargetThatCannotBeCreatedGivesItsError)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("glider.exv"));
    ASSERT_TRUE(image);
    // The folder "missing" does not exist, so creating the file fails with ENOENT, and the caller
    // gets that system error and not a general write error.
    EXPECT_EQ(image->WriteMetadata(PathOf("missing/out.exv").c_str()), HResultFromErrno(ENOENT));
}

TEST_F(ImageWrite, FileWhoseBlocksCannotBeReadIsNotWritten)
{
    const std::string path = CopyOf("bad", "issue_428_poc2.png");
    CImiPtr<CImiImage> image;
    Library().OpenImage(image, path.c_str());
    ASSERT_TRUE(image);
    // Opening succeeds and only reading the metadata fails. The write afterwards reports the same
    // code and puts nothing into the target, as data that was never read could not be carried
    // over.
    EXPECT_EQ(image->ReadMetadata(), E_IMI_READ_FAILED);
    const std::string target = PathOf("out.png");
    EXPECT_EQ(image->WriteMetadata(target.c_str()), E_IMI_READ_FAILED);
    EXPECT_TRUE(ReadBytes(target).empty());
}

// The real file operations, with a rename that fails.
class FailingRename : public CForwardingFileOperations
{
public:
    // All other operations go to the real ones, so the temporary file is really written and only
    // the last step, putting it in the original's place, goes wrong.
    FailingRename() : CForwardingFileOperations(SystemFileOperations()) {}
    // The error is the return value itself, not errno, and comes out of WriteMetadataReplacing as
    // the matching HRESULT.
    int Rename(const char*, const char*) override { return EIO; }
};

TEST_F(ImageWrite, ReplacingPutsTheRebuiltFileInTheOriginalsPlace)
{
    const std::string path = CopyOfImage("exiv2-nikon-e950.jpg");
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    MetadataOf(*image)->SetValue(IdOf("/Exif/Image/Artist"), Ascii("replaced"));
    ASSERT_EQ(image->WriteMetadataReplacing(false), S_OK);
    image = nullptr;
    EXPECT_EQ(ExifText(path, "Exif.Image.Artist"), "replaced");
    // The temporary files have names that begin with IMI, so none may be left in the folder once
    // the replacement is done.
    EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
}

TEST_F(ImageWrite, FailedReplacementLeavesTheOriginalAndNoTemporaryFile)
{
    const std::string path = CopyOfImage("exiv2-nikon-e950.jpg");
    const std::vector<unsigned char> before = ReadBytes(path);
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    MetadataOf(*image)->SetValue(IdOf("/Exif/Image/Artist"), Ascii("replaced"));
    FailingRename ops;
    EXPECT_EQ(image->WriteMetadataReplacing(false, ops), HResultFromErrno(EIO));
    image = nullptr;
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
}

// EXIF counts an ASCII value with its NUL. A CRW packs Make and Model into one
// field, so a Make without its NUL would run into the Model.
TEST_F(ImageWrite, AsciiValuesAreWrittenWithTheirTerminatingNul)
{
    for (const char* name : {"exiv2-canon-powershot-s40.crw", "exiv2-kodak-dc210.jpg"})
    {
        SCOPED_TRACE(name);
        const std::string before = ExifText(FixturePath("images", name), "Exif.Image.Model");
        // A CRW has no field for an Artist.
        const bool crw = std::string(name).find(".crw") != std::string::npos;
        const std::string target = WriteChanged(name, [crw](CImiMetadata& metadata) {
            EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/Make"), Ascii("Nikon")), 1);
            if (!crw)
            {
                EXPECT_EQ(metadata.SetValue(IdOf("/Exif/Image/Artist"), Ascii("Ann")), 1);
            }
        });
        Exiv2::Image::AutoPtr written = Exiv2Read(target);
        // This refers into the image read above, so that image has to live as long as the
        // iterators taken from here.
        const Exiv2::ExifData& exif = written->exifData();
        const auto make = exif.findKey(Exiv2::ExifKey("Exif.Image.Make"));
        ASSERT_NE(make, exif.end());
        EXPECT_EQ(make->toString(), "Nikon");
        // Five letters and the NUL make 6; for Ann below, three letters and the NUL make 4.
        EXPECT_EQ(make->count(), 6);
        EXPECT_EQ(ExifText(target, "Exif.Image.Model"), before);
        const auto artist = exif.findKey(Exiv2::ExifKey("Exif.Image.Artist"));
        if (!crw)
        {
            ASSERT_NE(artist, exif.end());
            EXPECT_EQ(artist->toString(), "Ann");
            EXPECT_EQ(artist->count(), 4);
        }
    }
}

// Exiv2 drops data it cannot carry over without an error: the whole maker note of
// a camera file whose Make changes (it rebuilds a maker note by the Make) or of an
// Olympus file it cannot rebuild, and a value too large for the JPEG segment. Such
// a write is refused and the file stays as it was.
TEST_F(ImageWrite, WriteThatWouldLoseDataIsRefusedAndTheFileStays)
{
    // The first two cases change the Make of a file with a maker note. The third has a text of
    // 60000 characters, which would fit a JPEG segment of at most 65535 bytes alone but not
    // together with the EXIF data the file already has. The last has no path: nothing is edited,
    // and the rebuild itself loses data.
    const struct
    {
        const char* folder;
        const char* name;
        const char* path;
        size_t length;
    } cases[] = {
        {"images", "exiv2-canon-powershot-s40.jpg", "/Exif/Image/Make", 8},
        {"images", "exiv2-nikon-d70.jpg", "/Exif/Image/Make", 8},
        {"images", "exiv2-nikon-d70.jpg", "/Exif/Image/Artist", 60000},
        {"bad", "issue_2246_poc1.exv", nullptr, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " " + (c.path ? c.path : "unchanged"));
        const std::string path = CopyOf(c.folder, c.name);
        const std::vector<unsigned char> before = ReadBytes(path);
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        if (c.path)
        {
            ASSERT_EQ(MetadataOf(*image)->SetValue(IdOf(c.path), Ascii(std::string(c.length, 'x').c_str())), 1);
        }
        EXPECT_EQ(image->WriteMetadata(PathOf("out").c_str()), E_IMI_WRITE_LOST_DATA);
        // Uses the same image again, so a refused write must not spoil the next attempt. Here the
        // original is at stake, and its bytes are compared below.
        EXPECT_EQ(image->WriteMetadataReplacing(false), E_IMI_WRITE_LOST_DATA);
        image = nullptr;
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_TRUE(m_folder.NamesStartingWith("IMI").empty());
    }
    EXPECT_NE(ImiResultMessage(E_IMI_WRITE_LOST_DATA), nullptr);
}

// The result is what is in the first set and not in the second, in sorted order. Xmp.dc.title,
// which only the written set has, is no loss. ISOSpeed and StripOffsets are both missing, and the
// JPEG case reports only ISOSpeed.
TEST_F(ImageWrite, LostKeysAreTheMeantOnesTheRebuildLacks)
{
    const std::set<std::string> meant{"Exif.Image.Make", "Exif.Nikon3.ISOSpeed", "Exif.Image.StripOffsets",
                                      "Iptc.Application2.Caption"};
    const std::set<std::string> written{"Exif.Image.Make", "Iptc.Application2.Caption", "Xmp.dc.title"};
    // Exiv2 keeps strips out of a JPEG's EXIF on purpose, never out of a TIFF's.
    EXPECT_EQ(LostMetadataKeys(meant, written, Exiv2::ImageType::jpeg),
              std::vector<std::string>{"Exif.Nikon3.ISOSpeed"});
    EXPECT_EQ(LostMetadataKeys(meant, written, Exiv2::ImageType::tiff),
              (std::vector<std::string>{"Exif.Image.StripOffsets", "Exif.Nikon3.ISOSpeed"}));
    EXPECT_TRUE(LostMetadataKeys(meant, meant, Exiv2::ImageType::tiff).empty());

    // A TIFF without IPTC is not meant to keep the tag that carried it, nor an empty text.
    Exiv2::Image::AutoPtr image = Exiv2Read(CopyOfImage("Reagan.tiff"));
    // Shows first that the tag counts while the file has IPTC data; otherwise its absence after
    // clearing would prove nothing.
    ASSERT_TRUE(MetadataKeysOf(*image, true).count("Exif.Image.IPTCNAA"));
    image->clearIptcData();
    image->xmpData()["Xmp.dc.source"] = "";
    const std::set<std::string> keys = MetadataKeysOf(*image, true);
    EXPECT_FALSE(keys.count("Exif.Image.IPTCNAA"));
    EXPECT_FALSE(keys.count("Xmp.dc.source"));
    // With false the empty text is listed, with true it is not: the flag chooses between the keys
    // that are there and those a rebuild is meant to keep.
    EXPECT_TRUE(MetadataKeysOf(*image, false).count("Xmp.dc.source"));
}

} // namespace

namespace {

std::vector<std::string> KeysOfGroup(const std::string& path, const std::string& group)
{
    std::vector<std::string> keys;
    // The 6 stands for the five characters of "Exif." and the dot behind the group. That dot
    // matters: the group Pentax does not match Exif.PentaxDng.Quality.
    for (const std::string& key : KeysOf(ListExiv2(path).exif))
        if (key.compare(0, group.size() + 6, "Exif." + group + ".") == 0 || (group == "Photo" && key == "Exif.Photo.MakerNote"))
            keys.push_back(key);
    return keys;
}

} // namespace

// A Pentax maker note inside a DNG's private data (Exiv2's PentaxDng) takes an
// edited tag and a new one, and no second maker note appears.
TEST_F(ImageWrite, PentaxMakerNoteInsideADngTakesItsTagsBack)
{
    const std::string name = "pentax-dng-makernote.dng";
    const std::string target = WriteChanged(name, [](CImiMetadata& metadata) {
        // The set calls the maker note PentaxMN, while Exiv2 lists this file's tags under
        // PentaxDng. Quality is already in the file and Location is new, so only Location is added
        // to the expected keys below.
        for (const char* path : {"/Exif/PentaxMN/Quality", "/Exif/PentaxMN/Location"})
        {
            CImiPtr<CImiVar> value = CreateValue(IdOf(path));
            ASSERT_TRUE(value && value->ReadRaw(reinterpret_cast<const BYTE*>("\x01\x00"), 2, 1, IMI_LITTLE_ENDIAN));
            EXPECT_EQ(metadata.SetValue(IdOf(path), value), 1);
        }
    });
    EXPECT_EQ(ExifText(target, "Exif.PentaxDng.Quality"), "1");
    EXPECT_EQ(ExifText(target, "Exif.PentaxDng.Location"), "1");
    EXPECT_TRUE(KeysOfGroup(target, "Pentax").empty());
    EXPECT_EQ(ExifText(target, "Exif.Photo.MakerNote"), "<none>");
    std::vector<std::string> expected = KeysOfGroup(FixturePath("images", name), "PentaxDng");
    expected.push_back("Exif.PentaxDng.Location");
    std::vector<std::string> written = KeysOfGroup(target, "PentaxDng");
    // Both lists are sorted because only the presence and number of the keys matter here, not
    // where the new tag lands.
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
}

// An import may leave out what it adds and the rebuilt file cannot hold (a CRW's
// maker note, which Exiv2 does not rebuild), and writes the rest; what the file
// held is never left out; without the leave, the write is refused.
TEST_F(ImageWrite, LeavingOutAddedTagsWritesTheRestAndNamesThem)
{
    const std::string path = CopyOfImage("exiv2-canon-powershot-s40.crw");
    {
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->ClearExif(), S_OK);
        // Dropping the set keeps its items from being merged back in, so the file really ends up
        // without EXIF data. All tags set in the loop below then count as added.
        image->SetMetadata(nullptr);
        ASSERT_EQ(image->WriteMetadataReplacing(false), S_OK);
    }
    // Both rounds start from the same stripped file, which stays as it is because they write to
    // separate targets.
    for (const bool allowed : {false, true})
    {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        CImiPtr<CImiImage> image = OpenAndRead(path);
        ASSERT_TRUE(image);
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        ASSERT_EQ(metadata->SetValue(IdOf("/Exif/Image/Make"), Ascii("Canon")), 1);
        ASSERT_EQ(metadata->SetValue(IdOf("/Exif/Image/Model"), Ascii("Canon PowerShot S40")), 1);
        ASSERT_EQ(metadata->SetValue(IdOf("/Exif/CanonMN/OwnerName"), Ascii("Somebody")), 1);
        image->AllowLeavingOutAddedTags(allowed);
        const std::string target = PathOf(allowed ? "allowed.crw" : "refused.crw");
        if (!allowed)
        {
            EXPECT_EQ(image->WriteMetadata(target.c_str()), E_IMI_WRITE_LOST_DATA);
            // A refused write leaves nothing out, so it must not name any tags either.
            EXPECT_TRUE(image->LeftOutTagIds().empty());
            continue;
        }
        ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
        // Only the maker note's tag is named. Make and Model have their place in a CRW and are
        // written.
        EXPECT_EQ(image->LeftOutTagIds(), std::vector<u32>{IdOf("/Exif/CanonMN/OwnerName")});
        EXPECT_EQ(ExifText(target, "Exif.Image.Model"), "Canon PowerShot S40");
        EXPECT_EQ(ExifText(target, "Exif.Canon.OwnerName"), "<none>");
    }

    // A held key that a rebuild would lose still refuses the write.
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-nikon-d70.jpg"));
    ASSERT_TRUE(image);
    ASSERT_EQ(MetadataOf(*image)->SetValue(IdOf("/Exif/Image/Make"), Ascii("xxxxxxxx")), 1);
    // The leave covers added tags only. The new Make would cost the maker note that the file
    // already held, so the write is refused in spite of it.
    image->AllowLeavingOutAddedTags(true);
    EXPECT_EQ(image->WriteMetadata(PathOf("out.jpg").c_str()), E_IMI_WRITE_LOST_DATA);
}
