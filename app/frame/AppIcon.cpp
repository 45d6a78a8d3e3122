/*
 * Renders the built-in SVG once as a bitmap bundle and takes an icon from it per size.
 */
#include "AppIcon.h"

#include "AppIconSvg.h"

#include <wx/bmpbndl.h>

wxIconBundle AppIcons()
{
    const wxBitmapBundle picture = wxBitmapBundle::FromSVG(kAppIconSvg, wxSize(256, 256));
    wxIconBundle icons;
    for (const int size : {16, 24, 32, 48, 64, 128, 256})
        icons.AddIcon(picture.GetIcon(wxSize(size, size)));
    return icons;
}
