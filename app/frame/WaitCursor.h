#pragma once
// The busy cursor as one switch: shown once however often it is asked for,
// hidden by one Hide.
#include <wx/utils.h>

class CWaitCursor
{
public:
    CWaitCursor() = default;
    ~CWaitCursor() { Hide(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Show()
    {
        if (!m_shown)
            wxBeginBusyCursor();
        m_shown = true;
    }
    void Hide()
    {
        if (m_shown)
            wxEndBusyCursor();
        m_shown = false;
    }
    bool IsShown() const { return m_shown; }

private:
    bool m_shown = false;
};
