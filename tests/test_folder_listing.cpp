/*
 * Checks RecordCamera, which reads the maker and model from an image's metadata, notes them as the
 * table's current camera, and either returns the factor of a known camera or adds a new one with
 * factor 0. The tests build the metadata by hand, so no image file is needed. The library is
 * shared by the whole suite, while each test gets its own empty table.
 */
#include "FolderListing.h"

#include "35mmEquivTable.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"
#include "ImiVarText.h"
#include "ImiVarXmp.h"

#include <gtest/gtest.h>

namespace {

class CameraRecordTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_library = new CImiLibrary(); }
    static void TearDownTestSuite()
    {
        delete s_library;
        s_library = nullptr;
    }

    // A null maker or model leaves that item out altogether, which is not the same as adding an
    // empty text.
    CImiPtr<CImiMetadata> Camera(const char* maker, const char* model) const
    {
        CImiPtr<CImiMetadata> metadata(new CImiMetadata());
        if (maker)
            metadata->AddItem(s_library->TagIdFromPath("/Exif/Image/Make"), new CImiVarAscii(maker, 0));
        if (model)
            metadata->AddItem(s_library->TagIdFromPath("/Exif/Image/Model"), new CImiVarAscii(model, 0));
        return metadata;
    }

    static CImiLibrary* s_library;
    C35mmEquivTable m_table;
};

CImiLibrary* CameraRecordTest::s_library = nullptr;

} // namespace

TEST_F(CameraRecordTest, ANewCameraIsAddedWithoutAFactor)
{
    // No camera has the factor -1, so the check at the end shows that a call returning false
    // leaves the output alone.
    double factor = -1;
    EXPECT_FALSE(RecordCamera(m_table, *Camera("Canon", "EOS 300D"), *s_library, factor));
    EXPECT_FALSE(RecordCamera(m_table, *Camera("NIKON", "D70"), *s_library, factor));
    // The maker differs from the row before only in case and still makes a row of its own, which
    // gives three rows in all.
    EXPECT_FALSE(RecordCamera(m_table, *Camera("nikon", "D70"), *s_library, factor));
    ASSERT_EQ(m_table.GetCount(), 3);
    EXPECT_EQ(m_table[0].maker, "Canon");
    EXPECT_EQ(m_table[0].model, "EOS 300D");
    EXPECT_EQ(m_table[0].factor, 0.0);
    EXPECT_EQ(m_table.currentMaker, "nikon");
    EXPECT_EQ(m_table.currentModel, "D70");
    EXPECT_EQ(factor, -1);
}

TEST_F(CameraRecordTest, AKnownCameraGivesItsFactor)
{
    m_table.Add("Canon", "EOS 300D", 1.6);
    double factor = 0;
    EXPECT_TRUE(RecordCamera(m_table, *Camera("Canon", "EOS 300D"), *s_library, factor));
    EXPECT_DOUBLE_EQ(factor, 1.6);
    EXPECT_EQ(m_table.GetCount(), 1);
}

TEST_F(CameraRecordTest, AFileWithoutBothTextsAddsNothing)
{
    // A text left from an earlier file must not survive. Both current texts are set anew by each
    // call, and the one the file lacks becomes empty.
    m_table.currentMaker = "old";
    double factor = 0;
    EXPECT_FALSE(RecordCamera(m_table, *Camera("Canon", nullptr), *s_library, factor));
    EXPECT_EQ(m_table.currentMaker, "Canon");
    EXPECT_TRUE(m_table.currentModel.IsEmpty());
    EXPECT_FALSE(RecordCamera(m_table, *Camera(nullptr, "EOS"), *s_library, factor));
    EXPECT_TRUE(m_table.currentMaker.IsEmpty());
    EXPECT_EQ(m_table.currentModel, "EOS");
    EXPECT_EQ(m_table.GetCount(), 0);
}

TEST_F(CameraRecordTest, AMakerOfAnotherValueClassIsNotTaken)
{
    CImiPtr<CImiMetadata> metadata = Camera(nullptr, "EOS");
    // The text is the same "Canon" under the same tag, but held by CImiVarXmpText instead of
    // CImiVarAscii. RecordCamera must treat it as missing, so no row is added.
    CImiPtr<CImiVar> xmp(new CImiVarXmpText());
    xmp->FromString("Canon", 0);
    metadata->AddItem(s_library->TagIdFromPath("/Exif/Image/Make"), xmp);
    double factor = 0;
    EXPECT_FALSE(RecordCamera(m_table, *metadata, *s_library, factor));
    EXPECT_EQ(m_table.GetCount(), 0);
    EXPECT_TRUE(m_table.currentMaker.IsEmpty());
}
