#pragma once
// The main window's menu bar, its accelerator table and the program's fixed texts.
#include "ResourceIds.h"

#include <wx/accel.h>

#include <functional>

class wxMenuBar;

// The title of the window until it has been laid out, and after.
constexpr const char kInitialTitle[] = "Vellumar Demo";
constexpr const char kMainTitle[] = "Vellumar Pro Demo";

constexpr const char kStatusReady[] = "Ready";
constexpr const char kStatusStartReading[] = "Start reading Exif info";
constexpr const char kStatusReading[] = "Reading Exif info";

// Calls visit with every command of the menu bar, in menu order.
void ForEachMenuCommand(const std::function<void(CommandId)>& visit);

// The menu bar: File, View, Edit Exif/Iptc, Import/Export, Tools, Help; item ids are WxIdOf the commands.
wxMenuBar* CreateMainMenuBar();

// The accelerators of the main window.
wxAcceleratorTable CreateMainAccelerators();

// The ids of the accelerators that reach no command.
const CommandId* SwallowedAcceleratorIds(size_t& count);
