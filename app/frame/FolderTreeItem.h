#pragma once
// CFolderTreeItem: the record behind one node of the folder tree.
#include "ItemIDList.h"
#include "ShellFolder.h"

struct CFolderTreeItem
{
    // The folder that holds the node's folder.
    ShellFolderPtr parentFolder;
    // The node's folder within parentFolder (one item).
    CItemIDList relative;
    // The node's folder from the namespace's root.
    CItemIDList absolute;
};
