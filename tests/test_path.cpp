/*
 * Pins how a path splits into folder, name and extension and how PathJoin puts two parts together,
 * with '/' as the sole separator.
 */
#include "Path.h"

#include <gtest/gtest.h>

TEST(Path, OnlySlashSeparates)
{
    // Date-named files are common; ':' and '\' are part of the name here.
    const CString path("/photos/2010:09:07 14.03.05.jpg");
    EXPECT_EQ(PathFolderOf(path), "/photos");
    EXPECT_EQ(PathNameOf(path), "2010:09:07 14.03.05.jpg");
    EXPECT_EQ(PathExtensionOf(path), "jpg");
    EXPECT_EQ(PathNameOf("/a\\b.tif"), "a\\b.tif");
}

TEST(Path, EdgeCases)
{
    EXPECT_EQ(PathFolderOf("/a.jpg"), "/");
    EXPECT_EQ(PathFolderOf("a.jpg"), "");
    // A dot that starts the name gives no extension, and neither does a dot in the folder part.
    EXPECT_EQ(PathExtensionOf("/x/.hidden"), "");
    EXPECT_EQ(PathExtensionOf("/x.y/photo"), "");
    EXPECT_EQ(PathJoin("/", "a"), "/a");
    EXPECT_EQ(PathJoin("/home/u", "a"), "/home/u/a");
    EXPECT_EQ(PathJoin("", "a"), "a");
}
