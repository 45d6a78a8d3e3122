/*
 * Checks how OpenExiv2Image turns a byte buffer into an image object, and which of two error codes
 * it gives when it can't. The bytes come from a fixture or are built in the test, and go in with
 * an empty Exiv2ImagePtr that must still be empty after a refusal. IsAcceptedExiv2ImageType and
 * WriteErrorCode are checked by themselves, on plain type numbers and Exiv2 error codes, with no
 * image opened.
 */
#include "Exiv2Image.h"
#include "FixtureFiles.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>

namespace {

HRESULT OpenBytes(const std::vector<unsigned char>& bytes, Exiv2ImagePtr* image)
{
    return OpenExiv2Image(bytes.data(), bytes.size(), image);
}

TEST(OpenExiv2Image, OpensEveryImageFixture)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        // Declared before the image, so the image is destroyed first and its bytes outlive it,
        // whether or not it keeps a copy.
        const std::vector<unsigned char> bytes = ReadBytes(FixturePath("images", name));
        Exiv2ImagePtr image;
        ASSERT_EQ(OpenBytes(bytes, &image), S_OK);
        ASSERT_TRUE(image);
        EXPECT_TRUE(IsAcceptedExiv2ImageType(image->imageType()));
    }
}

TEST(OpenExiv2Image, RefusesFormatsOutsideTheProgramsExtensions)
{
    struct Case
    {
        const char* folder;
        const char* name;
    };
    // An EPS file named .jpg, a WebP file named .exv, an XMP sidecar named .exv.
    const Case cases[] = {
        {"bad", "issue_ghsa_496f_x7cq_cq39_poc.jpg"},
        {"bad", "issue_ghsa_5p8g_9xf3_gfrr_poc.exv"},
        {"bad", "issue_1819_poc.exv"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> bytes = ReadBytes(FixturePath(c.folder, c.name));
        // An empty read would otherwise show up below as E_IMI_NOT_OPEN instead of the expected
        // code and hide that the fixture was the cause.
        ASSERT_FALSE(bytes.empty());
        Exiv2ImagePtr image;
        EXPECT_EQ(OpenBytes(bytes, &image), E_IMI_UNKNOWN_IMAGE);
        EXPECT_FALSE(image);
    }
}

TEST(OpenExiv2Image, UnknownBytesAreNoImage)
{
    const std::string text(256, 'x');
    Exiv2ImagePtr image;
    EXPECT_EQ(OpenBytes(std::vector<unsigned char>(text.begin(), text.end()), &image), E_IMI_UNKNOWN_IMAGE);
    EXPECT_FALSE(image);
}

TEST(OpenExiv2Image, BytesTooShortForExiv2AreAFailureToOpen)
{
    // These 11 bytes give E_IMI_NOT_OPEN, while the 256 bytes of the test before, just as
    // meaningless, give E_IMI_UNKNOWN_IMAGE: the length makes the difference.
    const std::string text = "hello world";
    Exiv2ImagePtr image;
    EXPECT_EQ(OpenBytes(std::vector<unsigned char>(text.begin(), text.end()), &image), E_IMI_NOT_OPEN);
    EXPECT_FALSE(image);
}

TEST(OpenExiv2Image, NoBytesIsAFailureToOpen)
{
    Exiv2ImagePtr image;
    EXPECT_EQ(OpenExiv2Image(nullptr, 0, &image), E_IMI_NOT_OPEN);
    // A real pointer with length 0 must fail like the null one, so the length alone is enough for
    // a refusal.
    const BYTE one = 0xFF;
    EXPECT_EQ(OpenExiv2Image(&one, 0, &image), E_IMI_NOT_OPEN);
    EXPECT_FALSE(image);
}

TEST(IsAcceptedExiv2ImageType, TakesTheProgramsFormatsOnly)
{
    for (const int type : {Exiv2::ImageType::jpeg, Exiv2::ImageType::exv, Exiv2::ImageType::crw,
                           Exiv2::ImageType::tiff, Exiv2::ImageType::mrw, Exiv2::ImageType::png,
                           Exiv2::ImageType::cr2, Exiv2::ImageType::raf, Exiv2::ImageType::orf,
                           Exiv2::ImageType::psd, Exiv2::ImageType::jp2, Exiv2::ImageType::rw2,
                           Exiv2::ImageType::pgf})
        EXPECT_TRUE(IsAcceptedExiv2ImageType(type)) << type;
    for (const int type : {Exiv2::ImageType::none, Exiv2::ImageType::xmp, Exiv2::ImageType::gif,
                           Exiv2::ImageType::tga, Exiv2::ImageType::bmp, Exiv2::ImageType::eps,
                           Exiv2::ImageType::bmff,
                           // webp and the video readers (riff, mkv, qtime, asf): exiv2.hpp leaves their headers out.
                           20, 21, 22, 23, 24})
        EXPECT_FALSE(IsAcceptedExiv2ImageType(type)) << type;
}

TEST(WriteErrorCode, FormatsExiv2CannotWriteAreNotSupported)
{
    // Two Exiv2 codes map to "not supported"; the other two tried here, for corrupted metadata and
    // a general error, count as a failed write.
    EXPECT_EQ(WriteErrorCode(Exiv2::kerWritingImageFormatUnsupported), E_IMI_WRITE_NOT_SUPPORTED);
    EXPECT_EQ(WriteErrorCode(Exiv2::kerInvalidSettingForImage), E_IMI_WRITE_NOT_SUPPORTED);
    EXPECT_EQ(WriteErrorCode(Exiv2::kerCorruptedMetadata), E_IMI_WRITE_FAILED);
    EXPECT_EQ(WriteErrorCode(Exiv2::kerGeneralError), E_IMI_WRITE_FAILED);
}

} // namespace
