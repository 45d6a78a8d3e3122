#include "ExifGroupMap.h"
#include "ImageFixture.h"
#include "ImiVarExiv2.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Calls visit with every EXIF datum of every fixture that both Exiv2 and the
// library read, beside the library's metadata of that file.
void ForEachExifDatum(CImiLibrary& library,
                      const std::function<void(const Exiv2::Exifdatum&, CImiMetadata&)>& visit)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        const std::string path = FixturePath("images", name);
        Exiv2::Image::AutoPtr exiv2;
        try
        {
            exiv2 = Exiv2Read(path);
        }
        catch (const Exiv2::AnyError&)
        {
            continue;
        }
        CImiPtr<CImiImage> image;
        library.OpenImage(image, path.c_str());
        if (!image || FAILED(image->ReadMetadata()))
            continue;
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        for (const Exiv2::Exifdatum& datum : exiv2->exifData())
        {
            SCOPED_TRACE(datum.key());
            visit(datum, *metadata);
        }
    }
}

} // namespace

// A file may store a tag in another type than the catalogue gives it; the value
// is then read in the file's own type, so it neither vanishes nor changes.
TEST_F(ImageTest, TagsStoredInAnotherTypeKeepTheFilesType)
{
    int checked = 0;
    ForEachExifDatum(Library(), [&](const Exiv2::Exifdatum& datum, CImiMetadata& metadata) {
        const u32 id = MakeTagId(IMI_GROUP_EXIF, 1, datum.tag());
        CImiType fileType;
        if (datum.groupName() != "Image" || datum.count() != 1 || !TypeFromExiv2(datum.typeId(), &fileType) ||
            (fileType.GetCode() != IMI_TYPE_USHORT && fileType.GetCode() != IMI_TYPE_ULONG) ||
            Library().TagType(id) == 0 || Library().TagType(id) == fileType.GetCode())
            return;
        CImiPtr<CImiVar> value;
        metadata.GetValue(value, id);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetType().GetCode(), fileType.GetCode());
        u32 number = 0;
        ASSERT_TRUE(value->GetULong(&number, 0));
        EXPECT_EQ(static_cast<long>(number), datum.toLong());
        ++checked;
    });
    EXPECT_GT(checked, 0) << "no fixture holds an Image tag in another integer type";
}

// Signed shorts and bytes have no value class of their own: a tag the catalogue
// knows with elements of the same size is read in its type, bytes as they are.
TEST_F(ImageTest, SignedIntegersWithoutAClassKeepTheirBytes)
{
    int checked = 0;
    ForEachExifDatum(Library(), [&](const Exiv2::Exifdatum& datum, CImiMetadata& metadata) {
        if (datum.typeId() != Exiv2::signedShort && datum.typeId() != Exiv2::signedByte)
            return;
        const u32 subgroup = ExifSubgroupOfGroupName(datum.groupName());
        const u32 id = MakeTagId(IMI_GROUP_EXIF, subgroup, datum.tag());
        const size_t elementSize = datum.typeId() == Exiv2::signedShort ? 2 : 1;
        if (subgroup == 0 || GetTypeSize(static_cast<u16>(Library().TagType(id))) != elementSize)
            return;
        CImiPtr<CImiVar> value;
        metadata.GetValue(value, id);
        ASSERT_TRUE(value);
        std::vector<BYTE> expected(static_cast<size_t>(datum.size()));
        datum.copy(expected.data(), Exiv2::littleEndian);
        std::vector<BYTE> actual(static_cast<size_t>(value->GetRawSize()));
        ASSERT_TRUE(value->WriteRaw(actual.data(), static_cast<i32>(actual.size()), IMI_LITTLE_ENDIAN));
        EXPECT_EQ(actual, expected);
        ++checked;
    });
    EXPECT_GT(checked, 0) << "no fixture holds a catalogued signed short or byte";
}

TEST_F(ImageTest, WritingOverItsOwnOpenFileIsRefused)
{
    const std::string path = CopyOfImage("exiv2-canon-eos-300d.jpg");
    const std::string before = ReadWholeFile(path);
    CImiPtr<CImiImage> image = OpenAndRead(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->WriteMetadata(path.c_str()), E_INVALIDARG);
    image->Close();
    EXPECT_EQ(ReadWholeFile(path), before);
}
