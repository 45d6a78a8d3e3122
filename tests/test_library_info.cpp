/*
 * Checks what the library object answers for a tag id: its name, title, description, type, flags
 * and the text of a null value. Ids in the registry answer from their nodes, Exif ids outside it
 * fall back on Exiv2, and an id that neither knows gets a text built from its digits. The tests
 * make their own library on the stack, and constructing it also sets the shared instance that the
 * registry accessors return.
 */
#include "ImiLibrary.h"

#include <gtest/gtest.h>

namespace {

// Calls one text getter through a member pointer and returns the result as a comparable string.
// The output starts as "unchanged", so a getter that writes nothing is caught even where the
// expected text is empty.
std::string Text(void (CImiLibrary::*get)(CString&, u32) const, const CImiLibrary& library, u32 id)
{
    CString out("unchanged");
    (library.*get)(out, id);
    return out.Str();
}

} // namespace

TEST(CImiLibrary, IsTheRegistryAndBuildsTheCatalogue)
{
    CImiLibrary library;
    EXPECT_EQ(CImiLibrary::GetInstance(), &library);
    EXPECT_EQ(CTagsRegistryServer::GetInstance(), &library);
    EXPECT_EQ(library.GetCurrentGroup(), library.GetRoot());
    // The id packs the group in the top byte, the subgroup in the next and the tag in the low 16
    // bits: 01, 01, 0001.
    EXPECT_EQ(library.TagIdFromPath("/File/Main/FilePath"), 0x01010001u);
}

TEST(CImiLibrary, RegistryTagsAnswerFromTheirNodes)
{
    CImiLibrary library;
    EXPECT_EQ(Text(&CImiLibrary::TagName, library, 0x01010005), "FileSize");
    EXPECT_EQ(Text(&CImiLibrary::TagTitle, library, 0x01010005), "FileSize");  // untitled: its name
    EXPECT_EQ(Text(&CImiLibrary::TagDescription, library, 0x01010005), "");
    EXPECT_EQ(library.TagType(0x01010005), 4u);
    EXPECT_EQ(library.TagFlags(0x01010005), 4u);
    EXPECT_TRUE(library.IsKnownTag(0x01010005));
    // Shorter ids address the inner nodes: 1 is the group File and 0x0101 its subgroup Main. These
    // have no type or flags and read as 0.
    EXPECT_EQ(Text(&CImiLibrary::TagName, library, 0x0101), "Main");
    EXPECT_EQ(Text(&CImiLibrary::TagDescription, library, 1), "File");
    EXPECT_EQ(library.TagType(0x0101), 0u);
    EXPECT_EQ(library.TagFlags(0x0101), 0u);
}

TEST(CImiLibrary, UnknownIdsGetTheFallbackTexts)
{
    CImiLibrary library;
    const u32 xmp = 0x04630001;  // a schema the registry does not have
    EXPECT_EQ(Text(&CImiLibrary::TagTitle, library, xmp), "XMP_UNKOWN_TAG");
    EXPECT_EQ(Text(&CImiLibrary::TagName, library, xmp), "Unknown tag [04630001]");
    EXPECT_TRUE(library.IsKnownTag(xmp));

    const u32 group5 = 0x05010abc;
    EXPECT_EQ(Text(&CImiLibrary::TagName, library, group5), "Unknown tag [05010abc]");
    EXPECT_EQ(Text(&CImiLibrary::TagTitle, library, group5), "Unknown tag [05010abc]");
    EXPECT_EQ(Text(&CImiLibrary::TagDescription, library, group5), "");
    EXPECT_FALSE(library.IsKnownTag(group5));
    EXPECT_EQ(library.TagType(group5), 0u);

    // For this group the fallback name is the low 16 bits alone, in four hex digits, and not the
    // whole id.
    const u32 iptcUnknown = 0x030200C7;
    EXPECT_EQ(Text(&CImiLibrary::TagName, library, iptcUnknown), "0x00c7");
    EXPECT_FALSE(library.IsKnownTag(iptcUnknown));

    const u32 exifSubgroupUnknownToExiv2 = 0x02FE0001;
    EXPECT_EQ(Text(&CImiLibrary::TagName, library, exifSubgroupUnknownToExiv2), "Unknown tag [02fe0001]");
    EXPECT_FALSE(library.IsKnownTag(exifSubgroupUnknownToExiv2));
}

TEST(CImiLibrary, ExifTagsOutsideTheRegistryComeFromExiv2)
{
    CImiLibrary library;
    const u32 mpfVersion = 0x0234B000;  // Exiv2's MpfInfo group, which the catalogue lacks
    EXPECT_TRUE(library.IsKnownTag(mpfVersion));
    // The wording belongs to Exiv2, so the checks ask only for some text that is not the library's
    // own fallback.
    const std::string name = Text(&CImiLibrary::TagName, library, mpfVersion);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find("Unknown tag"), std::string::npos);
    EXPECT_FALSE(Text(&CImiLibrary::TagDescription, library, mpfVersion).empty());
}

TEST(CImiLibrary, NullValueDisplaysUndefined)
{
    CImiLibrary library;
    // A File tag, an Exif tag and id 0 must give the same text, so a null value needs no usable
    // id.
    for (u32 id : {0x01010005u, 0x0201010Fu, 0u})
    {
        CString out;
        library.ValueToText(out, id, nullptr);
        EXPECT_EQ(out, "<undefined>");
    }
}

TEST(CImiLibrary, CatalogueTagsWithoutADescriptionTakeExiv2s)
{
    CImiLibrary library;
    for (const char* path : {"/Exif/Image/Make", "/Exif/Photo/ExposureTime", "/Iptc/Application/Caption",
                             "/Xmp/Dublin Core Schema/Creator"})
    {
        SCOPED_TRACE(path);
        const u32 id = library.TagIdFromPath(path);
        ASSERT_TRUE(IsTagId(id));
        CString description;
        library.TagDescription(description, id);
        EXPECT_GT(description.GetLength(), 5);
    }
    // Exiv2 has nothing to offer for a File tag, so the old "x" must be overwritten with an empty
    // text.
    CString fileDescription("x");
    library.TagDescription(fileDescription, 0x01010001);
    EXPECT_EQ(fileDescription, "");
}
