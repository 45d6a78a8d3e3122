#pragma once
// The user's folders, read from the environment at every call (so a test can
// point them elsewhere), never cached.
#include "CString.h"

// $HOME, else the password database's home folder; no trailing separator unless it is "/".
CString GetHomeFolder();

// $XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config.
CString GetUserConfigFolder();

// The XDG desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs, else $HOME/Desktop.
CString GetUserDesktopFolder();
