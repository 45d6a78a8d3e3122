#pragma once
// Image tests: one library for the whole run, a temporary folder for copies of
// the fixtures, and Exiv2's own view of a file to compare against.
#include "Exiv2Listing.h"
#include "FixtureFiles.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "TempFolder.h"

#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class ImageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!s_library)
            s_library = new CImiLibrary();
    }

    static CImiLibrary& Library() { return *s_library; }

    // A writable copy of a fixture in the test's folder.
    std::string CopyOf(const std::string& folder, const std::string& name) const
    {
        const std::string path = m_folder.PathOf(name);
        WriteBytes(path, ReadBytes(FixturePath(folder, name)));
        return path;
    }
    std::string CopyOfImage(const std::string& name) const { return CopyOf("images", name); }
    std::string PathOf(const std::string& name) const { return m_folder.PathOf(name); }

    // The image opened and read; null (with a test failure) when either fails.
    static CImiPtr<CImiImage> OpenAndRead(const std::string& path)
    {
        CImiPtr<CImiImage> image;
        Library().OpenImage(image, path.c_str());
        if (!image)
        {
            ADD_FAILURE() << "cannot open " << path;
            return nullptr;
        }
        const HRESULT hr = image->ReadMetadata();
        if (FAILED(hr))
        {
            ADD_FAILURE() << "cannot read " << path << ": " << std::hex << hr;
            return nullptr;
        }
        return image;
    }

    static CImiPtr<CImiMetadata> MetadataOf(const CImiImage& image)
    {
        CImiPtr<CImiMetadata> metadata;
        image.GetMetadata(&metadata);
        return metadata;
    }

    static u32 IdOf(const char* path) { return Library().TagIdFromPath(path); }

    CTempFolder m_folder;

private:
    static inline CImiLibrary* s_library = nullptr;
};

inline std::vector<std::string> KeysOf(const std::vector<std::string>& lines)
{
    std::vector<std::string> keys;
    for (const std::string& line : lines)
        keys.push_back(line.substr(0, line.find(' ')));
    return keys;
}
