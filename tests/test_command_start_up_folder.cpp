/*
 * Checks that storing the start-up folder writes "cwd" into the settings file and keeps what other
 * code put there. The first test stores, adds other values through RegKey, stores again and reads
 * back.
 */
#include "CommandStartUpFolder.h"
#include "RegKey.h"
#include "TempFolder.h"
#include "SettingsStore.h"

#include <gtest/gtest.h>

TEST(CommandStartUpFolder, StoresTheFolderBesideTheOtherSettings)
{
    CTempFolder folder;
    const CString store = CString(folder.PathOf("config/Ferncroft/VellumarProDemo.ini").c_str());
    ASSERT_TRUE(CommandStartUpFolder("/first").Store(store));
    RegKey version;
    ASSERT_EQ(version.Create(store), S_OK);
    version.SetDWORDValue("ver", kSettingsVersion);
    version.SetStringValue("Set4", "comment");
    // The other values must reach the file before the second Store, or there would be nothing on
    // disk for it to preserve.
    ASSERT_EQ(version.Flush(), S_OK);
    version.Close();

    ASSERT_TRUE(CommandStartUpFolder("/photos/my trip").Store(store));
    RegKey key;
    ASSERT_EQ(key.Open(store), S_OK);
    CString stored;
    ASSERT_EQ(key.QueryStringValue("cwd", stored), S_OK);
    EXPECT_EQ(stored, "/photos/my trip");
    ASSERT_EQ(key.QueryStringValue("Set4", stored), S_OK);
    EXPECT_EQ(stored, "comment");
}

TEST(CommandStartUpFolder, FailsWhenTheSettingsFileCannotBeMade)
{
    CTempFolder folder;
    // A plain file stands where the path below needs a folder, so the settings file cannot be
    // created.
    folder.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(CommandStartUpFolder("/photos").Store(CString(folder.PathOf("blocker/VellumarProDemo.ini").c_str())));
}
