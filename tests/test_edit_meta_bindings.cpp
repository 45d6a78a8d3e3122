/*
 * Checks, without opening a window, how metadata values travel to edit controls and back. Page
 * tables list rows, and AddRows turns each row into a binding over a buffer, with the file's value
 * as initial, the working value as current and a modified flag. LoadControl makes a control state
 * from a binding, SaveControl parses a state back into current, and StoreValues writes the changed
 * bindings to the buffer and flags them there. The modified flag has to be set before SaveControl,
 * because the state of an unflagged binding is passed over without being parsed.
 */
#include "EditBufferFixture.h"
#include "EditMetaBindings.h"
#include "EditMetaPageTables.h"
#include "ImiVarDateTime.h"
#include "ImiVarGpsCoord.h"
#include "ImiVarText.h"
#include "TagsRegNode.h"

#include <set>

namespace {

const CEditMetaPageTable* const kPages[] = {&kExifGeneralPage, &kExifGpsPage, &kIptcGeneralPage};

class CEditMetaBindingsTest : public EditBufferTest
{
protected:
    // The bindings of every page over buffer.
    CEditMetaBindings& Bind(const CImiMetadata& buffer)
    {
        for (const CEditMetaPageTable* page : kPages)
            m_bindings.AddRows(page->rows, page->count, buffer);
        return m_bindings;
    }

    // Searches by tag id and returns the first match. An unknown path is recorded as a test
    // failure, and the first binding is returned merely to have something to refer to, so Bind
    // must have run before.
    CEditMetaBinding& Row(const char* path)
    {
        for (size_t i = 0; i < m_bindings.GetCount(); ++i)
            if (m_bindings.GetAt(i).tagId == IdOf(path))
                return m_bindings.GetAt(i);
        ADD_FAILURE() << "no row for " << path;
        return m_bindings.GetAt(0);
    }

    // The user's edit of one control: the binding flagged, then its state taken.
    bool Edit(const char* path, const CEditMetaControlState& state, CString& error)
    {
        CEditMetaBinding& binding = Row(path);
        // Without the flag SaveControl would succeed and leave the value alone, and the test would
        // prove nothing.
        binding.modified = true;
        return m_bindings.SaveControl(binding, state, error);
    }

    // Sets the text and leaves the list entry and the time at their defaults, so it suits rows
    // whose control is a text field.
    static CEditMetaControlState Text(const char* text)
    {
        CEditMetaControlState state;
        state.text = text;
        return state;
    }

    // GoogleTest builds a new fixture for every test, so this starts without rows. Bind appends,
    // and Row takes the first match, so a second Bind in one test would leave Row on the bindings
    // of the first buffer.
    CEditMetaBindings m_bindings{Library()};
};

} // namespace

TEST_F(CEditMetaBindingsTest, EveryRowNamesARegisteredTagOfAFittingKind)
{
    std::set<int> ids;
    for (const CEditMetaPageTable* page : kPages)
    {
        for (size_t i = 0; i < page->count; ++i)
        {
            const CEditMetaBindingRow& row = page->rows[i];
            SCOPED_TRACE(row.tagPath);
            const CTagsRegNodeTag* tag = Library().FindTagById(IdOf(row.tagPath));
            // Has to stop the test at this point, because the tag is dereferenced on the next
            // line.
            ASSERT_NE(tag, nullptr);
            // Comparing two booleans checks both directions: a list control needs an enum tag, and
            // an enum tag needs a list control. The next line ties the browse button to its kind
            // in the same way.
            EXPECT_EQ(tag->IsKindOf(&CTagsRegNodeEnum::ClassInfo), row.kind == EEditExchangeKind::Enum);
            EXPECT_EQ(row.browseId != 0, row.kind == EEditExchangeKind::Browse);
            if (row.kind == EEditExchangeKind::Browse)
            {
                // A value created for the tag shows which type it holds. A browse row must hold a
                // date or a GPS coordinate.
                CImiPtr<CImiVar> value = CreateValue(IdOf(row.tagPath));
                EXPECT_TRUE(value->IsA(&CImiVarExifDateTime::ClassInfo) || value->IsA(&CImiVarExifGpsCoord::ClassInfo));
            }
            // One dialog holds all three pages: no id may repeat across them.
            for (int id : {row.controlId, row.buttonId, row.browseId})
            {
                // Zero means that the row has no such control, so it may occur many times and is
                // left out of the duplicate check.
                if (id != 0)
                {
                    // The second member of insert's result is false when the id was already in the
                    // set.
                    EXPECT_TRUE(ids.insert(id).second) << id;
                }
            }
        }
    }
    // The row counts are fixed here on purpose: a row added to a table or dropped from it has to
    // be changed in this place too.
    EXPECT_EQ(kExifGeneralPage.count, 9u);
    EXPECT_EQ(kExifGpsPage.count, 7u);
    EXPECT_EQ(kIptcGeneralPage.count, 10u);
}

