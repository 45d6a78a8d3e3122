/*
 * Checks the camera table itself: exact lookup, tolerant loading, the precise text that saving
 * writes, and the way back from file to table. The tests write XML to a temporary folder, load it
 * and compare entries, or save a table and read the file's bytes. Much of the care goes to camera
 * names that XML cannot hold, which are saved with an extra attribute of hex bytes so that a
 * lookup still finds them after a reload. Loading here forgives bad entries one by one, but a file
 * that does not parse must leave the table untouched.
 */
#include "35mmEquivTable.h"

#include "TempFolder.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

// The table starts empty, so everything returned came from the text. A caller that leaves result
// null gets no word on whether the load succeeded.
C35mmEquivTable LoadText(const std::string& xml, BOOL* result = nullptr)
{
    CTempFolder folder;
    C35mmEquivTable table;
    const BOOL loaded = table.Load(folder.Write("efl.xml", xml).c_str());
    if (result)
        *result = loaded;
    return table;
}

} // namespace

TEST(C35mmEquivTable, FindMatchesMakerAndModelExactly)
{
    C35mmEquivTable table;
    table.Add("Canon", "EOS", 1.6);
    table.Add("NIKON", "D70", 1.5);
    // Adding does not merge: the same camera is now at 0 and 2, and Find gives the first. Letter
    // case and trailing blanks count as differences.
    table.Add("Canon", "EOS", 1.3);
    EXPECT_EQ(table.Find("Canon", "EOS"), 0);
    EXPECT_EQ(table.Find("NIKON", "D70"), 1);
    EXPECT_EQ(table.Find("canon", "EOS"), -1);
    EXPECT_EQ(table.Find("Canon ", "EOS"), -1);
    EXPECT_EQ(table.Find("Canon", "EOS "), -1);
    EXPECT_EQ(table.Find("", ""), -1);
}

TEST(C35mmEquivTable, LoadTakesTheUsableEntries)
{
    BOOL result = FALSE;
    // The root's name does not matter. "1.5x" counts as its leading 1.5, while "abc" or no factor
    // gives 0. The entry without a model is dropped, as is the element that is no eflitem. In a
    // repeated element the later text wins, so E2 replaces E, but an empty one does not erase the
    // 5 before it.
    const C35mmEquivTable table = LoadText(
        "<?xml version=\"1.0\"?>\n"
        "<other>\n"
        "  <!-- comment -->\n"
        "  text\n"
        "  <eflitem><maker>A</maker><model>1</model><factor>1.5x</factor></eflitem>\n"
        "  <eflitem><maker>B</maker><model>2</model></eflitem>\n"
        "  <eflitem><maker>C</maker><factor>2</factor></eflitem>\n"
        "  <eflitem><maker>D</maker><model>4</model><factor>abc</factor></eflitem>\n"
        "  <eflitem><maker>E</maker><maker>E2</maker><model>5</model><model/><factor> 2.25</factor></eflitem>\n"
        "  <notanitem><maker>F</maker><model>6</model></notanitem>\n"
        "  <eflitem><maker>&amp;&lt;G&gt;</maker><model>caf\xC3\xA9</model><unknown>x</unknown></eflitem>\n"
        "</other>\n",
        &result);
    EXPECT_TRUE(result);
    struct Row
    {
        const char* maker;
        const char* model;
        double factor;
    };
    const Row expected[] = {
        {"A", "1", 1.5}, {"B", "2", 0.0}, {"D", "4", 0.0}, {"E2", "5", 2.25}, {"&<G>", "caf\xC3\xA9", 0.0},
    };
    // Seven elements look like entries and five remain. This stops the test before the loop could
    // index past the end.
    ASSERT_EQ(table.GetCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].maker, expected[i].maker);
        EXPECT_EQ(table[i].model, expected[i].model);
        EXPECT_DOUBLE_EQ(table[i].factor, expected[i].factor);
    }
}

TEST(C35mmEquivTable, AFileThatCannotBeParsedLeavesTheTableAsItWas)
{
    CTempFolder folder;
    // Nothing at all, unclosed elements, plain text and stray bytes: each must fail before the old
    // entry is lost.
    for (const char* content : {"", "<efls><eflitem>", "not xml at all", "\xFF\xFE<"})
    {
        SCOPED_TRACE(content);
        C35mmEquivTable table;
        table.Add("Canon", "EOS", 1.6);
        EXPECT_FALSE(table.Load(folder.Write("bad.xml", content).c_str()));
        ASSERT_EQ(table.GetCount(), 1);
        EXPECT_EQ(table[0].maker, "Canon");
    }
    C35mmEquivTable table;
    table.Add("Canon", "EOS", 1.6);
    EXPECT_FALSE(table.Load(folder.PathOf("missing.xml").c_str()));
    EXPECT_EQ(table.GetCount(), 1);
}

