#pragma once
// The program's icon, the About box's lens aperture: res/vellumar.svg, built
// into the program and installed beside its desktop entry.
#include <wx/iconbndl.h>

// The icon at the sizes a desktop asks a window for.
wxIconBundle AppIcons();