// Every bound value of every fixture goes through its control unchanged: loaded and taken
// back as the user's edit, it equals what the file held.
TEST_F(CEditMetaBindingsTest, EveryFixtureValueRoundTripsThroughItsControl)
{
    for (const std::string& name : FixtureNames("images"))
    {
        SCOPED_TRACE(name);
        CImiMetadata buffer = BufferOfImage(name);
        // Uses bindings of its own for each image, since rows added to the shared m_bindings would
        // pile up from one image to the next.
        CEditMetaBindings bindings(Library());
        for (const CEditMetaPageTable* page : kPages)
            bindings.AddRows(page->rows, page->count, buffer);
        for (size_t i = 0; i < bindings.GetCount(); ++i)
        {
            CEditMetaBinding& binding = bindings.GetAt(i);
            // A tag that the image lacks, or holds in an invalid form, has nothing to compare.
            if (!binding.current || !binding.current->IsValid())
                continue;
            SCOPED_TRACE(binding.row->tagPath);
            const CEditMetaControlState state = bindings.LoadControl(binding);
            // Setting the flag on an unchanged state forces the text through the parser; otherwise
            // the round trip would pass without being tried.
            binding.modified = true;
            CString error;
            const CTagsRegNodeTag* tag = Library().FindTagById(binding.tagId);
            // Some files hold more than the standard allows; re-entered, such a text is refused.
            if (tag->GetType() == IMI_TYPE_ASCII && tag->GetMaxCount() > 0 &&
                static_cast<u32>(state.text.GetLength()) > tag->GetMaxCount())
            {
                EXPECT_FALSE(bindings.SaveControl(binding, state, error));
                continue;
            }
            ASSERT_TRUE(bindings.SaveControl(binding, state, error)) << error.GetString();
            ASSERT_TRUE(binding.current);
            CString before, after;
            tag->ToText(binding.initial, before);
            tag->ToText(binding.current, after);
            if (binding.row->kind == EEditExchangeKind::Enum)
            {
                // Enum values are compared by their number, since the list control carries a code
                // and no text. The other kinds are compared by the text they show.
                u32 a = 0, b = 0;
                ASSERT_TRUE(binding.initial->GetULong(&a, 0) && binding.current->GetULong(&b, 0));
                EXPECT_EQ(a, b);
            }
            else
                EXPECT_STREQ(after, before);
        }
    }
}

TEST_F(CEditMetaBindingsTest, UntouchedControlsStoreNothing)
{
    CImiMetadata buffer = BufferOfImage("exiv2-canon-eos-300d.jpg");
    // The values of an image arrive flagged as modified, so the flags are cleared first; any flag
    // found at the end then comes from StoreValues.
    buffer.SetAllModified(0);
    Bind(buffer);
    for (size_t i = 0; i < m_bindings.GetCount(); ++i)
    {
        CEditMetaBinding& binding = m_bindings.GetAt(i);
        CString error;
        EXPECT_TRUE(m_bindings.SaveControl(binding, m_bindings.LoadControl(binding), error));
    }
    EXPECT_TRUE(m_bindings.StoreValues(buffer));
    EXPECT_EQ(FlaggedCount(buffer), 0);
}

