#pragma once
// CommandStartUpFolder: a folder for the main frame to start in. It acts on no
// image; Store writes it where the frame restores its current folder from.
#include "CString.h"
#include "Command.h"

class CommandStartUpFolder : public Command
{
public:
    explicit CommandStartUpFolder(CString folder) : m_folder(std::move(folder)) {}

    void Execute(CImiPtr<CImiImage>& image) override;
    // The folder as the value "cwd" of the settings file, created when
    // missing; false when the file cannot be written.
    bool Store(const CString& storeFile) const;

private:
    CString m_folder;
};
