/*
 * Checks mapping whole files into memory: the bytes and size seen, writes reaching the file, the
 * sizes refused and the handing over of a mapping. The tests open a descriptor, pass its number to
 * Map and read through GetData and GetSize. The view does not need the descriptor afterwards, and
 * a refused Map leaves the object unmapped.
 */
#include "FileMapping.h"
#include "TempFolder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr HRESULT kInvalid = MakeHResult(0x80070057u);
constexpr HRESULT kTooLarge = MakeHResult(0x800700DFu);

// Uses EXPECT because ASSERT needs a function that returns void. After a failure the caller
// therefore still gets a descriptor object, and its Map call fails in turn.
CFileDescriptor OpenOrFail(const std::string& path, FileAccess access)
{
    CFileDescriptor fd;
    EXPECT_EQ(OpenRegularFile(path.c_str(), access, &fd), S_OK);
    return fd;
}

// A sparse file of the given size: no disk space is used.
std::string MakeSparseFile(const CTempFolder& folder, const std::string& name, off_t size)
{
    const std::string path = folder.Write(name, "");
    // Lengthening the empty file leaves a hole that reads as zeros, which is why sizes near 4 GiB
    // are practical here.
    EXPECT_EQ(truncate(path.c_str(), size), 0);
    return path;
}

} // namespace

TEST(CFileMapping, MapsTheWholeFileReadOnly)
{
    CTempFolder folder;
    const std::string content = "0123456789";
    const CFileDescriptor fd = OpenOrFail(folder.Write("a.jpg", content), FileAccess::Read);
    CFileMapping mapping;
    ASSERT_EQ(mapping.Map(fd.Get(), FileAccess::Read), S_OK);
    ASSERT_TRUE(mapping.IsMapped());
    EXPECT_EQ(mapping.GetSize(), content.size());
    // The length is passed along because the mapped bytes have no terminating null.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapping.GetData()), mapping.GetSize()), content);
    mapping.Unmap();
    EXPECT_FALSE(mapping.IsMapped());
    EXPECT_EQ(mapping.GetSize(), 0u);
}

TEST(CFileMapping, AWritableMappingChangesTheFile)
{
    CTempFolder folder;
    const std::string path = folder.Write("a.jpg", "abcd");
    {
        // The block ends the mapping and closes the file before the content is read back.
        const CFileDescriptor fd = OpenOrFail(path, FileAccess::ReadWrite);
        CFileMapping mapping;
        ASSERT_EQ(mapping.Map(fd.Get(), FileAccess::ReadWrite), S_OK);
        // Changing byte 1 turns "abcd" into "aXcd" on disk, so the mapping is shared with the file
        // and not a private copy.
        mapping.GetData()[1] = 'X';
    }
    EXPECT_EQ(ReadWholeFile(path), "aXcd");
}

TEST(CFileMapping, TheViewOutlivesTheDescriptor)
{
    CTempFolder folder;
    CFileMapping mapping;
    {
        // This descriptor is closed at the end of the block, before the mapped bytes are compared.
        const CFileDescriptor fd = OpenOrFail(folder.Write("a.jpg", "kept"), FileAccess::Read);
        ASSERT_EQ(mapping.Map(fd.Get(), FileAccess::Read), S_OK);
    }
    EXPECT_EQ(std::memcmp(mapping.GetData(), "kept", 4), 0);
}

TEST(CFileMapping, AnEmptyFileCannotBeMapped)
{
    CTempFolder folder;
    const CFileDescriptor fd = OpenOrFail(folder.Write("empty.jpg", ""), FileAccess::Read);
    CFileMapping mapping;
    // The system cannot map zero bytes, so the empty file gives an invalid argument error.
    EXPECT_EQ(mapping.Map(fd.Get(), FileAccess::Read), kInvalid);
    EXPECT_FALSE(mapping.IsMapped());
}

TEST(CFileMapping, RefusesFilesOf4GiBOrMore)
{
    CTempFolder folder;
    // The two files sit on either side of the limit. 0xFFFFFFFF is the largest size 32 bits can
    // hold, and one byte more would be cut to 0.
    const CFileDescriptor largest =
        OpenOrFail(MakeSparseFile(folder, "largest.tif", 0xFFFFFFFFll), FileAccess::Read);
    const CFileDescriptor tooLarge =
        OpenOrFail(MakeSparseFile(folder, "too-large.tif", 0x100000000ll), FileAccess::Read);

    CFileMapping mapping;
    EXPECT_EQ(mapping.Map(largest.Get(), FileAccess::Read), S_OK);
    EXPECT_EQ(mapping.GetSize(), 0xFFFFFFFFu);
    // Unmapped first, so that the last check speaks for the refused file and not for this one.
    mapping.Unmap();
    EXPECT_EQ(mapping.Map(tooLarge.Get(), FileAccess::Read), kTooLarge);
    EXPECT_FALSE(mapping.IsMapped());
}

TEST(CFileMapping, MovesOwnership)
{
    CTempFolder folder;
    const CFileDescriptor fd = OpenOrFail(folder.Write("a.jpg", "abc"), FileAccess::Read);
    CFileMapping first;
    ASSERT_EQ(first.Map(fd.Get(), FileAccess::Read), S_OK);
    CFileMapping second(std::move(first));
    // The source must let go of the view, or both objects would unmap the same memory.
    EXPECT_FALSE(first.IsMapped());
    ASSERT_TRUE(second.IsMapped());
    EXPECT_EQ(second.GetData()[2], 'c');
}