TEST_F(CEditMetaBindingsTest, AnUntouchedFieldThatDoesNotParsePassesAndKeepsItsValue)
{
    CImiMetadata buffer;
    Put(buffer, "/Iptc/Application/ObjectName", "kept");
    Bind(buffer);
    CEditMetaBinding& binding = Row("/Iptc/Application/ObjectName");
    CString error;
    // The control character would be refused in an edited field. This binding was not flagged, so
    // the text is not looked at and "kept" stays.
    EXPECT_TRUE(m_bindings.SaveControl(binding, Text("\x01 control"), error));
    CString text;
    Library().FindTagById(binding.tagId)->ToText(binding.current, text);
    EXPECT_STREQ(text, "kept");
}

TEST_F(CEditMetaBindingsTest, EditedTextIsStoredFlaggedAndNothingElse)
{
    CImiMetadata buffer;
    Put(buffer, "/Exif/Image/Artist", "Old");
    Put(buffer, "/Exif/Image/Make", "Canon");
    // Clears the flags after both Put calls, so that the final count of 1 can come from the Artist
    // edit alone and Make is shown to be untouched.
    buffer.SetAllModified(0);
    Bind(buffer);
    CString error;
    ASSERT_TRUE(Edit("/Exif/Image/Artist", Text("Jane Roe"), error));
    EXPECT_TRUE(m_bindings.StoreValues(buffer));
    EXPECT_STREQ(TextOf(buffer, "/Exif/Image/Artist"), "Jane Roe");
    EXPECT_TRUE(IsFlagged(buffer, "/Exif/Image/Artist"));
    EXPECT_EQ(FlaggedCount(buffer), 1);
}

TEST_F(CEditMetaBindingsTest, ClearedTextStoresTheTagWithoutAValue)
{
    CImiMetadata buffer;
    Put(buffer, "/Exif/Image/Copyright", "(c) someone");
    buffer.SetAllModified(0);
    Bind(buffer);
    CString error;
    ASSERT_TRUE(Edit("/Exif/Image/Copyright", Text(""), error));
    m_bindings.StoreValues(buffer);
    // Looks for the item itself, because reading the value could not tell an item that holds none
    // from a tag missing in the buffer. The item must be there, flagged and empty.
    const CImiMetadata::Position at = buffer.FindItem(IdOf("/Exif/Image/Copyright"));
    ASSERT_TRUE(at);
    EXPECT_TRUE(buffer.GetAt(at).IsModified());
    EXPECT_FALSE(buffer.GetAt(at).GetValue());
}

// A refused text leaves the binding's value as it was and names the reason.
TEST_F(CEditMetaBindingsTest, TextsTheTagCannotHoldAreRefusedWithAMessage)
{
    struct Case
    {
        const char* path;
        std::string text;
        // Just a part of the message is compared, so the wording around it may change freely.
        const char* messagePart;
    };
    // The first two texts are one character over their limits of 64 and 32. The altitudes fail in
    // different ways: trailing letters, a negative number, a zero denominator, and a text without
    // any number, which has its own message.
    const Case cases[] = {
        {"/Iptc/Application/ObjectName", std::string(65, 'x'), "at most 64"},
        {"/Iptc/Application/Credit", std::string(33, 'x'), "at most 32"},
        {"/Exif/Image/Artist", "escape\x1b", "control character"},
        {"/Exif/Image/Artist", "delete\x7f", "control character"},
        {"/Iptc/Application/Headline", "bell\x07", "control character"},
        {"/Exif/Gps/Altitude", "12abc", "not a number"},
        {"/Exif/Gps/Altitude", "-5", "negative"},
        {"/Exif/Gps/Altitude", "5/0", "not a number"},
        {"/Exif/Gps/Altitude", "metres", "not a value"},
    };
    CImiMetadata buffer;
    Put(buffer, "/Exif/Gps/Altitude", "100");
    Bind(buffer);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path + (" " + c.text));
        CEditMetaBinding& binding = Row(c.path);
        // Keeps the pointer and not a copy of the value, so the check at the end of the loop shows
        // that current was not even replaced by an equal object.
        const CImiPtr<CImiVar> before = binding.current;
        CString error;
        EXPECT_FALSE(Edit(c.path, Text(c.text.c_str()), error));
        EXPECT_NE(strstr(error, c.messagePart), nullptr) << error.GetString();
        EXPECT_EQ(binding.current, before);
    }
}

