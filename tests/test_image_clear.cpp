/*
 * Compares clearing and converting the metadata blocks of an image with Exiv2 doing the same to a
 * copy of the same file. A test opens and reads a copy, runs one operation on the image, writes to
 * a separate target and lists the blocks found there. The comparisons drop the image's metadata
 * set before the write, so that the target shows what the operation did to the image's own blocks;
 * another test keeps the set and checks that copied blocks still arrive. The last tests cover the
 * 35 mm focal length and picture decoding.
 */
#include "ImageFixture.h"
#include "ImiVarInteger.h"
#include "ImiVarRational.h"
#include "MetadataKeys.h"

#include <functional>
#include <set>

namespace {

class ImageClearAndCopy : public ImageTest
{
protected:
    // Opens and reads a copy, runs the operation, writes to a target (with a null set
    // when withoutSet) and returns the target's path.
    std::string Run(const std::string& name, const std::function<HRESULT(CImiImage&)>& operation,
                    bool withoutSet, HRESULT expected = S_OK)
    {
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
        if (!image)
            return std::string();
        // One expected code serves both the operation and the write below, so this helper suits
        // operations whose refusal is repeated by the write.
        EXPECT_EQ(operation(*image), expected);
        // With the set gone, none of its items can be merged into the blocks during the write,
        // which would blur what the operation itself did.
        if (withoutSet)
            image->SetMetadata(nullptr);
        const std::string target = PathOf("out-" + name);
        EXPECT_EQ(image->WriteMetadata(target.c_str()), expected);
        return target;
    }

