#pragma once
// The importing commands: the EXIF and IPTC values of an exchange file set
// into the image, which is then written back. Tags whose values cannot be set
// are passed over and noted (Unavailable); a file that cannot be read throws
// and writes nothing.
#include "CString.h"
#include "Command.h"

class CommandImportCSVMetadata : public Command
{
public:
    explicit CommandImportCSVMetadata(CString path) : m_path(std::move(path)) {}
    const CString& Path() const { return m_path; }
    // "Unable to open file" with the path when it cannot be read;
    // "Invalid format file " + path when it holds no EXIF or IPTC record.
    void Execute(CImiPtr<CImiImage>& image) override;

private:
    CString m_path;
};

class CommandImportExcelMetadata : public Command
{
public:
    explicit CommandImportExcelMetadata(CString path) : m_path(std::move(path)) {}
    const CString& Path() const { return m_path; }
    // The workbook's own messages: "The file " + path + " cannot be opened.",
    // "Invalid format file " + path.
    void Execute(CImiPtr<CImiImage>& image) override;

private:
    CString m_path;
};

class CommandImportXMLMetadata : public Command
{
public:
    explicit CommandImportXMLMetadata(CString path) : m_path(std::move(path)) {}
    const CString& Path() const { return m_path; }
    // "Unable import from XML" when the document cannot be read.
    void Execute(CImiPtr<CImiImage>& image) override;

private:
    CString m_path;
};