TEST_F(CEditMetaBindingsTest, TextsWithinTheTagsLimitsAreTaken)
{
    struct Case
    {
        const char* path;
        std::string text;
        const char* stored;
    };
    // A null in stored means that the text must come back byte for byte. 64 characters is exactly
    // the limit; tabs and line breaks are accepted although they are control characters. The
    // altitude may be typed with or without its unit, and both show as "12.50 m".
    const Case cases[] = {
        {"/Iptc/Application/ObjectName", std::string(64, 'x'), nullptr},
        {"/Iptc/Application/Caption", "first line\r\nsecond line", nullptr},
        {"/Exif/Image/Description", "tab\there", nullptr},
        {"/Exif/Gps/Altitude", "12.5", "12.50 m"},
        {"/Exif/Gps/Altitude", "12.5 m", "12.50 m"},
        {"/Exif/Image/Artist", "Zo\xC3\xAB", nullptr},
    };
    CImiMetadata buffer;
    Bind(buffer);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path + (" " + c.text));
        CString error;
        ASSERT_TRUE(Edit(c.path, Text(c.text.c_str()), error)) << error.GetString();
        CString text;
        Library().FindTagById(IdOf(c.path))->ToText(Row(c.path).current, text);
        EXPECT_EQ(text.Str(), c.stored ? std::string(c.stored) : c.text);
    }
}

TEST_F(CEditMetaBindingsTest, TheEmptyEntryOfAListStoresNoValueAndAnEntryStoresItsCode)
{
    CImiMetadata buffer;
    Put(buffer, "/Exif/Gps/LatitudeRef", "N");
    buffer.SetAllModified(0);
    Bind(buffer);
    CEditMetaControlState state = m_bindings.LoadControl(Row("/Exif/Gps/LatitudeRef"));
    // For a tag that holds a letter the entry is the character code, so 'N' stands for 78.
    // AltitudeRef further down holds a plain number instead.
    EXPECT_EQ(state.entry, 'N');
    CString error;
    // -1 is the empty entry at the top of the list and leaves the binding without a value.
    state.entry = -1;
    ASSERT_TRUE(Edit("/Exif/Gps/LatitudeRef", state, error));
    EXPECT_FALSE(Row("/Exif/Gps/LatitudeRef").current);
    state.entry = 'S';
    ASSERT_TRUE(Edit("/Exif/Gps/LatitudeRef", state, error));
    state.entry = 1;
    ASSERT_TRUE(Edit("/Exif/Gps/AltitudeRef", state, error));
    // Nothing reaches the buffer before this call, so it sees just the last state of each binding:
    // 'S' and not the empty entry chosen before it.
    m_bindings.StoreValues(buffer);
    EXPECT_STREQ(TextOf(buffer, "/Exif/Gps/LatitudeRef"), "S");
    u32 below = 0;
    CImiPtr<CImiVar> altitudeRef;
    buffer.GetValue(altitudeRef, IdOf("/Exif/Gps/AltitudeRef"));
    ASSERT_TRUE(altitudeRef && altitudeRef->GetULong(&below, 0));
    EXPECT_EQ(below, 1u);
}