    // Exiv2's own result of putting the converted block into a copy of the fixture.
    std::string Exiv2Copy(const std::string& name, const std::function<void(Exiv2::Image&)>& convert)
    {
        const std::string path = PathOf("exiv2-" + name);
        // Exiv2 writes in place, so it works on a copy and the fixture stays as it is for the
        // other tests.
        WriteBytes(path, ReadBytes(FixturePath("images", name)));
        Exiv2::Image::AutoPtr image = Exiv2Read(path);
        convert(*image);
        image->writeMetadata();
        return path;
    }
};

// A JPEG with EXIF, IPTC and XMP.
constexpr const char* kAllBlocks = "iptc-psAPP13-wIPTCmid.jpg";

TEST_F(ImageClearAndCopy, EachClearEmptiesItsBlocksAndKeepsTheOthers)
{
    const Exiv2Listing original = ListExiv2(FixturePath("images", kAllBlocks));
    // If a block were missing from the start, clearing it would prove nothing, so all three must
    // be there.
    ASSERT_FALSE(original.exif.empty());
    ASSERT_FALSE(original.iptc.empty());
    ASSERT_FALSE(original.xmp.empty());

    struct Case
    {
        const char* name;
        std::function<HRESULT(CImiImage&)> clear;
        bool exif, iptc, xmp;  // cleared
    };
    const Case cases[] = {
        {"EXIF", [](CImiImage& image) { return image.ClearExif(); }, true, false, false},
        {"IPTC", [](CImiImage& image) { return image.ClearIptc(); }, false, true, false},
        {"XMP", [](CImiImage& image) { return image.ClearXmp(); }, false, false, true},
        {"all", [](CImiImage& image) { return image.ClearAllMetadata(); }, true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Exiv2Listing written = ListExiv2(Run(kAllBlocks, c.clear, true));
        // A cleared block must be empty and the others must equal the fixture's listing entry by
        // entry, so damage to a neighbouring block shows as well.
        EXPECT_EQ(written.exif, c.exif ? std::vector<std::string>() : original.exif);
        EXPECT_EQ(written.iptc, c.iptc ? std::vector<std::string>() : original.iptc);
        EXPECT_EQ(written.xmp, c.xmp ? std::vector<std::string>() : original.xmp);
    }
}

TEST_F(ImageClearAndCopy, ClearBeforeReadingDoesNothing)
{
    CImiPtr<CImiImage> image;
    Library().OpenImage(image, CopyOfImage(kAllBlocks).c_str());
    ASSERT_TRUE(image);
    // The blocks are not loaded yet. Both calls report success, and the read that follows must
    // still bring the file's EXIF in full, so a clear is not remembered for later.
    EXPECT_EQ(image->ClearExif(), S_OK);
    EXPECT_EQ(image->ClearAllMetadata(), S_OK);
    ASSERT_EQ(image->ReadMetadata(), S_OK);
    const std::string target = PathOf("out.jpg");
    ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
    EXPECT_EQ(ListExiv2(target).exif, ListExiv2(FixturePath("images", kAllBlocks)).exif);
}

TEST_F(ImageClearAndCopy, CopiesGiveWhatExiv2sConvertersGive)
{
    struct Case
    {
        const char* what;
        const char* name;
        std::function<HRESULT(CImiImage&)> copy;
        std::function<void(Exiv2::Image&)> convert;
    };
    const Case cases[] = {
        {"EXIF to XMP", "exiv2-canon-powershot-s40.jpg", [](CImiImage& image) { return image.CopyExifToXmp(); },
         [](Exiv2::Image& image) {
             // The converter fills a fresh block, and setXmpData replaces the image's block with
             // it. Converting into the existing block would merge the two and keep old properties.
             Exiv2::XmpData xmp;
             Exiv2::copyExifToXmp(image.exifData(), xmp);
             image.setXmpData(xmp);
         }},
        // The file's XMP has properties that EXIF cannot produce: they go.
        {"EXIF to XMP over XMP", kAllBlocks, [](CImiImage& image) { return image.CopyExifToXmp(); },
         [](Exiv2::Image& image) {
             Exiv2::XmpData xmp;
             Exiv2::copyExifToXmp(image.exifData(), xmp);
             image.setXmpData(xmp);
         }},
        {"XMP to EXIF", kAllBlocks, [](CImiImage& image) { return image.CopyXmpToExif(); },
         [](Exiv2::Image& image) {
             // As above, the new block replaces the old one, so EXIF tags that the XMP cannot
             // supply are gone afterwards.
             Exiv2::ExifData exif;
             Exiv2::copyXmpToExif(image.xmpData(), exif);
             image.setExifData(exif);
         }},
        {"IPTC to XMP", "smiley1.jpg", [](CImiImage& image) { return image.CopyIptcToXmp(); },
         [](Exiv2::Image& image) {
             Exiv2::XmpData xmp;
             Exiv2::copyIptcToXmp(image.iptcData(), xmp);
             image.setXmpData(xmp);
         }},
        {"XMP to IPTC", "Reagan.jp2", [](CImiImage& image) { return image.CopyXmpToIptc(); },
         [](Exiv2::Image& image) {
             Exiv2::IptcData iptc;
             Exiv2::copyXmpToIptc(image.xmpData(), iptc);
             image.setIptcData(iptc);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Exiv2Listing ours = ListExiv2(Run(c.name, c.copy, true));
        const Exiv2Listing exiv2 = ListExiv2(Exiv2Copy(c.name, c.convert));
        EXPECT_EQ(ours.exif, exiv2.exif);
        EXPECT_EQ(ours.iptc, exiv2.iptc);
        EXPECT_EQ(ours.xmp, exiv2.xmp);
    }
    // Two empty listings would also have compared equal; this shows that the IPTC conversion
    // really made XMP.
    EXPECT_FALSE(ListExiv2(PathOf("out-smiley1.jpg")).xmp.empty());
}

// Each clear and copy on every fixture against Exiv2 doing the same to the same file:
// the same blocks, or, where Exiv2 refuses, a code and an empty target.
TEST_F(ImageClearAndCopy, EveryFixtureClearsAndCopiesAsExiv2Does)
{
    struct Operation
    {
        const char* what;
        std::function<HRESULT(CImiImage&)> ours;
        std::function<void(Exiv2::Image&)> exiv2;
    };
    // Every row pairs our operation with the same step done by Exiv2, so that both can run on the
    // same fixture and be compared.
    const Operation operations[] = {
        {"clear all", [](CImiImage& image) { return image.ClearAllMetadata(); },
         [](Exiv2::Image& image) {
             image.clearExifData();
             image.clearIptcData();
             image.clearXmpData();
         }},
        {"clear EXIF", [](CImiImage& image) { return image.ClearExif(); },
         [](Exiv2::Image& image) { image.clearExifData(); }},
        {"clear IPTC", [](CImiImage& image) { return image.ClearIptc(); },
         [](Exiv2::Image& image) { image.clearIptcData(); }},
        {"clear XMP", [](CImiImage& image) { return image.ClearXmp(); },
         [](Exiv2::Image& image) { image.clearXmpData(); }},
        {"EXIF to XMP", [](CImiImage& image) { return image.CopyExifToXmp(); },
         [](Exiv2::Image& image) {
             Exiv2::XmpData xmp;
             Exiv2::copyExifToXmp(image.exifData(), xmp);
             image.setXmpData(xmp);
         }},
        {"XMP to EXIF", [](CImiImage& image) { return image.CopyXmpToExif(); },
         [](Exiv2::Image& image) {
             Exiv2::ExifData exif;
             Exiv2::copyXmpToExif(image.xmpData(), exif);
             image.setExifData(exif);
         }},
        {"IPTC to XMP", [](CImiImage& image) { return image.CopyIptcToXmp(); },
         [](Exiv2::Image& image) {
             Exiv2::XmpData xmp;
             Exiv2::copyIptcToXmp(image.iptcData(), xmp);
             image.setXmpData(xmp);
         }},
        {"XMP to IPTC", [](CImiImage& image) { return image.CopyXmpToIptc(); },
         [](Exiv2::Image& image) {
             Exiv2::IptcData iptc;
             Exiv2::copyXmpToIptc(image.xmpData(), iptc);
             image.setIptcData(iptc);
         }},
    };
    for (const std::string& name : FixtureNames("images"))
    {
        for (const Operation& operation : operations)
        {
            SCOPED_TRACE(name + ": " + operation.what);
            const std::string baseline = PathOf("exiv2-" + name);
            WriteBytes(baseline, ReadBytes(FixturePath("images", name)));
            bool refused = false;
            std::vector<std::string> lost;
            try
            {
                Exiv2::Image::AutoPtr exiv2 = Exiv2Read(baseline);
                operation.exiv2(*exiv2);
                // The keys are collected before the write, since Exiv2 can drop some of them while
                // writing without throwing.
                const std::set<std::string> meant = MetadataKeysOf(*exiv2, true);
                exiv2->writeMetadata();
                // The file is read afresh, because the image object in memory would still hold the
                // keys that did not reach the file. What was meant but is not found counts as
                // lost.
                lost = LostMetadataKeys(meant, MetadataKeysOf(*Exiv2Read(baseline), false), exiv2->imageType());
            }
            catch (const Exiv2::AnyError&)
            {
                // An exception from the read, the operation or the write counts alike: Exiv2 could
                // not give this result for this file.
                refused = true;
            }

            CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage(name));
            ASSERT_TRUE(image);
            // The code is kept and checked further down, where Exiv2 succeeded. Where Exiv2
            // refuses, the test asks for a failure of the write only, not of the operation.
            const HRESULT changed = operation.ours(*image);
            image->SetMetadata(nullptr);
            const std::string target = PathOf("out-" + name);
            const HRESULT written = image->WriteMetadata(target.c_str());
            if (refused)
            {
                // Failure codes are negative. Which one it is does not matter here, but no bytes
                // may be in the target.
                EXPECT_LT(written, 0);
                EXPECT_TRUE(ReadBytes(target).empty());
                continue;
            }
            // Where Exiv2's own write leaves out what the operation made (XMP in a
            // CRW), ours is refused.
            if (!lost.empty())
            {
                // A write that silently leaves data out would look like a success to the caller,
                // so the loss has a code of its own.
                EXPECT_EQ(written, E_IMI_WRITE_LOST_DATA) << lost.front();
                continue;
            }
            EXPECT_EQ(changed, S_OK);
            ASSERT_EQ(written, S_OK);
            const Exiv2Listing ours = ListExiv2(target);
            const Exiv2Listing exiv2 = ListExiv2(baseline);
            EXPECT_EQ(ours.exif, exiv2.exif);
            EXPECT_EQ(ours.iptc, exiv2.iptc);
            EXPECT_EQ(ours.xmp, exiv2.xmp);
        }
    }
}

TEST_F(ImageClearAndCopy, CopyIntoAMissingBlockReachesTheFileWrittenWithTheSet)
{
    // XMP to IPTC on a file without IPTC, and XMP to EXIF on one without EXIF.
    const std::string path = CopyOfImage(kAllBlocks);
    {
        // The source is prepared by Exiv2 so that just the XMP is left to convert from.
        Exiv2::Image::AutoPtr exiv2 = Exiv2Read(path);
        exiv2->clearIptcData();
        exiv2->clearExifData();
        exiv2->writeMetadata();
    }
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    // These counts make sure that the items found later come from the two copies and not from the
    // file.
    ASSERT_EQ(MetadataOf(*image)->GetCount(IMI_GROUP_IPTC), 0u);
    ASSERT_EQ(MetadataOf(*image)->GetCount(IMI_GROUP_EXIF), 0u);
    ASSERT_EQ(image->CopyXmpToIptc(), S_OK);
    ASSERT_EQ(image->CopyXmpToExif(), S_OK);
    const std::string target = PathOf("out.jpg");
    // The set is still attached here. It was read when the file had neither block, so writing it
    // must not wipe out the blocks that the copies made.
    ASSERT_EQ(image->WriteMetadata(target.c_str()), S_OK);
    const Exiv2Listing written = ListExiv2(target);
    EXPECT_FALSE(written.iptc.empty());
    EXPECT_FALSE(written.exif.empty());
}

TEST_F(ImageClearAndCopy, Exiv2RefusalsBecomeCodesOfTheCopyAndTheWrite)
{
    // Exiv2 keeps no IPTC in CRW files and writes no RW2 block at all.
    const std::string target =
        Run("exiv2-canon-powershot-s40.crw", [](CImiImage& image) { return image.CopyXmpToIptc(); }, false,
            E_IMI_WRITE_NOT_SUPPORTED);
    // The refused write may leave neither a partial target nor a change in the source.
    EXPECT_TRUE(ReadBytes(target).empty());
    EXPECT_EQ(ReadBytes(PathOf("exiv2-canon-powershot-s40.crw")), ReadBytes(FixturePath("images", "exiv2-canon-powershot-s40.crw")));
}

TEST_F(ImageClearAndCopy, CopyIntoAFormatWithoutThatBlockIsNotSupported)
{
    // A minimal Panasonic RW2: Exiv2 refuses to set its EXIF block.
    std::vector<unsigned char> rw2 = {'I', 'I', 0x55, 0x00, 0x18, 0, 0, 0};
    // The padding brings the header to 0x18 bytes, the same number that the header carries, so the
    // directory appended next starts at that offset.
    rw2.resize(0x18, 0);
    const unsigned char ifd[] = {1, 0, 2, 0, 3, 0, 1, 0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 0};
    rw2.insert(rw2.end(), std::begin(ifd), std::end(ifd));
    const std::string path = PathOf("panasonic.rw2");
    WriteBytes(path, rw2);
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->CopyXmpToExif(), E_IMI_WRITE_NOT_SUPPORTED);
    // The failed copy is followed by a failed write with the same code, and the source keeps its
    // bytes.
    EXPECT_EQ(image->WriteMetadata(PathOf("out.rw2").c_str()), E_IMI_WRITE_NOT_SUPPORTED);
    EXPECT_EQ(ReadBytes(path), rw2);
}

TEST_F(ImageClearAndCopy, FocalLengthIn35mmIsTheFocalLengthTimesTheFactorTruncated)
{
    struct Case
    {
        u32 focalLength;
        double factor;
        u32 result;  // 0: nothing set
    };
    // 35 * 1.5 is 52.5 and gives 52, so the product is cut, not rounded. 35 * 0.000005 is cut to
    // 0, and a result of zero or below sets nothing.
    const Case cases[] = {{50, 1.6, 80}, {35, 1.5, 52}, {35, 0.0, 0}, {35, 0.000005, 0}, {35, -2.0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.factor);
        CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-canon-powershot-s40.jpg"));
        ASSERT_TRUE(image);
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        const u32 equivalentId = IdOf("/Exif/Photo/FocalLengthIn35mmFilm");
        // The file may bring an equivalent of its own; with it removed, a value found after the
        // call can only come from the call.
        metadata->RemoveItems(equivalentId);
        ASSERT_EQ(metadata->SetValue(IdOf("/Exif/Photo/FocalLength"), new CImiVarRational(1, c.focalLength, 1)), 1);
        EXPECT_EQ(image->SetFocalLengthIn35mm(c.factor), c.result != 0 ? 1u : 0u);
        CImiPtr<CImiVar> equivalent;
        metadata->GetValue(equivalent, equivalentId);
        if (c.result == 0)
        {
            EXPECT_FALSE(equivalent);
            continue;
        }
        u32 value = 0;
        ASSERT_TRUE(equivalent && equivalent->GetULong(&value, 0));
        EXPECT_EQ(value, c.result);
        // The new value is not what the file holds, so its item has to carry the modified flag.
        EXPECT_TRUE(metadata->GetAt(metadata->FindItem(equivalentId)).IsModified());
    }
}

TEST_F(ImageClearAndCopy, FocalLengthIn35mmNeedsARationalFocalLength)
{
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("exiv2-canon-powershot-s40.jpg"));
    ASSERT_TRUE(image);
    CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
    const u32 focalLengthId = IdOf("/Exif/Photo/FocalLength");
    // Three ways to have no usable focal length follow: no item, an item of another type, and no
    // set at all. Each gives 0.
    metadata->RemoveItems(focalLengthId);
    EXPECT_EQ(image->SetFocalLengthIn35mm(1.6), 0u);
    // The number is usable, but it is stored as a long. The type decides, so nothing is set.
    metadata->AddItem(focalLengthId, new CImiVarLong(1, 50));
    EXPECT_EQ(image->SetFocalLengthIn35mm(1.6), 0u);

    image->SetMetadata(nullptr);
    EXPECT_EQ(image->SetFocalLengthIn35mm(1.6), 0u);
}

TEST_F(ImageClearAndCopy, DecodeImageTakesJpegTiffAndBmpOnly)
{
    // The metadata of a PNG can be read, so the image opens; only decoding its picture is refused.
    CImiPtr<CImiImage> image = OpenAndRead(CopyOfImage("ReaganSmallPng.png"));
    ASSERT_TRUE(image);
    CPicture picture;
    EXPECT_EQ(image->DecodeImage(picture), E_IMI_DECODE_FAILED);

    image = OpenAndRead(CopyOfImage("exiv2-nikon-e950.jpg"));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->DecodeImage(picture), S_OK);
    EXPECT_TRUE(picture.IsValid());

    // A TIFF whose metadata was cleared still decodes.
    const std::string cleared = Run("Reagan.tiff", [](CImiImage& tiff) { return tiff.ClearAllMetadata(); }, true);
    // A TIFF keeps the size and layout of its picture in the same kind of tags as its EXIF data.
    // Clearing must spare those, and the width and height below prove that it did.
    image = OpenAndRead(cleared);
    ASSERT_TRUE(image);
    CPicture tiff;
    ASSERT_EQ(image->DecodeImage(tiff), S_OK);
    EXPECT_EQ(tiff.GetWidth(), 200u);
    EXPECT_EQ(tiff.GetHeight(), 130u);
}

} // namespace
