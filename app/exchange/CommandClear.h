#pragma once
// The clearing commands: each clears blocks of the image and writes the file
// back with the cleared blocks as they are.
#include "Command.h"

// The keyword "ClearExif": the EXIF, IPTC and XMP blocks.
class CommandClearMetadata : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};

class CommandClearExif : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};

class CommandClearIptc : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};

class CommandClearXmp : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};
