#pragma once
// The exporting commands: the image's metadata into a file beside it, named by
// the image's path with the format's extension appended. The image is not written.
#include "Command.h"

// The EXIF, IPTC and File records into path + ".txt"; the export template is not used.
class CommandExportCSVMetadata : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};

// The same records into the sheet "Vellumar" of path + ".xls", made anew.
class CommandExportExcelMetadata : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};

// The metadata export document into path + ".xml"; a failure throws "Unable export to XML".
class CommandExportXMLMetadata : public Command
{
public:
    void Execute(CImiPtr<CImiImage>& image) override;
};
