/*
 * Exercises the two thumbnail kinds on pictures embedded in fixture files. Exiv2 hands out the
 * embedded bytes with an extension, ThumbnailFor turns the extension into a compressed or
 * uncompressed thumbnail, and that object decodes the bytes. The tests then encode it again where
 * its kind allows, resample it to the size FitThumbnailSize gives, and check that a failed step
 * leaves the picture and the output buffer as they were. The last tests feed damaged files and
 * cut-off bytes to the decoders, where coming back with a result is what counts.
 */
#include "ImiMemFileIo.h"
#include "ImiPtr.h"
#include "ImiThumbnail.h"
#include "PictureSamples.h"

#include <cmath>
#include <exiv2/exiv2.hpp>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

struct EmbeddedThumbnail
{
    std::string extension;  // ".jpg" or ".tif" as Exiv2 reports it, empty when none
    // A copy of its own, so it outlives the Exiv2 image and the file bytes it was taken from.
    std::vector<BYTE> bytes;
};

// The EXIF thumbnail of a file in memory, as Exiv2 hands it out; any Exiv2
// failure gives none.
EmbeddedThumbnail ThumbnailOf(const BYTE* data, size_t size)
{
    EmbeddedThumbnail thumbnail;
    try
    {
        // The level holds for the whole process, not just for this call; it keeps Exiv2's messages
        // about damaged files out of the test output.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(data, static_cast<long>(size));
        if (image.get() == nullptr)
            return thumbnail;
        // Has to come before exifData, which is filled by this call.
        image->readMetadata();
        // Refers to the image's EXIF data instead of copying it, so image must stay alive until
        // the bytes are copied below.
        Exiv2::ExifThumbC exif(image->exifData());
        const Exiv2::DataBuf copy = exif.copy();
        // An image without a thumbnail gives a size of 0, and the result then stays empty,
        // extension included.
        if (copy.size_ > 0)
        {
            thumbnail.extension = exif.extension();
            thumbnail.bytes.assign(copy.pData_, copy.pData_ + copy.size_);
        }
    }
    catch (const Exiv2::AnyError&)
    {
        // A failure looks the same to callers as a file without a thumbnail.
        thumbnail = EmbeddedThumbnail();
    }
    return thumbnail;
}

EmbeddedThumbnail ThumbnailOfFixture(const std::string& name)
{
    const std::vector<BYTE> bytes = ReadFixture("images/" + name);
    return ThumbnailOf(bytes.data(), bytes.size());
}

// The thumbnail kind that reading an image makes for an extension.
CImiPtr<CImiThumbnail> ThumbnailFor(const std::string& extension)
{
    // Comparing four characters at position 0 is also valid on a shorter string, so the empty
    // extension matches neither kind and gives null, which callers have to expect.
    if (extension.compare(0, 4, ".jpg") == 0)
        return CImiPtr<CImiThumbnail>(new CImiThumbnailCompressed);
    if (extension.compare(0, 4, ".tif") == 0)
        return CImiPtr<CImiThumbnail>(new CImiThumbnailUncompressed);
    return nullptr;
}

