#pragma once
// File-system paths: "/" is the only separator; '\' and ':' are ordinary name characters.
#include "CString.h"

constexpr char kPathSeparator = '/';

// The folder part of path, without the trailing separator ("/" for a file at the root).
CString PathFolderOf(const CString& path);

// The name after the last separator.
CString PathNameOf(const CString& path);

// The name's extension after its last '.', empty when the name has none or starts with it.
CString PathExtensionOf(const CString& path);

// folder + "/" + name, without doubling a separator.
CString PathJoin(const CString& folder, const CString& name);
