/*
 * Checks the page model that sits between a table of cameras with factors and the rows a user
 * sees, edits, imports and exports. Each fixture test starts from the same two-row table and hands
 * it to a model, which works on its own copy, so the tests can compare the model's rows with the
 * untouched original. Two small builders make XML for the import tests, and another helper
 * flattens a table to text lines so that whole tables compare in one step. Import and export go
 * through real files in a temporary folder, and refusals are judged by their message as well as by
 * the unchanged rows.
 */
#include "35mmEquivPageModel.h"

#include "ImageFixture.h"

namespace {

// The texts are pasted in without escaping, so callers pass only texts that are plain in XML. The
// factor is text and not a number, which lets a test write "nan" or "1e999".
std::string Entry(const char* maker, const char* model, const char* factor)
{
    return std::string("<eflitem><maker>") + maker + "</maker><model>" + model + "</model><factor>" + factor +
           "</factor></eflitem>";
}

std::string Table(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<efls>" + entries + "</efls>\n";
}

// Entries as "maker|model|factor" lines, for comparing tables whole.
std::vector<std::string> Rows(const C35mmEquivTable& table)
{
    std::vector<std::string> rows;
    // std::to_string writes six decimals, so a row reads "SONY|DSC-W1|1.500000" and two factors
    // that differ only beyond the sixth decimal count as equal.
    for (int i = 0; i < table.GetCount(); ++i)
        rows.push_back(std::string(table[i].maker.GetString()) + "|" + table[i].model.GetString() + "|" +
                       std::to_string(table[i].factor));
    return rows;
}

class C35mmEquivPageModelTest : public ImageTest
{
protected:
    // The tests rely on this order: row 0 has a known factor, row 1 has 0.0, which is shown as not
    // defined.
    C35mmEquivPageModelTest()
    {
        m_table.Add("Canon", "Canon EOS 300D DIGITAL", 1.6);
        m_table.Add("NIKON", "E5700", 0.0);
    }

    C35mmEquivTable m_table;
};

} // namespace

TEST(C35mmEquivFactorText, ShowsFourDecimalsFromTheSmallestKnownFactor)
{
    // The limit is 1e-5 itself: 0.0000099 lies just below and is not defined, while 1e-5 is known
    // although four decimals show it as "0.0000".
    const std::pair<double, const char*> cases[] = {
        {0.0, "Not Defined"}, {-1.0, "Not Defined"}, {0.0000099, "Not Defined"},
        {1e-5, "0.0000"},     {1.0, "1.0000"},       {1.6, "1.6000"},
        {4.83333, "4.8333"},  {1e6, "1000000.0000"},
    };
    for (const auto& [factor, text] : cases)
        EXPECT_STREQ(FactorColumnText(factor), text) << factor;
}

TEST(C35mmEquivFactorText, TakesOnlyAWholeFiniteNumberOfZeroOrMore)
{
    struct Case
    {
        const char* text;
        bool taken;
        double factor;
    };
    // Blanks around a number are accepted, but a decimal comma, trailing letters, a minus sign and
    // non-finite values are not. "1e400" looks like a number but overflows a double, so it is
    // refused as well.
    const Case cases[] = {
        {"", false, 0},     {"   ", false, 0},   {"1,5", false, 0},  {"abc", false, 0},  {"1.5x", false, 0},
        {"-1", false, 0},   {"-0.5", false, 0},  {"nan", false, 0},  {"inf", false, 0},  {"1e400", false, 0},
        {"0", true, 0},     {"1.5", true, 1.5},  {" 2 ", true, 2.0}, {"1e1", true, 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // 7.0 matches no expected factor, so finding it afterwards proves that a refused text
        // leaves the caller's variable alone.
        double factor = 7.0;
        EXPECT_EQ(ParseFactorText(c.text, factor), c.taken);
        EXPECT_DOUBLE_EQ(factor, c.taken ? c.factor : 7.0);
    }
}

TEST_F(C35mmEquivPageModelTest, OpensOnTheCameraReadLastAddingItWithFactorOneWhenMissing)
{
    struct Case
    {
        const char* maker;
        const char* model;
        // -1 means that no row is chosen. It is expected when the maker or the model is empty, and
        // then nothing is added either.
        int row;
        int count;
    };
    const Case cases[] = {
        {"NIKON", "E5700", 1, 2},
        {"Canon", "Canon EOS 300D DIGITAL", 0, 2},
        {"SONY", "DSC-W1", 2, 3},
        {"", "E5700", -1, 2},
        {"NIKON", "", -1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.maker) + " " + c.model);
        C35mmEquivTable table = m_table;
        table.currentMaker = c.maker;
        table.currentModel = c.model;
        const C35mmEquivPageModel model(table);
        EXPECT_EQ(model.GetInitialRow(), c.row);
        EXPECT_EQ(model.GetCount(), c.count);
        // A missing camera is added to the model's copy only; the table it was built from keeps
        // its two rows.
        EXPECT_EQ(table.GetCount(), 2);
        // Only the SONY case adds a row. It goes to the end, at index 2, and starts with factor 1
        // and not with the undefined 0.
        if (c.count == 3)
        {
            EXPECT_STREQ(model.CellText(2, C35mmEquivColumn::Factor), "1.0000");
        }
    }
}