// The first value of the first quantisation table of a JPEG file: 16 at quality
// 50 with libjpeg's standard tables.
int FirstLuminanceQuantiser(const std::vector<BYTE>& jpeg)
{
    // Starts behind the two-byte start marker and looks for FF DB, which opens a table segment.
    // Two length bytes follow, then at i + 4 the precision and table number, and at i + 5 the
    // first value, hence the loop bound. If the low four bits of that byte are not 0, the first
    // table is not table 0 and the result is -1.
    for (size_t i = 2; i + 5 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDB)
            return (jpeg[i + 4] & 0x0F) == 0 ? jpeg[i + 5] : -1;
    return -1;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(VELLUMAR_FIXTURES) + "/" + folder))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order; sorting makes each run take the files in the same
    // sequence.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(CImiThumbnail, EmbeddedThumbnailsDecodeReencodeAndFit)
{
    int compressed = 0;
    int uncompressed = 0;
    for (const std::string& name : FilesIn("images"))
    {
        const EmbeddedThumbnail embedded = ThumbnailOfFixture(name);
        CImiPtr<CImiThumbnail> thumbnail = ThumbnailFor(embedded.extension);
        // Files without a thumbnail are passed over quietly; the counts after the loop make sure
        // that enough were really tested.
        if (!thumbnail || embedded.bytes.empty())
            continue;
        SCOPED_TRACE(name);
        ASSERT_NE(thumbnail->Decode(embedded.bytes.data(), static_cast<u32>(embedded.bytes.size())), 0u);
        ASSERT_TRUE(thumbnail->IsValid());
        const u32 width = thumbnail->GetWidth();
        const u32 height = thumbnail->GetHeight();

        // The 7 is a marker: an Encode that returns 0 must leave the vector exactly like this.
        std::vector<BYTE> encoded{7};
        if (thumbnail->IsA(&CImiThumbnailCompressed::ClassInfo))
        {
            ++compressed;
            ASSERT_EQ(thumbnail->Encode(encoded), 1u);
            EXPECT_EQ(FirstLuminanceQuantiser(encoded), 16) << "quality 50";
            CImiThumbnailCompressed again;
            // Decoding the encoder's own output shows that it is a readable JPEG of the same size.
            ASSERT_EQ(again.Decode(encoded.data(), static_cast<u32>(encoded.size())), 1u);
            EXPECT_EQ(again.GetWidth(), width);
            EXPECT_EQ(again.GetHeight(), height);
        }
        else
        {
            ++uncompressed;
            EXPECT_EQ(thumbnail->Encode(encoded), 0u);
            EXPECT_EQ(encoded, std::vector<BYTE>{7});
        }

        u32 fitWidth = 0;
        u32 fitHeight = 0;
        ASSERT_TRUE(FitThumbnailSize(width, height, IMI_THUMBNAIL_BOX, &fitWidth, &fitHeight));
        CImiThumbnailCompressed fitted;
        ASSERT_EQ(fitted.CreateFrom(*thumbnail, fitWidth, fitHeight), 1u);
        // The longer side fills the box exactly, so a small thumbnail is scaled up too: 96 x 72
        // becomes 160 x 120.
        EXPECT_EQ(std::max(fitted.GetWidth(), fitted.GetHeight()), IMI_THUMBNAIL_BOX);
        // The shorter side is a whole number of pixels, so the aspect can only be kept
        // approximately.
        EXPECT_NEAR(static_cast<double>(fitted.GetWidth()) / fitted.GetHeight(), static_cast<double>(width) / height,
                    0.02);
        EXPECT_EQ(thumbnail->GetWidth(), width) << "the source is unchanged";
        std::vector<BYTE> fittedJpeg;
        EXPECT_EQ(fitted.Encode(fittedJpeg), 1u);
    }
    EXPECT_GE(compressed, 10);
    EXPECT_GE(uncompressed, 1);
}

TEST(CImiThumbnail, TheTiffThumbnailDecodesButIsNeverEncoded)
{
    const EmbeddedThumbnail embedded = ThumbnailOfFixture("exiv2-kodak-dc210.jpg");
    ASSERT_EQ(embedded.extension, ".tif");
    CImiThumbnailUncompressed thumbnail;
    ASSERT_EQ(thumbnail.Decode(embedded.bytes.data(), static_cast<u32>(embedded.bytes.size())), 1u);
    EXPECT_EQ(thumbnail.GetWidth(), 96u);
    EXPECT_EQ(thumbnail.GetHeight(), 72u);
    std::vector<BYTE> out{1, 2};
    EXPECT_EQ(thumbnail.Encode(out), 0u);
    EXPECT_EQ(out, (std::vector<BYTE>{1, 2}));
}

TEST(CImiThumbnail, TheWrongKindFailsToDecode)
{
    const EmbeddedThumbnail jpeg = ThumbnailOfFixture("exiv2-nikon-e950.jpg");
    const EmbeddedThumbnail tiff = ThumbnailOfFixture("exiv2-kodak-dc210.jpg");
    ASSERT_EQ(jpeg.extension, ".jpg");
    ASSERT_EQ(tiff.extension, ".tif");
    CImiThumbnailUncompressed uncompressed;
    // Each kind gets the other's bytes. Nothing was decoded before, so after the failure both must
    // still count as holding no picture.
    EXPECT_EQ(uncompressed.Decode(jpeg.bytes.data(), static_cast<u32>(jpeg.bytes.size())), 0u);
    CImiThumbnailCompressed compressed;
    EXPECT_EQ(compressed.Decode(tiff.bytes.data(), static_cast<u32>(tiff.bytes.size())), 0u);
    EXPECT_FALSE(uncompressed.IsValid());
    EXPECT_FALSE(compressed.IsValid());
}

TEST(CImiThumbnail, AnEmptyThumbnailDoesNotEncode)
{
    // Neither Decode nor CreateFrom has run, so there is no picture to encode and the marker 5
    // must survive.
    CImiThumbnailCompressed thumbnail;
    std::vector<BYTE> out{5};
    EXPECT_EQ(thumbnail.Encode(out), 0u);
    EXPECT_EQ(out, std::vector<BYTE>{5});
}