TEST(C35mmEquivTable, LoadReplacesTheEntriesButKeepsTheCurrentCamera)
{
    CTempFolder folder;
    C35mmEquivTable table;
    table.Add("Old", "Entry", 2.0);
    table.currentMaker = "M";
    table.currentModel = "N";
    // A root without entries is a valid file, so the load succeeds and empties the table, unlike a
    // file that cannot be parsed. The current camera is not part of the file and stays.
    EXPECT_TRUE(table.Load(folder.Write("e.xml", "<efls/>").c_str()));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.currentMaker, "M");
    EXPECT_EQ(table.currentModel, "N");
}

TEST(C35mmEquivTable, SaveWritesTheFileFormat)
{
    CTempFolder folder;
    C35mmEquivTable table;
    table.Add("Canon", "Canon EOS 300D DIGITAL", 1.6);
    table.Add("A&B", "<x>", 0.0);
    const std::string path = folder.PathOf("efl.xml");
    ASSERT_TRUE(table.Save(path.c_str()));
    // The whole file is compared, so indentation, element order, six decimals, escaping and the
    // last line end are all fixed by this test. An undefined factor is written as 0.000000 and not
    // left out.
    EXPECT_EQ(ReadWholeFile(path),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<efls>\n"
              "  <eflitem>\n"
              "    <maker>Canon</maker>\n"
              "    <model>Canon EOS 300D DIGITAL</model>\n"
              "    <factor>1.600000</factor>\n"
              "  </eflitem>\n"
              "  <eflitem>\n"
              "    <maker>A&amp;B</maker>\n"
              "    <model>&lt;x&gt;</model>\n"
              "    <factor>0.000000</factor>\n"
              "  </eflitem>\n"
              "</efls>\n");
}

TEST(C35mmEquivTable, SaveAndLoadRoundTrip)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("efl.xml");
    // An empty table must still give a file that loads. The row added to the second table shows
    // that loading removes what was there.
    C35mmEquivTable empty;
    ASSERT_TRUE(empty.Save(path.c_str()));
    C35mmEquivTable loaded;
    loaded.Add("x", "y", 1);
    EXPECT_TRUE(loaded.Load(path.c_str()));
    EXPECT_EQ(loaded.GetCount(), 0);

    C35mmEquivTable table;
    table.Add("Canon", "EOS", 1.6);
    // Duplicates survive in their order, so the lookup after loading gives row 0 with 1.6 while
    // row 1 still holds 1.3.
    table.Add("Canon", "EOS", 1.3);
    table.Add("Sch\xC3\xB6n & <Co>", "caf\xC3\xA9", 1.5);
    ASSERT_TRUE(table.Save(path.c_str()));
    ASSERT_TRUE(loaded.Load(path.c_str()));
    ASSERT_EQ(loaded.GetCount(), 3);
    EXPECT_EQ(loaded.Find("Canon", "EOS"), 0);
    EXPECT_DOUBLE_EQ(loaded[1].factor, 1.3);
    EXPECT_EQ(loaded[2].maker, "Sch\xC3\xB6n & <Co>");
    EXPECT_EQ(loaded[2].model, "caf\xC3\xA9");
    // Valid UTF-8 and characters that can be escaped need no hex attribute.
    EXPECT_EQ(ReadWholeFile(path).find("bytes="), std::string::npos) << "plain texts are written plainly";
}

