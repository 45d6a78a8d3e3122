#pragma once
// Choosing a folder in the main frame's folder tree, as the user does.
#include "FoldersTreeDockView.h"
#include "GuiTestSupport.h"
#include "MainFrame.h"

#include <gtest/gtest.h>
#include <string>

// Selects folder in the tree and runs the event loop until the frame has listed it.
inline ::testing::AssertionResult ChooseFolderInTree(CMainFrame* frame, const std::string& folder)
{
    CItemIDList list;
    if (CItemIDList::ParseDisplayName(list, folder.c_str()) != S_OK)
        return ::testing::AssertionFailure() << folder << " names no folder";
    frame->FolderView()->SelectFolder(list);
    if (!PumpUntil([frame] { return !frame->IsReadingFolder(); }))
        return ::testing::AssertionFailure() << folder << " is still being read";
    return ::testing::AssertionSuccess();
}
