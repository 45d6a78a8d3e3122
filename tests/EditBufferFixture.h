#pragma once
// The edit dialogs' tests: one library for the whole run and edit buffers
// made by hand or read from the fixture images, as the Edit command makes them.
#include "FixtureFiles.h"
#include "ImiImage.h"
#include "ImiLibrary.h"
#include "ImiMetadata.h"

#include <gtest/gtest.h>
#include <string>

class EditBufferTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!s_library)
            s_library = new CImiLibrary();
    }

    static CImiLibrary& Library() { return *s_library; }
    static u32 IdOf(const char* path) { return Library().TagIdFromPath(path); }

    // The image's metadata with every item flagged, as the Edit command copies it.
    static CImiMetadata BufferOfImage(const std::string& name)
    {
        CImiMetadata buffer;
        CImiPtr<CImiImage> image;
        Library().OpenImage(image, FixturePath("images", name).c_str());
        if (!image || FAILED(image->ReadMetadata()))
        {
            ADD_FAILURE() << "cannot read " << name;
            return buffer;
        }
        CImiPtr<CImiMetadata> metadata;
        image->GetMetadata(&metadata);
        buffer = *metadata;
        return buffer;
    }

    // Sets the tag from its text form; fails the test when the text does not parse.
    static void Put(CImiMetadata& buffer, const char* path, const char* text)
    {
        ASSERT_TRUE(buffer.SetValueFromText(IdOf(path), text)) << path << " " << text;
    }

    static CString TextOf(const CImiMetadata& buffer, const char* path)
    {
        CString text;
        buffer.GetValueText(IdOf(path), text);
        return text;
    }

    static bool IsFlagged(CImiMetadata& buffer, const char* path)
    {
        const CImiMetadata::Position at = buffer.FindItem(IdOf(path));
        return at && buffer.GetAt(at).IsModified();
    }

    static int FlaggedCount(CImiMetadata& buffer)
    {
        int count = 0;
        for (CImiMetadata::Position at = buffer.GetFirstPosition(0); at; buffer.GetNextPosition(at, 0))
            count += buffer.GetAt(at).IsModified() ? 1 : 0;
        return count;
    }

private:
    static inline CImiLibrary* s_library = nullptr;
};