TEST_F(C35mmEquivPageModelTest, ShowsEachColumnAndEditsAndRemovesRows)
{
    C35mmEquivPageModel model(m_table);
    EXPECT_STREQ(model.CellText(0, C35mmEquivColumn::Maker), "Canon");
    EXPECT_STREQ(model.CellText(0, C35mmEquivColumn::Model), "Canon EOS 300D DIGITAL");
    EXPECT_STREQ(model.CellText(0, C35mmEquivColumn::Factor), "1.6000");
    EXPECT_STREQ(model.CellText(1, C35mmEquivColumn::Factor), "Not Defined");
    // Row 2 is one past the end and gives an empty text.
    EXPECT_STREQ(model.CellText(2, C35mmEquivColumn::Maker), "");
    model.SetFactor(1, 4.8);
    // Row 5 does not exist, so this must change nothing, as must the removal of row 3 below.
    model.SetFactor(5, 2.0);
    EXPECT_STREQ(model.CellText(1, C35mmEquivColumn::Factor), "4.8000");
    model.Remove(0);
    model.Remove(3);
    // Removing row 0 moves NIKON from row 1 to row 0; the count of 1 shows that the second removal
    // had no effect.
    ASSERT_EQ(model.GetCount(), 1);
    EXPECT_STREQ(model.Item(0).maker, "NIKON");
    EXPECT_EQ(m_table.GetCount(), 2);
}

// The cameras of every fixture image, as folder listing finds them, go out and come back.
TEST_F(C35mmEquivPageModelTest, ExportThenImportKeepsTheCameraOfEveryFixture)
{
    C35mmEquivTable cameras;
    // Each camera gets its own factor, 1.125, 1.25 and so on, so swapped rows would show. Steps of
    // an eighth are exact in binary and fit in six decimals, so writing and reading them loses
    // nothing.
    double factor = 1.0;
    for (const std::string& name : FixtureNames("images"))
    {
        CImiPtr<CImiImage> image;
        Library().OpenImage(image, FixturePath("images", name).c_str());
        // Images that cannot be opened or whose metadata cannot be read add no camera; they are
        // not the subject here.
        if (!image || FAILED(image->ReadMetadata()))
            continue;
        CString maker;
        CString model;
        CImiPtr<CImiMetadata> metadata = MetadataOf(*image);
        metadata->GetValueText(IdOf("/Exif/Image/Make"), maker);
        metadata->GetValueText(IdOf("/Exif/Image/Model"), model);
        if (!maker.IsEmpty() && !model.IsEmpty())
            cameras.Add(maker, model, factor += 0.125);
    }
    // Adds what the images may lack: characters that XML must escape, a UTF-8 letter and an
    // undefined factor.
    cameras.Add("A & B <C>", "caf\xc3\xa9 \"1\"", 0.0);
    // Without this the test could pass on an almost empty table. More than 5 means at least five
    // cameras from images beside the one added by hand.
    ASSERT_GT(cameras.GetCount(), 5);
    const C35mmEquivPageModel exported(cameras);
    const std::string path = PathOf("efl.xml");
    ASSERT_TRUE(exported.Export(path.c_str()));
    // The importing model starts with the two fixture rows, so equal tables also prove that an
    // import replaces the rows and does not append to them.
    C35mmEquivPageModel imported(m_table);
    const COptionsFileResult result = imported.Import(path.c_str());
    ASSERT_TRUE(result) << result.error.GetString();
    EXPECT_EQ(Rows(imported.Table()), Rows(cameras));
}

