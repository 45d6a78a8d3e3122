#pragma once
// The options pages' file dialogs, with a seam so that tests choose the file
// instead of a modal file dialog.
#include <functional>

class CString;
class wxWindow;

enum class COptionsFileChoice
{
    LoadTemplate,
    SaveTemplate,
    Import35mmTable,
    Export35mmTable,
};

// The file the user chose; false when the dialog was cancelled. A name saved
// without an extension gets the dialog's default one.
bool ChooseOptionsFile(wxWindow* parent, COptionsFileChoice choice, CString& path);

// Answers ChooseOptionsFile while it lives: the path, or false for a cancelled dialog.
class COptionsFileChoiceSink
{
public:
    explicit COptionsFileChoiceSink(std::function<bool(COptionsFileChoice, CString&)> choose);
    ~COptionsFileChoiceSink();
    COptionsFileChoiceSink(const COptionsFileChoiceSink&) = delete;
    COptionsFileChoiceSink& operator=(const COptionsFileChoiceSink&) = delete;
};
