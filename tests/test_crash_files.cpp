/*
 * Checks that SaveCrashFiles copies errlog.txt and crash.dmp between two real folders, comparing
 * contents byte for byte afterwards. The cases cover overwriting, a missing source file and a
 * destination that is the source itself.
 */
#include "CrashFiles.h"
#include "TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

TEST(SaveCrashFiles, CopiesBothFilesOverOlderOnes)
{
    CTempFolder temp;
    CTempFolder destination;
    temp.Write("errlog.txt", "report");
    // The explicit length 6 keeps the NUL and the byte behind it, so a copy that stops at a NUL
    // fails.
    temp.Write("crash.dmp", std::string("MDMP\0\1", 6));
    // Longer than the new report, so overwriting without truncating would leave a tail.
    destination.Write("errlog.txt", "an older report that is longer");
    std::string error;
    ASSERT_TRUE(SaveCrashFiles(temp.Path(), destination.Path(), &error)) << error;
    EXPECT_EQ(ReadWholeFile(destination.PathOf("errlog.txt")), "report");
    EXPECT_EQ(ReadWholeFile(destination.PathOf("crash.dmp")), std::string("MDMP\0\1", 6));
}

TEST(SaveCrashFiles, NamesTheFileThatIsMissing)
{
    CTempFolder temp;
    CTempFolder destination;
    temp.Write("errlog.txt", "report");
    std::string error;
    EXPECT_FALSE(SaveCrashFiles(temp.Path(), destination.Path(), &error));
    EXPECT_NE(error.find("crash.dmp"), std::string::npos);
}

TEST(SaveCrashFiles, SavingIntoTheTemporaryFolderItselfKeepsTheFiles)
{
    CTempFolder temp;
    temp.Write("errlog.txt", "report");
    temp.Write("crash.dmp", "dump");
    std::string error;
    EXPECT_TRUE(SaveCrashFiles(temp.Path(), temp.Path(), &error)) << error;
    EXPECT_EQ(ReadCrashReport(temp.Path()), "report");
    EXPECT_EQ(ReadWholeFile(temp.PathOf("crash.dmp")), "dump");
}