TEST(CImiThumbnail, AFailedDecodeKeepsThePicture)
{
    CImiThumbnailCompressed thumbnail;
    ASSERT_EQ(thumbnail.CreateFrom(GradientPicture(20, 10), 8, 4), 1u);
    // Begins like a JPEG, with the start marker and a table marker, and breaks off inside the
    // segment length. The decoder therefore gets past the signature before it fails, and the 8 x 4
    // picture must still be there.
    const BYTE broken[] = {0xFF, 0xD8, 0xFF, 0xDB, 0x00};
    EXPECT_EQ(thumbnail.Decode(broken, sizeof broken), 0u);
    EXPECT_EQ(thumbnail.GetWidth(), 8u);
    EXPECT_EQ(thumbnail.GetHeight(), 4u);
}

TEST(CImiThumbnail, CreateFromResamplesAndLeavesTheSource)
{
    const CPicture source = GradientPicture(1600, 1200);
    CImiThumbnailCompressed thumbnail;
    ASSERT_EQ(thumbnail.CreateFrom(source, 160, 120), 1u);
    EXPECT_EQ(thumbnail.GetWidth(), 160u);
    EXPECT_EQ(thumbnail.GetHeight(), 120u);
    EXPECT_EQ(source.GetWidth(), 1600u);
    EXPECT_EQ(source.GetHeight(), 1200u);
    // A side of 0 is refused before the 160 x 120 picture is given up.
    EXPECT_EQ(thumbnail.CreateFrom(source, 0, 120), 0u);
    EXPECT_EQ(thumbnail.GetWidth(), 160u) << "a failed resample keeps the picture";
}

TEST(FitThumbnailSize, KeepsTheAspectAndNeverASideOfZero)
{
    struct Case
    {
        u32 width;
        u32 height;
        u32 fitWidth;
        u32 fitHeight;
    };
    // The longer side becomes 160 and the other is scaled with it: 161 x 160 gives 160 * 160 /
    // 161, about 159.006, hence 159. For 1000 x 2 the short side would be 0.32, which is raised to
    // 1 so that no side vanishes. Small pictures grow, as 1 x 1 shows.
    constexpr Case kCases[] = {
        {1600, 1200, 160, 120}, {1200, 1600, 120, 160}, {4000, 3000, 160, 120}, {3000, 4000, 120, 160},
        {500, 500, 160, 160},   {1, 1, 160, 160},       {1000, 2, 160, 1},      {2, 1000, 1, 160},
        {100000, 1, 160, 1},    {161, 160, 160, 159},   {160, 80, 160, 80},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        u32 w = 0;
        u32 h = 0;
        ASSERT_TRUE(FitThumbnailSize(c.width, c.height, IMI_THUMBNAIL_BOX, &w, &h));
        EXPECT_EQ(w, c.fitWidth);
        EXPECT_EQ(h, c.fitHeight);
    }
    // Markers again: a source with a side of 0 is refused, and the width passed in must not be
    // overwritten.
    u32 w = 9;
    u32 h = 9;
    EXPECT_FALSE(FitThumbnailSize(0, 10, IMI_THUMBNAIL_BOX, &w, &h));
    EXPECT_FALSE(FitThumbnailSize(10, 0, IMI_THUMBNAIL_BOX, &w, &h));
    EXPECT_EQ(w, 9u);
}

TEST(CImiThumbnail, AVeryWidePictureGivesAThumbnailOneRowHigh)
{
    const CPicture wide = GradientPicture(1000, 2);
    u32 w = 0;
    u32 h = 0;
    ASSERT_TRUE(FitThumbnailSize(wide.GetWidth(), wide.GetHeight(), IMI_THUMBNAIL_BOX, &w, &h));
    CImiThumbnailCompressed thumbnail;
    // Takes the fitted 160 x 1 through a real resample and encode, since a single row is the
    // smallest height the fit can give.
    ASSERT_EQ(thumbnail.CreateFrom(wide, w, h), 1u);
    EXPECT_EQ(thumbnail.GetWidth(), 160u);
    EXPECT_EQ(thumbnail.GetHeight(), 1u);
    std::vector<BYTE> jpeg;
    EXPECT_EQ(thumbnail.Encode(jpeg), 1u);
}