TEST_F(CEditMetaBindingsTest, ValueTextListsStartWithTheEmptyEntryAndAreSorted)
{
    const std::vector<CEditMetaEnumEntry> entries = m_bindings.EnumEntries(IdOf("/Exif/Gps/LatitudeRef"));
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0].value, -1);
    EXPECT_TRUE(entries[0].text.IsEmpty());
    // Starts at 2 to compare entries 1 and 2 first; entry 0 is the empty one and stands outside
    // the sorting.
    for (size_t i = 2; i < entries.size(); ++i)
        EXPECT_LE(CompareTextNoCase(entries[i - 1].text, entries[i].text), 0);
    // A tag without a list of values still gets the empty entry.
    EXPECT_EQ(m_bindings.EnumEntries(IdOf("/Exif/Image/Artist")).size(), 1u);
}

TEST_F(CEditMetaBindingsTest, TheTimeStampTakesHoursMinutesAndSecondsOrNoTime)
{
    CImiMetadata buffer;
    Put(buffer, "/Exif/Gps/TimeStamp", "08:15:00");
    Bind(buffer);
    CEditMetaControlState state = m_bindings.LoadControl(Row("/Exif/Gps/TimeStamp"));
    EXPECT_TRUE(state.hasTime);
    EXPECT_EQ(state.hour, 8);
    EXPECT_EQ(state.minute, 15);
    state.hour = 12;
    state.minute = 30;
    state.second = 5;
    CString error;
    ASSERT_TRUE(Edit("/Exif/Gps/TimeStamp", state, error));
    CString text;
    Library().FindTagById(IdOf("/Exif/Gps/TimeStamp"))->ToText(Row("/Exif/Gps/TimeStamp").current, text);
    EXPECT_STREQ(text, "12:30:05");
    // The hour, minute and second still hold 12:30:05, but a state without a time gives no value
    // whatever they say.
    state.hasTime = false;
    ASSERT_TRUE(Edit("/Exif/Gps/TimeStamp", state, error));
    EXPECT_FALSE(Row("/Exif/Gps/TimeStamp").current);
}

TEST_F(CEditMetaBindingsTest, RevertPutsBackTheFilesValueAndClearsTheFlag)
{
    CImiMetadata buffer;
    Put(buffer, "/Exif/Image/Model", "EOS 300D");
    Bind(buffer);
    CString error;
    ASSERT_TRUE(Edit("/Exif/Image/Model", Text("Other"), error));
    CEditMetaBindings::RevertBinding(Row("/Exif/Image/Model"));
    EXPECT_FALSE(Row("/Exif/Image/Model").modified);
    EXPECT_STREQ(m_bindings.LoadControl(Row("/Exif/Image/Model")).text, "EOS 300D");
    // The value put back must be an object of its own with the same content, so that a later
    // change to current cannot reach initial.
    EXPECT_NE(Row("/Exif/Image/Model").current, Row("/Exif/Image/Model").initial);
}

TEST_F(CEditMetaBindingsTest, AnUnknownPathBindsNothingAndItsExchangesSucceed)
{
    // Static because binding.row is a pointer and m_bindings, a fixture member, is destroyed after
    // the test body has ended.
    static const CEditMetaBindingRow row{1, 2, 0, "Nothing", "/Exif/Image/NoSuchTag", EEditExchangeKind::Text};
    CImiMetadata buffer;
    m_bindings.AddRows(&row, 1, buffer);
    CEditMetaBinding& binding = m_bindings.GetAt(0);
    EXPECT_EQ(binding.tagId, 0u);
    // Flagged so that the success below comes from the missing tag and not from the shortcut for
    // untouched bindings.
    binding.modified = true;
    CString error;
    EXPECT_TRUE(m_bindings.SaveControl(binding, Text("anything"), error));
    EXPECT_TRUE(m_bindings.StoreValues(buffer));
    EXPECT_EQ(buffer.GetCount(0), 0u);
}
