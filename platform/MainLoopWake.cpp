/*
 * Runs a callback on the thread of GLib's default main context when any thread asks for it, using
 * a custom event source whose readiness is one atomic flag. Wake sets the flag and interrupts the
 * poll; Prepare and Check read it, and Dispatch clears it and runs the callback, sometimes
 * followed by the catch-up one.
 */
#include "MainLoopWake.h"

#include <glib.h>

struct CMainLoopWake::Source
{
    // Has to stay first: GLib hands out GSource pointers, which are cast back to Source.
    GSource base;
    CMainLoopWake* owner;

    static GSourceFuncs funcs;

    static gboolean Prepare(GSource* source, gint* timeoutMs)
    {
        *timeoutMs = -1;
        // With a timeout of -1 this source never ends the poll by itself; g_main_context_wakeup
        // does.
        return Check(source);
    }

    static gboolean Check(GSource* source)
    {
        return reinterpret_cast<Source*>(source)->owner->m_ready.load() ? TRUE : FALSE;
    }

    static gboolean Dispatch(GSource* source, GSourceFunc, gpointer)
    {
        reinterpret_cast<Source*>(source)->owner->Dispatch();
        return G_SOURCE_CONTINUE;
    }
};

GSourceFuncs CMainLoopWake::Source::funcs = {&Source::Prepare, &Source::Check, &Source::Dispatch,
                                             nullptr,          nullptr,        nullptr};

CMainLoopWake::CMainLoopWake(std::function<void()> run, std::function<void()> catchUp)
    : m_run(std::move(run)), m_catchUp(std::move(catchUp)), m_lastCatchUp(std::chrono::steady_clock::now())
{
    m_source = reinterpret_cast<Source*>(g_source_new(&Source::funcs, sizeof(Source)));
    m_source->owner = this;
    // Below input and redrawing, above the framework's own idle pass.
    g_source_set_priority(&m_source->base, G_PRIORITY_DEFAULT_IDLE);
    g_source_set_name(&m_source->base, "CMainLoopWake");
    g_source_attach(&m_source->base, nullptr);
}

CMainLoopWake::~CMainLoopWake()
{
    g_source_destroy(&m_source->base);
    g_source_unref(&m_source->base);
}

void CMainLoopWake::Wake()
{
    // Set before the wakeup, so that the pass it causes finds the source ready.
    m_ready.store(true);
    g_main_context_wakeup(nullptr);
}

void CMainLoopWake::Dispatch()
{
    // Cleared first: a wake during the run is served at the next pass.
    m_ready.store(false);
    if (m_run)
        m_run();
    // Read after the run, so a long run counts towards the interval.
    const auto now = std::chrono::steady_clock::now();
    if (m_catchUp && now - m_lastCatchUp >= std::chrono::milliseconds(kCatchUpIntervalMs))
    {
        m_lastCatchUp = now;
        m_catchUp();
    }
}
