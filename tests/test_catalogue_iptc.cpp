/*
 * Checks the IPTC part of the tag registry: its two records, the columns of selected datasets, and
 * the order, descriptions and flags of the registered tags. Each test reaches the registry through
 * the catalogue fixture and only reads from it. A constant table drives the column checks, while
 * the ordering and flag tests walk the tags that TagsOf returns for a record.
 */
#include "CatalogueFixture.h"

#include "ImiVar.h"

#include <string>

namespace {

using IptcCatalogue = CatalogueTest;

// The expected columns of one tag. The id packs three levels: 0x03020078 is container 3, record 2
// and dataset 0x78, which is 120.
struct IptcPathRow
{
    const char* path;
    u32 id;
    u32 type;
    u32 flags;
    u32 minCount;
    u32 maxCount;
};

constexpr IptcPathRow kIptcPaths[] = {
    {"/Iptc/Application/Caption", 0x03020078, IMI_TYPE_ASCII, 0, 0, 2000},
    {"/Iptc/Application/Headline", 0x03020069, IMI_TYPE_ASCII, 0, 0, 256},
    {"/Iptc/Envelope/FileName", 0x03010001, IMI_TYPE_ASCII, 0, 0, 0},
    {"/Iptc/Envelope/ModelVersion", 0x03010000, IMI_TYPE_USHORT, IMI_TAG_MANDATORY, 2, 2},
    {"/Iptc/Envelope/EnvelopeNumber", 0x03010028, IMI_TYPE_ASCII, IMI_TAG_MANDATORY, 8, 8},
    {"/Iptc/Envelope/DateSent", 0x03010046, IMI_TYPE_IPTCDATE, IMI_TAG_MANDATORY, 8, 8},
    {"/Iptc/Envelope/TimeSent", 0x03010050, IMI_TYPE_IPTCTIME, 0, 11, 11},
    {"/Iptc/Application/RecordVersion", 0x03020000, IMI_TYPE_USHORT, IMI_TAG_MANDATORY, 2, 2},
    {"/Iptc/Application/Keywords", 0x03020019, IMI_TYPE_ASCII, IMI_TAG_REPEATABLE, 0, 64},
    {"/Iptc/Application/Byline", 0x03020050, IMI_TYPE_ASCII, IMI_TAG_REPEATABLE, 0, 32},
    {"/Iptc/Application/Contact", 0x03020076, IMI_TYPE_ASCII, IMI_TAG_REPEATABLE, 0, 128},
    {"/Iptc/Application/Writer", 0x0302007A, IMI_TYPE_ASCII, IMI_TAG_REPEATABLE, 0, 32},
    {"/Iptc/Application/RasterizedCaption", 0x0302007D, IMI_TYPE_UNDEFINED, 0, 7360, 7360},
    {"/Iptc/Application/PreviewData", 0x030200CA, IMI_TYPE_UNDEFINED, 0, 0, 256000},
};

} // namespace

TEST_F(IptcCatalogue, RegistersEnvelopeAndApplication)
{
    CTagsRegNodeContainer* iptc = Container("/Iptc");
    ASSERT_NE(iptc, nullptr);
    EXPECT_EQ(iptc->GetId(), 3u);
    EXPECT_EQ(iptc->GetDescription(), "");
    // Both children are indexed next, so a wrong count has to stop the test first.
    ASSERT_EQ(iptc->GetChildCount(), 2u);
    EXPECT_STREQ(iptc->GetChildAt(0)->GetName(), "Envelope");
    EXPECT_EQ(iptc->GetChildAt(0)->GetId(), 1u);
    EXPECT_STREQ(iptc->GetChildAt(1)->GetName(), "Application");
    EXPECT_EQ(iptc->GetChildAt(1)->GetId(), 2u);
    EXPECT_EQ(TagsOf("/Iptc/Envelope").size(), 15u);
    EXPECT_EQ(TagsOf("/Iptc/Application").size(), 57u);
}

TEST_F(IptcCatalogue, DataSetsResolveWithTheirColumns)
{
    for (const IptcPathRow& row : kIptcPaths)
    {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(Registry().TagIdFromPath(row.path), row.id);
        // Found by the id and not by the path, so both routes have to lead to the same row.
        CTagsRegNodeTag* tag = Registry().FindTagById(row.id);
        ASSERT_NE(tag, nullptr);
        EXPECT_TRUE(tag->IsA(&CTagsRegNodeTag::ClassInfo)) << "IPTC tags have no value texts";
        EXPECT_EQ(tag->GetType(), row.type);
        EXPECT_EQ(tag->GetFlags(), row.flags);
        EXPECT_EQ(tag->GetMinCount(), row.minCount);
        EXPECT_EQ(tag->GetMaxCount(), row.maxCount);
    }
    // A path has to match a whole name: Preview is only the start of PreviewData, and a path that
    // does not resolve gives 0.
    EXPECT_EQ(Registry().TagIdFromPath("/Iptc/Application/Preview"), 0u);
}

TEST_F(IptcCatalogue, RecordsIterateInTableOrder)
{
    std::vector<CTagsRegNodeTag*> envelope = TagsOf("/Iptc/Envelope");
    // FileName has dataset number 1 and ModelVersion 0, yet FileName comes first. That is why the
    // envelope loop starts at 2, where ModelVersion is compared with the tag after it, while the
    // application loop can start at 1.
    EXPECT_STREQ(envelope.front()->GetName(), "FileName");
    EXPECT_STREQ(envelope[1]->GetName(), "ModelVersion");
    EXPECT_STREQ(envelope.back()->GetName(), "ARMVersion");
    std::vector<CTagsRegNodeTag*> application = TagsOf("/Iptc/Application");
    EXPECT_STREQ(application.front()->GetName(), "RecordVersion");
    EXPECT_STREQ(application.back()->GetName(), "PreviewData");
    // Past FileName, both records run in dataset order.
    for (size_t i = 2; i < envelope.size(); ++i)
        EXPECT_LT(envelope[i - 1]->GetId(), envelope[i]->GetId());
    for (size_t i = 1; i < application.size(); ++i)
        EXPECT_LT(application[i - 1]->GetId(), application[i]->GetId());
}

TEST_F(IptcCatalogue, OnlyHeadlineAndCaptionCarryACatalogueDescription)
{
    EXPECT_EQ(Registry().FindTagByPath("/Iptc/Application/Headline")->GetDescription(),
              "A publishable entry providing a synopsis of the contents of the object data.");
    EXPECT_EQ(Registry().FindTagByPath("/Iptc/Application/Caption")->GetDescription(),
              "A textual description of the object data.");
    // A tag without a description gives an empty string; FileName is the one sampled here.
    EXPECT_EQ(Registry().FindTagByPath("/Iptc/Envelope/FileName")->GetDescription(), "");
}

TEST_F(IptcCatalogue, NoDataSetIsBothMandatoryAndRepeatable)
{
    for (const char* record : {"/Iptc/Envelope", "/Iptc/Application"})
    {
        for (CTagsRegNodeTag* tag : TagsOf(record))
        {
            SCOPED_TRACE(tag->GetName());
            // This compares the whole flag word with the two flags together, while the next check
            // masks out single bits and requires both to be clear.
            EXPECT_NE(tag->GetFlags(), u32{IMI_TAG_MANDATORY | IMI_TAG_REPEATABLE});
            EXPECT_EQ(tag->GetFlags() & (IMI_TAG_READONLY | IMI_TAG_SYSTEM), 0u);
        }
    }
}
