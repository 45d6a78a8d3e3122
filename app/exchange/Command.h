#pragma once
// Command: one metadata action of the command-line front end, executed once
// for every image it processes. A command that changes the image writes the
// file back itself; its failures leave it as a thrown CCommandLineError.
#include "ImiPtr.h"
#include "RecordApplier.h"

#include <vector>

class CImiImage;

class Command
{
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The image is open and its metadata has been read.
    virtual void Execute(CImiPtr<CImiImage>& image) = 0;

    // The imported tags that could not be set (unknown to the catalogue, a value
    // the tag cannot hold, or one the file cannot hold), each once, over every
    // image executed so far.
    const CUnavailableTags& Unavailable() const { return m_unavailable; }

protected:
    void AddUnavailable(const std::vector<CString>& paths);
    // An import's save (ReplaceFileThroughTemp): notes the refused paths, writes
    // what the file can hold and notes the tags it could not.
    void SaveImport(CImiPtr<CImiImage>& image, const std::vector<CString>& refused);

private:
    CUnavailableTags m_unavailable;
};

// The commands' save: writes the image into its own file through a temporary
// "IMI" file in its folder; the old file goes to the trash. A failed write or
// swap leaves the original as it was and throws FileError. The image is released.
// With leftOut, the tags the write left out (CImiImage::LeftOutTagIds) are added there.
void ReplaceFileThroughTemp(CImiPtr<CImiImage>& image, CUnavailableTags* leftOut = nullptr);
