/*
 * Pins down which editor kind ChooseTagEditor picks for a node of the tag library, by resolving a
 * table of paths to ids and the ids to nodes. A subgroup and a null node get no editor, and
 * neither do some real tags.
 */
#include "EditBufferFixture.h"
#include "TagEditorChoice.h"

TEST_F(EditBufferTest, EachTagGetsTheEditorOfItsNodeAndType)
{
    struct Case
    {
        const char* path;
        ETagEditorKind kind;
    };
    const Case cases[] = {
        {"/Exif/Photo/ExposureProgram", ETagEditorKind::Enum},
        {"/Exif/Gps/LatitudeRef", ETagEditorKind::Enum},
        {"/Exif/Photo/ISOSpeedRatings", ETagEditorKind::Integer},
        {"/Exif/Image/ImageWidth", ETagEditorKind::Integer},
        {"/Exif/Image/Artist", ETagEditorKind::String},
        {"/Exif/Photo/UserComment", ETagEditorKind::String},
        {"/Iptc/Application/Caption", ETagEditorKind::String},
        {"/Exif/Photo/FNumber", ETagEditorKind::Rational},
        {"/Exif/Photo/ExposureBias", ETagEditorKind::Rational},
        {"/Iptc/Application/DateCreated", ETagEditorKind::None},
        {"/Iptc/Application/TimeCreated", ETagEditorKind::None},
        {"/File/Main/FileSize", ETagEditorKind::None},
        {"/Exif/Image", ETagEditorKind::None},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const u32 id = IdOf(c.path);
        // A zero id stops the test, because the rows that expect None could otherwise pass on a
        // path without a node.
        ASSERT_NE(id, 0u);
        EXPECT_EQ(ChooseTagEditor(Library().TagNodeById(id)), c.kind);
    }
    EXPECT_EQ(ChooseTagEditor(nullptr), ETagEditorKind::None);
}
