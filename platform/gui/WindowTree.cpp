/*
 * Follows the parent chain upwards; a null window is within nothing.
 */
#include "WindowTree.h"

#include <wx/window.h>

bool IsWithin(const wxWindow* window, const wxWindow* ancestor)
{
    for (const wxWindow* at = window; at; at = at->GetParent())
        if (at == ancestor)
            return true;
    return false;
}
