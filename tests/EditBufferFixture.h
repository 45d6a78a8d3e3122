#pragma once
// The edit dialogs' tests: edit buffers made by hand or read from the fixture
// images, as the Edit command makes them.
#include "ImageFixture.h"
#include "ImiMetadata.h"

#include <string>

class EditBufferTest : public ImageTest
{
protected:
    // The image's metadata with every item flagged, as the Edit command copies it.
    static CImiMetadata BufferOfImage(const std::string& name)
    {
        CImiMetadata buffer;
        if (CImiPtr<CImiImage> image = OpenAndRead(FixturePath("images", name)))
            buffer = *MetadataOf(*image);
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
};
