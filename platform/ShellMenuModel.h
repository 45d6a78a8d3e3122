#pragma once
// The desktop's usual menu for a file or folder, built through GIO without a
// display: Open, Open With (the applications recommended for its content
// type), Show in File Manager, Copy Path and Move to Trash, and the action of
// each item. The window that shows it stays thin.
#include "HResult.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class ShellAction
{
    Open,
    OpenWith,
    ShowInFileManager,
    CopyPath,
    MoveToTrash,
};

struct SShellMenuItem
{
    ShellAction action;
    std::string label;
    std::string applicationId;  // the desktop file's id, for OpenWith
    bool separatorBefore;
};

class CShellMenuModel
{
public:
    // Receives the path for "Copy Path"; the clipboard lives with the window system.
    using TextSink = std::function<bool(const std::string& text)>;

    // The menu for path; no items when the path does not exist.
    explicit CShellMenuModel(const std::string& path);
    ~CShellMenuModel();
    CShellMenuModel(const CShellMenuModel&) = delete;
    CShellMenuModel& operator=(const CShellMenuModel&) = delete;

    const std::string& Path() const { return m_path; }
    // "image/jpeg", "inode/directory", ...; empty when GIO cannot tell.
    const std::string& ContentType() const { return m_contentType; }

    // The top level in order; "Open With" stands for its submenu.
    const std::vector<SShellMenuItem>& Items() const { return m_items; }
    // The recommended applications, for "Open With"; may be empty.
    const std::vector<SShellMenuItem>& OpenWithItems() const { return m_openWith; }

    // Carries out one item; on failure errorText says why in the desktop's words.
    HRESULT Run(const SShellMenuItem& item, const TextSink& copyText, std::string* errorText) const;

private:
    struct SPrivate;

    std::string m_path;
    std::string m_contentType;
    std::vector<SShellMenuItem> m_items;
    std::vector<SShellMenuItem> m_openWith;
    std::unique_ptr<SPrivate> d;
};

// Opens a file or folder with the desktop's default application for it, as a
// double-click in a file manager does. The path reaches the application as one
// argument: no shell ever sees it.
HRESULT OpenWithDefaultApplication(const std::string& path, std::string* errorText);
