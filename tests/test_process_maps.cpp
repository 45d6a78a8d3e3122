/*
 * Checks the reading of the process's own memory map against independent sources: the dynamic
 * loader for the build id and /proc/self/exe for the path. The process under test is the test
 * program itself, so addresses of its own function and variable serve as known places in code and
 * data. A CProcessMaps object is filled by Read and then searched by address or walked by module
 * index.
 */
#include "ProcessMaps.h"

#include <cstring>
#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Stands for the data part of the executable. A non-zero start value puts it in the section mapped
// from the file rather than in zero-filled memory.
int g_someData = 42;

// The build id of the executable as the dynamic loader sees it.
std::vector<uint8_t> LoaderBuildIdOfExecutable()
{
    std::vector<uint8_t> id;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // Returning 0 goes on to the next loaded object, any other value ends the walk.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                return 0;  // the executable comes with an empty name
            for (int i = 0; i < info->dlpi_phnum; ++i)
            {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_NOTE)
                    continue;
                // Addresses in the program header are relative to the load address, which differs
                // between runs of a position-independent executable.
                const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
                const uint8_t* end = at + segment.p_memsz;
                while (at + sizeof(ElfW(Nhdr)) <= end)
                {
                    const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
                    // Name and descriptor are each padded to four bytes: a name of 4 bytes takes
                    // 4, one of 5 takes 8.
                    const uint8_t* desc = at + sizeof *note + ((note->n_namesz + 3) & ~3u);
                    if (note->n_type == NT_GNU_BUILD_ID)
                    {
                        static_cast<std::vector<uint8_t>*>(out)->assign(desc, desc + note->n_descsz);
                        return 1;
                    }
                    at = desc + ((note->n_descsz + 3) & ~3u);
                }
            }
            return 1;
        },
        &id);
    // Empty when no build id note was found; the caller asserts on that.
    return id;
}

std::string ExecutablePath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    // readlink writes no terminating zero, so the length it returns sets the end; on failure the
    // path is empty.
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

} // namespace

TEST(ReadOwnMemory, CopiesReadableMemoryAndRefusesUnmappedMemoryWithoutFaulting)
{
    int copy = 0;
    EXPECT_TRUE(ReadOwnMemory(reinterpret_cast<uint64_t>(&g_someData), &copy, sizeof copy));
    EXPECT_EQ(copy, 42);
    EXPECT_FALSE(ReadOwnMemory(0, &copy, sizeof copy));
    // Address 16 lies in the same unmapped first page, so a mere test for null would not be
    // enough.
    EXPECT_FALSE(ReadOwnMemory(16, &copy, sizeof copy));
}

TEST(CProcessMaps, FindsTheExecutableAsAModuleWithItsBuildId)
{
    auto maps = std::make_unique<CProcessMaps>();
    ASSERT_TRUE(maps->Read());
    const auto code = reinterpret_cast<uint64_t>(&ExecutablePath);
    const SLoadedModule* module = maps->FindModule(code);
    ASSERT_NE(module, nullptr);
    // The path is built from pointer and length, without relying on a terminating zero.
    EXPECT_EQ(std::string(module->path, module->pathLength), ExecutablePath());
    // The module spans its data as well as its code.
    EXPECT_EQ(maps->FindModule(reinterpret_cast<uint64_t>(&g_someData)), module);
    const std::vector<uint8_t> expected = LoaderBuildIdOfExecutable();
    ASSERT_FALSE(expected.empty()) << "the test executable is linked without a build id";
    EXPECT_EQ(std::vector<uint8_t>(module->buildId, module->buildId + module->buildIdLength), expected);

    const SMemoryMapping* mapping = maps->Find(code);
    ASSERT_NE(mapping, nullptr);
    EXPECT_TRUE(mapping->executable);
    EXPECT_EQ(maps->Find(0), nullptr);
}

TEST(CProcessMaps, ListsEachLoadedLibraryOnceFromItsFirstMapping)
{
    auto maps = std::make_unique<CProcessMaps>();
    ASSERT_TRUE(maps->Read());
    ASSERT_GT(maps->ModuleCount(), 1u);
    for (size_t i = 0; i < maps->ModuleCount(); ++i)
    {
        const std::string path(maps->Module(i).path, maps->Module(i).pathLength);
        SCOPED_TRACE(path);
        // An absolute path rules out entries such as [stack] and [vdso], which belong to no file.
        EXPECT_EQ(maps->Module(i).path[0], '/');
        for (size_t j = i + 1; j < maps->ModuleCount(); ++j)
            EXPECT_NE(path, std::string(maps->Module(j).path, maps->Module(j).pathLength));
        // The base must lie in the mapping that starts at file offset 0, not in a later segment of
        // the same library.
        const SMemoryMapping* first = maps->Find(maps->Module(i).base);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->offset, 0u);
    }
    // Built with its length, the string keeps embedded zeros, so the search would find one.
    EXPECT_EQ(std::string(maps->Text(), maps->TextLength()).find('\0'), std::string::npos);
}
