/*
 * Checks that CImiStreamFileIo writes bytes in call order at a path and reports failures as result
 * codes. A test opens the io for writing, sends typed values or blocks, closes it and reads the
 * file back. Other tests check that Open refuses missing files for reading, folders and fifos, and
 * that a write cut short by a size limit is an error.
 */
#include "ImiStreamFileIo.h"

#include "FileSizeLimit.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr HRESULT kNotFound = MakeHResult(0x80070002u);
constexpr HRESULT kIsFolder = MakeHResult(0x8007010Bu);
constexpr HRESULT kTooLarge = MakeHResult(0x800700DFu);

} // namespace

TEST(CImiStreamFileIo, WritesTypedValuesInOrder)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("out.jpg");
    CImiStreamFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_WRITE), S_OK);
    EXPECT_TRUE(io.IsOpen());
    EXPECT_EQ(io.WriteByte(0x01), S_OK);
    EXPECT_EQ(io.WriteWord(0x0203, 2), S_OK);
    EXPECT_EQ(io.WriteWord(0x0203, 1), S_OK);
    EXPECT_EQ(io.WriteLong(0x04050607u, 2), S_OK);
    EXPECT_EQ(io.WriteLong(0x04050607u, 1), S_OK);
    EXPECT_EQ(io.WriteBlock("end", 3), S_OK);
    EXPECT_EQ(io.Close(), S_OK);
    EXPECT_FALSE(io.IsOpen());
    // 1 + 2 + 2 + 4 + 4 + 3 = 16 bytes, with order code 2 putting the high byte first. The literal
    // is split before "end" because a hex escape takes all hex digits that follow, and "e" is one.
    EXPECT_EQ(ReadWholeFile(path), std::string("\x01\x02\x03\x03\x02\x04\x05\x06\x07\x07\x06\x05\x04"
                                               "end",
                                               16));
}

TEST(CImiStreamFileIo, WritingTruncatesAnExistingFile)
{
    CTempFolder folder;
    // Longer than the new text, so without truncation its tail would still follow "new".
    const std::string path = folder.Write("out.jpg", "a much longer old content");
    CImiStreamFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_WRITE), S_OK);
    ASSERT_EQ(io.WriteBlock("new", 3), S_OK);
    ASSERT_EQ(io.Close(), S_OK);
    EXPECT_EQ(ReadWholeFile(path), "new");
}

TEST(CImiStreamFileIo, ReadingNeverCreatesTheFile)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("missing.jpg");
    CImiStreamFileIo io(path.c_str());
    EXPECT_EQ(io.Open(IMI_IO_READ), kNotFound);
    EXPECT_FALSE(io.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CImiStreamFileIo, OpenTwiceFails)
{
    CTempFolder folder;
    CImiStreamFileIo io(folder.PathOf("out.jpg").c_str());
    ASSERT_EQ(io.Open(IMI_IO_WRITE), S_OK);
    EXPECT_EQ(io.Open(IMI_IO_WRITE), E_IMI_ALREADY_OPEN);
}

// E_HANDLE is returned here, whereas a closed CImiMemIo answers a read with E_IMI_SEEK_RANGE.
TEST(CImiStreamFileIo, WritingAClosedFileFails)
{
    CTempFolder folder;
    CImiStreamFileIo io(folder.PathOf("out.jpg").c_str());
    EXPECT_EQ(io.WriteBlock("x", 1), E_HANDLE);
    EXPECT_EQ(io.WriteLong(1, 1), E_HANDLE);
}

TEST(CImiStreamFileIo, AShortWriteIsAnError)
{
    CTempFolder folder;
    const std::string path = folder.PathOf("out.jpg");
    CImiStreamFileIo io(path.c_str());
    ASSERT_EQ(io.Open(IMI_IO_WRITE), S_OK);
    const std::string image(20000, 'i');
    // Declared outside the inner scope so that the result is checked once the limit is gone.
    HRESULT hr = S_OK;
    {
        // The disk takes only part of the image; the limit binds root too.
        CFileSizeLimit limit(8192);
        hr = io.WriteBlock(image.data(), static_cast<u32>(image.size()));
    }
    EXPECT_EQ(hr, kTooLarge);
    // The part that fitted stays on disk: 8192 of the 20000 bytes. A failed write does not remove
    // the file.
    EXPECT_EQ(std::filesystem::file_size(path), 8192u);
}

TEST(CImiStreamFileIo, RefusesAFolderOrFifoNamedLikeAnImage)
{
    CTempFolder folder;
    const std::string dir = folder.PathOf("album.jpg");
    const std::string fifo = folder.PathOf("pipe.jpg");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Opening a fifo can wait for the other end in either mode, so a refusal must come without
    // waiting.
    for (u32 mode : {IMI_IO_READ, IMI_IO_WRITE})
    {
        SCOPED_TRACE(mode);
        CImiStreamFileIo folderIo(dir.c_str());
        EXPECT_EQ(folderIo.Open(mode), kIsFolder);
        CImiStreamFileIo fifoIo(fifo.c_str());
        // Checks only that Open fails, not with which code.
        EXPECT_TRUE(FAILED(fifoIo.Open(mode)));
        EXPECT_FALSE(fifoIo.IsOpen());
    }
}

TEST(CImiStreamFileIo, TheCloserClosesIt)
{
    CTempFolder folder;
    // Declared after the folder, so the io is destroyed first.
    CImiStreamFileIo io(folder.PathOf("out.jpg").c_str());
    ASSERT_EQ(io.Open(IMI_IO_WRITE), S_OK);
    {
        // The same closer also accepts a CImiMemIo.
        CImiIoCloser closer(&io);
    }
    EXPECT_FALSE(io.IsOpen());
}