TEST(CImiThumbnail, ClassRecordsNameTheKinds)
{
    CImiPtr<CImiThumbnail> compressed(new CImiThumbnailCompressed);
    CImiPtr<CImiThumbnail> uncompressed(new CImiThumbnailUncompressed);
    EXPECT_STREQ(compressed->GetClassId()->GetName(), "IMILib::CImiThumbnailCompressed");
    EXPECT_STREQ(uncompressed->GetClassId()->GetName(), "IMILib::CImiThumbnailUncompressed");
    EXPECT_STREQ(CImiThumbnail::ClassInfo.GetName(), "IMILib::CImiThumbnail");
    EXPECT_EQ(CImiThumbnail::ClassInfo.GetBase(), &CImiRefCounted::ClassInfo);
    EXPECT_EQ(CImiThumbnailCompressed::ClassInfo.GetBase(), &CImiThumbnail::ClassInfo);
    // IsKindOf also accepts a base class, while IsA is checked here against the object's own class
    // and its sibling.
    EXPECT_TRUE(compressed->IsKindOf(&CImiThumbnail::ClassInfo));
    EXPECT_TRUE(compressed->IsA(&CImiThumbnailCompressed::ClassInfo));
    EXPECT_FALSE(compressed->IsA(&CImiThumbnailUncompressed::ClassInfo));
    // Copying the pointer shares the object, which raises its count from 1 to 2.
    CImiPtr<CImiThumbnail> shared = compressed;
    EXPECT_EQ(compressed->GetRefCount(), 2u);
}

TEST(ImagingOfBadFiles, EveryBadFileEndsWithAResult)
{
    // Each file is mapped as the image object maps it and handed to every decoder
    // and thumbnail kind; its EXIF thumbnail, where Exiv2 finds one, too.
    const std::vector<std::string> names = FilesIn("bad");
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        CImiMemFileIo file((std::string(VELLUMAR_FIXTURES) + "/bad/" + name).c_str());
        const HRESULT hr = file.Open(IMI_IO_READ);
        if (FAILED(hr))
            continue;  // a result code is the outcome
        // The bytes belong to file, so it has to stay open until the last decoder of this round is
        // done.
        const BYTE* data = file.GetBuffer();
        const u32 size = file.GetSize();
        // Every format is tried on every file, whatever the file is, so each decoder also meets
        // data meant for another.
        for (u32 format : {PICTURE_FORMAT_ANY, PICTURE_FORMAT_BMP, PICTURE_FORMAT_JPEG, PICTURE_FORMAT_TIFF})
        {
            CPicture picture;
            // A refusal is fine here; only a decode that reports success has to leave a valid
            // picture.
            if (picture.Decode(data, size, format))
            {
                EXPECT_TRUE(picture.IsValid());
            }
        }
        CImiThumbnailCompressed compressed;
        CImiThumbnailUncompressed uncompressed;
        // The results are ignored on purpose: success and failure are both acceptable, as long as
        // the call returns.
        compressed.Decode(data, size);
        uncompressed.Decode(data, size);

        const EmbeddedThumbnail embedded = ThumbnailOf(data, size);
        if (CImiPtr<CImiThumbnail> thumbnail = ThumbnailFor(embedded.extension))
        {
            if (thumbnail->Decode(embedded.bytes.data(), static_cast<u32>(embedded.bytes.size())))
            {
                std::vector<BYTE> out;
                thumbnail->Encode(out);
            }
        }
    }
}

TEST(ImagingOfBadFiles, HostileThumbnailBytesEndWithAResult)
{
    // Truncations of the embedded JPEG and TIFF thumbnails, as a damaged file gives them.
    for (const char* name : {"exiv2-nikon-e950.jpg", "exiv2-kodak-dc210.jpg"})
    {
        SCOPED_TRACE(name);
        const EmbeddedThumbnail embedded = ThumbnailOfFixture(name);
        ASSERT_FALSE(embedded.bytes.empty());
        // Limits the work to about 300 lengths per thumbnail: 5,000 bytes give a step of 17 and
        // the lengths 1, 18, 35 and so on. The added 1 keeps the step from being 0 below 300
        // bytes, which would make the loop endless.
        const size_t step = embedded.bytes.size() / 300 + 1;
        for (size_t length = 1; length < embedded.bytes.size(); length += step)
        {
            // A new object for each length, so IsValid speaks of this decode and not of a picture
            // kept from an earlier one.
            CImiPtr<CImiThumbnail> thumbnail = ThumbnailFor(embedded.extension);
            // Cut-off data may still decode, so success is allowed and only has to leave a valid
            // thumbnail.
            if (thumbnail->Decode(embedded.bytes.data(), static_cast<u32>(length)))
            {
                EXPECT_TRUE(thumbnail->IsValid());
            }
        }
    }
}