TEST(C35mmEquivTable, CamerasWhoseTextsXmlCannotHoldKeepTheirBytes)
{
    // What cameras write: control characters, cp1252, stray bytes, line ends.
    const std::string texts[] = {
        std::string("NIKON\x01", 6), std::string("EOS\0\x7F", 5), "\xE9t\xE9", "caf\xC3\xA9 \xFF", "a\rb", "a\r\nb\tc\n",
        " \x1B[0m ", "&<\x02>",
    };
    CTempFolder folder;
    const std::string path = folder.PathOf("efl.xml");
    // Each text is tried as maker and as model. Line ends belong here because an XML parser turns
    // "\r\n" and a lone "\r" into "\n", which would change the name.
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(testing::PrintToString(text));
        // The length is passed along because one text has a zero byte in its middle.
        const CString bytes(text.data(), static_cast<int>(text.size()));
        C35mmEquivTable table;
        table.Add(bytes, "Model", 1.5);
        table.Add("Maker", bytes, 1.6);
        ASSERT_TRUE(table.Save(path.c_str()));
        C35mmEquivTable loaded;
        ASSERT_TRUE(loaded.Load(path.c_str()));
        ASSERT_EQ(loaded.GetCount(), 2);
        EXPECT_EQ(loaded[0].maker.Str(), text);
        EXPECT_EQ(loaded[1].model.Str(), text);
        EXPECT_EQ(loaded.Find(bytes, "Model"), 0);
        EXPECT_EQ(loaded.Find("Maker", bytes), 1);
    }
}

TEST(C35mmEquivTable, ACameraSeenAtEveryRunIsRecordedOnce)
{
    // Each run loads the table, meets the camera, adds it when unknown and saves.
    const CString maker("PENTAX\x01\xB5", 8);
    // The literal is split because "\x0A30" would be read as one long hex escape. The length of 5
    // takes in the zero byte at the end.
    const CString model("K\x0A" "30\x00", 5);
    CTempFolder folder;
    const std::string path = folder.PathOf("efl.xml");
    for (int run = 0; run < 3; ++run)
    {
        C35mmEquivTable table;
        // In the first run there is no file yet. The result is ignored on purpose, since a failed
        // load leaves the table empty.
        table.Load(path.c_str());
        if (table.Find(maker, model) < 0)
            table.Add(maker, model, 0.0);
        ASSERT_TRUE(table.Save(path.c_str()));
        // If saving changed a single byte of the name, the lookup would miss and the count would
        // grow to 2 in the second run.
        EXPECT_EQ(table.GetCount(), 1) << "run " << run;
    }
}

TEST(C35mmEquivTable, AHandEditedTextWinsOverStaleBytes)
{
    // "4e01" stands for N and a control character. The first maker's text is N with a replacement
    // character, which fits these bytes, so the bytes count. "Edited" does not fit them, so the
    // text counts. "zz" is no hex and "4" is half a byte, so both are ignored in favour of the
    // text.
    const C35mmEquivTable table = LoadText(
        "<efls>"
        "<eflitem><maker bytes=\"4e01\">N\xEF\xBF\xBD</maker><model bytes=\"4e01\">Edited</model></eflitem>"
        "<eflitem><maker bytes=\"zz\">N</maker><model bytes=\"4\">M</model></eflitem>"
        "</efls>");
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_EQ(table[0].maker, CString("N\x01"));
    EXPECT_EQ(table[0].model, "Edited");
    EXPECT_EQ(table[1].maker, "N");
    EXPECT_EQ(table[1].model, "M");
}

TEST(C35mmEquivTable, SaveFailsWithoutAFolderAndKeepsTheTable)
{
    CTempFolder folder;
    C35mmEquivTable table;
    table.Add("a", "b", 1.0);
    // Saving does not create the missing folder, and its failure must not cost the entries in
    // memory.
    EXPECT_FALSE(table.Save(folder.PathOf("missing/efl.xml").c_str()));
    EXPECT_EQ(table.GetCount(), 1);
}

TEST(C35mmEquivTable, NumbersIgnoreTheUserLocale)
{
    // Copied into a string because later setlocale calls may overwrite the text that the returned
    // pointer refers to.
    const std::string old = setlocale(LC_NUMERIC, nullptr);
    if (!setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    CTempFolder folder;
    C35mmEquivTable table;
    table.Add("a", "b", 1.25);
    const std::string path = folder.PathOf("efl.xml");
    // Both directions run while the decimal sign is a comma. Writing by the locale would give
    // "1,250000", and reading by it could stop at the point and yield 1.
    ASSERT_TRUE(table.Save(path.c_str()));
    ASSERT_TRUE(table.Load(path.c_str()));
    setlocale(LC_NUMERIC, old.c_str());
    EXPECT_NE(ReadWholeFile(path).find("<factor>1.250000</factor>"), std::string::npos);
    EXPECT_DOUBLE_EQ(table[0].factor, 1.25);
}
