// Hostile files: every operation on every file of the bad fixtures ends with a
// result code, and the file itself is never changed.
#include "ImageFixture.h"

#include <functional>
#include <libxml/parser.h>

namespace {

using Operation = std::function<HRESULT(CImiImage&)>;

// The name goes into the failure trace, so a failing write can be tied to the operation before it.
struct NamedOperation
{
    const char* name;
    Operation run;
};

// Each runs on a freshly opened and read image and is followed by a write to a target.
const NamedOperation kOperations[] = {
    {"write unchanged", [](CImiImage&) { return S_OK; }},
    {"clear all",
     [](CImiImage& image) {
         // The code is kept before SetMetadata runs, so the operation reports how the clearing
         // itself went.
         const HRESULT hr = image.ClearAllMetadata();
         image.SetMetadata(nullptr);
         return hr;
     }},
    {"clear EXIF",
     [](CImiImage& image) {
         const HRESULT hr = image.ClearExif();
         image.SetMetadata(nullptr);
         return hr;
     }},
    {"clear IPTC",
     [](CImiImage& image) {
         const HRESULT hr = image.ClearIptc();
         image.SetMetadata(nullptr);
         return hr;
     }},
    {"clear XMP",
     [](CImiImage& image) {
         const HRESULT hr = image.ClearXmp();
         image.SetMetadata(nullptr);
         return hr;
     }},
    {"copy EXIF to XMP", [](CImiImage& image) { return image.CopyExifToXmp(); }},
    {"copy XMP to EXIF", [](CImiImage& image) { return image.CopyXmpToExif(); }},
    {"copy IPTC to XMP", [](CImiImage& image) { return image.CopyIptcToXmp(); }},
    {"copy XMP to IPTC", [](CImiImage& image) { return image.CopyXmpToIptc(); }},
};

class BadFiles : public ImageTest
{
};

TEST_F(BadFiles, EveryOperationEndsWithACodeAndLeavesTheFileAsItWas)
{
    const std::vector<std::string> names = FixtureNames("bad");
    // Without this, a missing or empty fixture folder would let the loop pass without checking
    // anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        const std::vector<unsigned char> original = ReadBytes(FixturePath("bad", name));
        const std::string path = CopyOf("bad", name);
        // The operations write here and never to the opened copy, which is what makes the byte
        // comparison at the end meaningful.
        const std::string target = PathOf("target");
        const std::string exported = PathOf("export.xml");

        CImiPtr<CImiImage> probe;
        Library().OpenImage(probe, path.c_str());
        // Refusing to open a file is an accepted result; the checks below are for files that do
        // open.
        if (!probe)
            continue;
        const HRESULT read = probe->ReadMetadata();
        EXPECT_TRUE(read == S_OK || read == E_IMI_READ_FAILED) << std::hex << read;
        // The export must succeed and give well-formed XML even when the read has failed.
        ASSERT_EQ(probe->ExportMetadataXml(exported.c_str()), S_OK);
        // The flags keep the parser off the network and its messages out of the test output. A
        // null result is fine for xmlFreeDoc.
        xmlDoc* doc = xmlReadFile(exported.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
        EXPECT_TRUE(doc) << "the exported document does not parse";
        xmlFreeDoc(doc);
        CImiPtr<CImiMetadata> metadata;
        probe->GetMetadata(&metadata);
        ASSERT_TRUE(metadata);
        EXPECT_EQ(probe->ImportMetadataXml(exported.c_str()), S_OK);
        probe = nullptr;

        for (const NamedOperation& operation : kOperations)
        {
            SCOPED_TRACE(operation.name);
            CImiPtr<CImiImage> image;
            Library().OpenImage(image, path.c_str());
            ASSERT_TRUE(image);
            image->ReadMetadata();
            // The result is ignored because an operation may refuse a damaged file. What counts is
            // that it returns, and the code of the write that follows.
            operation.run(*image);
            const HRESULT written = image->WriteMetadata(target.c_str());
            // An image that could not be read must not be written, whatever the operation did to
            // it. Otherwise the write may succeed or end with one of three known codes.
            if (read == E_IMI_READ_FAILED)
            {
                EXPECT_EQ(written, E_IMI_READ_FAILED);
            }
            else if (FAILED(written))
            {
                EXPECT_TRUE(written == E_IMI_WRITE_FAILED || written == E_IMI_WRITE_NOT_SUPPORTED ||
                            written == E_IMI_WRITE_LOST_DATA)
                    << std::hex << written;
            }
        }
        EXPECT_EQ(ReadBytes(path), original);
    }
}

TEST_F(BadFiles, EpsFileNamedJpegIsRefusedBeforeAnyWrite)
{
    // The content is EPS under a .jpg name, and the refusal shows as a pointer that stays empty
    // after OpenImage.
    CImiPtr<CImiImage> image;
    Library().OpenImage(image, CopyOf("bad", "issue_ghsa_496f_x7cq_cq39_poc.jpg").c_str());
    EXPECT_FALSE(image);
}

} // namespace
