/*
 * Checks how typed text becomes a tag value or is refused, through two entry points:
 * ParseTagTextInto, which works from a value that already exists, and ParseTagText, which needs
 * only the tag. Tags are looked up by path in the fixture's library, and the tables run each text
 * against the tag's type. A refusal has to show in three ways at once: the result tests false, it
 * holds no value, and it carries an error text. One test also pins that the value handed in is a
 * model that is read and not written.
 */
#include "EditBufferFixture.h"
#include "TagTextCheck.h"
#include "TagsRegNode.h"

namespace {

class TagTextCheckTest : public EditBufferTest
{
protected:
    // The lookup result is dereferenced unchecked, so a path used here has to name a tag of the
    // library.
    static const CTagsRegNodeTag& Tag(const char* path) { return *Library().FindTagById(IdOf(path)); }

    // Builds a value from start first, then parses text against it. The start text must itself
    // parse, because the value is dereferenced straight afterwards.
    static CTagTextResult Into(const char* path, const char* start, const char* text)
    {
        CImiPtr<CImiVar> value;
        EXPECT_TRUE(Tag(path).ParseText(value, start)) << path;
        return ParseTagTextInto(Tag(path), *value, text);
    }
};

} // namespace

// The value's own parse, as the single-tag editors run it, under the same refusals.
TEST_F(TagTextCheckTest, TextParsedIntoAValueIsRefusedWhereTheTagCannotHoldIt)
{
    struct Case
    {
        const char* path;
        const char* start;
        const char* text;
        const char* stored;  // null: refused
    };
    const Case cases[] = {
        {"/Exif/Photo/ISOSpeedRatings", "100", "400", "400"},
        {"/Exif/Photo/ISOSpeedRatings", "100", "4oo", nullptr},
        {"/Exif/Photo/ISOSpeedRatings", "100", "1.5", nullptr},
        {"/Exif/Photo/ISOSpeedRatings", "100", "-1", nullptr},
        {"/Exif/Photo/ISOSpeedRatings", "100", "", nullptr},
        {"/Exif/Photo/ExposureTime", "1/60", "1/125", "1/125"},
        {"/Exif/Photo/ExposureTime", "1/60", "1/0", nullptr},
        {"/Exif/Photo/ExposureBias", "-1/3", "-2/3", "-2/3"},
        {"/Exif/Photo/ExposureBias", "-1/3", "x/3", nullptr},
        {"/Exif/Image/Artist", "a", "Jane\x1b", nullptr},
        {"/Exif/Image/Artist", "a", "Jane Roe", "Jane Roe"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " " + c.text);
        const CTagTextResult result = Into(c.path, c.start, c.text);
        if (!c.stored)
        {
            EXPECT_FALSE(result);
            EXPECT_FALSE(result.value);
            EXPECT_FALSE(result.error.IsEmpty());
            continue;
        }
        // Stops the test here on a refusal, since ToText below needs the stored value.
        ASSERT_TRUE(result) << result.error.GetString();
        CString text;
        Tag(c.path).ToText(result.value, text);
        EXPECT_STREQ(text, c.stored);
    }
}

TEST_F(TagTextCheckTest, ARefusedParseLeavesTheGivenValueUnchanged)
{
    CImiPtr<CImiVar> value;
    ASSERT_TRUE(Tag("/Exif/Photo/ExposureTime").ParseText(value, "1/60"));
    EXPECT_FALSE(ParseTagTextInto(Tag("/Exif/Photo/ExposureTime"), *value, "1/0"));
    EXPECT_TRUE(ParseTagTextInto(Tag("/Exif/Photo/ExposureTime"), *value, "1/8"));
    CString text;
    // The given value still reads 1/60 after the accepted 1/8 as well as after the refused 1/0: an
    // accepted parse delivers its outcome in the result, not in the argument.
    value->ToString(text, 0);
    EXPECT_STREQ(text, "1/60");
}

// The edit dialogs' road over the values the command line and the imports
// refuse: each is refused with the dialog's own message, none is stored in a
// wider type.
TEST_F(TagTextCheckTest, ValuesTheTagsTypeCannotHoldAreRefusedWithAMessage)
{
    const struct
    {
        const char* path;
        const char* text;
        // Null where the wording is left open; the message must still not be empty.
        const char* error;
    } cases[] = {
        {"/Exif/Image/Orientation", "99999", nullptr},
        {"/Exif/Image/Orientation", "-5", nullptr},
        {"/Exif/Image/Orientation", "hello", nullptr},
        {"/Exif/Photo/ExposureTime", "1/0", "\"1/0\" is not a number."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " " + c.text);
        const CTagTextResult result = ParseTagText(Tag(c.path), c.text);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.value);
        EXPECT_FALSE(result.error.IsEmpty());
        if (c.error)
        {
            EXPECT_STREQ(result.error, c.error);
        }
    }
}