TEST_F(C35mmEquivPageModelTest, ImportKeepsTheCameraReadLast)
{
    // The current camera is not in the imported file. It must survive as the current one without
    // being added to the rows.
    m_table.currentMaker = "Canon";
    m_table.currentModel = "Canon EOS 300D DIGITAL";
    C35mmEquivPageModel model(m_table);
    const std::string path = m_folder.Write("efl.xml", Table(Entry("SONY", "DSC-W1", "1.500000")));
    ASSERT_TRUE(model.Import(path.c_str()));
    EXPECT_EQ(Rows(model.Table()), std::vector<std::string>{"SONY|DSC-W1|1.500000"});
    EXPECT_STREQ(model.Table().currentMaker, "Canon");
    EXPECT_STREQ(model.Table().currentModel, "Canon EOS 300D DIGITAL");
}

TEST_F(C35mmEquivPageModelTest, AFileThatIsNoUsableTableIsRefusedWithAMessageAndChangesNothing)
{
    // Well-formed XML of just over 20,000,000 bytes, above the 16 MB limit, so that its size is
    // the only reason to refuse it.
    std::string large = Table("");
    {
        std::string entries;
        while (entries.size() < 20u * 1000 * 1000)
            entries += Entry("Canon", "Canon EOS 300D DIGITAL", "1.6");
        large = Table(entries);
    }
    const std::string full = Table(Entry("SONY", "DSC-W1", "1.5"));
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* messagePart;
    };
    // The garbage needs its length of 16 because it holds zero bytes that would end a plain C
    // string. In the negative case a good entry comes first, which shows that one bad factor
    // refuses the whole file and not just its entry.
    const Case cases[] = {
        {"empty", "", "cannot be read as XML"},
        {"truncated", full.substr(0, full.size() / 2), "cannot be read as XML"},
        {"binary garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "cannot be read as XML"},
        {"of 20 MB", large, "larger than 16 MB"},
        {"a negative factor", Table(Entry("SONY", "DSC-W1", "1.5") + Entry("NIKON", "D70", "-1.5")),
         "the factor of NIKON D70 is not a number of 0 or more"},
        {"a factor that is not a number", Table(Entry("SONY", "DSC-W1", "nan")), "is not a number of 0 or more"},
        {"an infinite factor", Table(Entry("SONY", "DSC-W1", "inf")), "is not a number of 0 or more"},
        {"a factor too large for a double", Table(Entry("SONY", "DSC-W1", "1e999")), "is not a number of 0 or more"},
        {"no camera", Table(Entry("SONY", "", "1.5")), "holds no camera"},
        {"another root, empty", "<?xml version=\"1.0\"?><tags/>", "holds no camera"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        C35mmEquivPageModel model(m_table);
        const std::string path = m_folder.Write("bad.xml", c.bytes);
        const COptionsFileResult result = model.Import(path.c_str());
        EXPECT_FALSE(result);
        EXPECT_NE(std::string(result.error.GetString()).find(c.messagePart), std::string::npos)
            << result.error.GetString();
        // The message must also name the file, with its path in quotes.
        EXPECT_NE(std::string(result.error.GetString()).find("\"" + path + "\""), std::string::npos);
        EXPECT_EQ(Rows(model.Table()), Rows(m_table));
    }
}

TEST_F(C35mmEquivPageModelTest, MissingFilesFoldersAndFixturesAreNoTable)
{
    // A missing file and a folder stand beside every fixture file, good images and bad ones alike;
    // none may be taken for a table.
    std::vector<std::string> paths = {PathOf("missing.xml"), m_folder.Path()};
    for (const char* folder : {"images", "bad"})
        for (const std::string& name : FixtureNames(folder))
            paths.push_back(FixturePath(folder, name));
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        C35mmEquivPageModel model(m_table);
        EXPECT_FALSE(model.Import(path.c_str()));
        EXPECT_EQ(Rows(model.Table()), Rows(m_table));
    }
}

TEST_F(C35mmEquivPageModelTest, AnExportThatCannotBeWrittenSaysSo)
{
    // The parent folder does not exist, and the export is expected to report that and not to
    // create it.
    const C35mmEquivPageModel model(m_table);
    const COptionsFileResult result = model.Export(PathOf("no/such/folder/efl.xml").c_str());
    EXPECT_FALSE(result);
    EXPECT_NE(std::string(result.error.GetString()).find("cannot be written"), std::string::npos);
}
