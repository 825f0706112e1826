/*
 * Lets GLib's main context share JUCE's loop: dispatch runs what is ready without blocking, then
 * watch asks the context which descriptors and timeout it waits for next. JUCE calls dispatch
 * again when one of them fires, so each round sets up the next.
 */
#include "GLibMainContextPump.h"

#include "AtkLibrary.h"

#include <vector>

namespace Tarvel
{
namespace
{
// Bounds one dispatch so that a source that is always ready cannot starve JUCE's own events;
// the rest waits for the next timer tick.
constexpr int maxIterationsPerDispatch = 64;
// While another thread owns the context, ask again this soon.
constexpr int retryWhenOwnedElsewhereMs = 10;
} // namespace

GLibMainContextPump::GLibMainContextPump (const AtkLibrary& library)
    : m_library (library)
{
}

GLibMainContextPump::~GLibMainContextPump()
{
    // The timer and the descriptor callbacks both point to this object, so they must be gone
    // before it is.
    stopTimer();
    watchDescriptors ({});
}

void GLibMainContextPump::dispatch()
{
    auto* context = m_library.mainContextDefault();

    for (int i = 0; i < maxIterationsPerDispatch && m_library.mainContextIteration (context, FALSE); ++i)
    {
    }

    watch();
}

void GLibMainContextPump::timerCallback()
{
    dispatch();
}

void GLibMainContextPump::watch()
{
    auto* context = m_library.mainContextDefault();

    // Preparing and querying a context require owning it. Until that succeeds, the descriptors
    // already watched stay as they are.
    if (! m_library.mainContextAcquire (context))
    {
        startTimer (retryWhenOwnedElsewhereMs);
        return;
    }

    gint priority = 0;
    const auto ready = m_library.mainContextPrepare (context, &priority) != FALSE;

    gint timeoutMs = -1;
    std::vector<GPollFD> descriptors (8);

    for (;;)
    {
        // The query returns how many entries it needs, even beyond the room given: if 11 are
        // needed, the first pass grows the vector from 8 and the second fills it.
        const auto needed = m_library.mainContextQuery (context, priority, &timeoutMs, descriptors.data(),
                                                        (gint) descriptors.size());
        const auto fits = needed <= (gint) descriptors.size();
        descriptors.resize ((size_t) needed);

        if (fits)
            break;
    }

    m_library.mainContextRelease (context);

    std::map<int, short> wanted;
    // Several sources may watch one descriptor; their events are merged, since it gets a single
    // callback.
    for (const auto& descriptor : descriptors)
        wanted[descriptor.fd] |= (short) descriptor.events;

    watchDescriptors (wanted);

    if (ready)
        timeoutMs = 0;

    // A negative timeout means that no source is waiting for a time, so the descriptors alone wake
    // the context.
    if (timeoutMs < 0)
        stopTimer();
    else
        startTimer (juce::jmax (1, timeoutMs));
}

void GLibMainContextPump::watchDescriptors (const std::map<int, short>& wanted)
{
    for (auto it = m_watched.begin(); it != m_watched.end();)
    {
        const auto still = wanted.find (it->first);

        // A descriptor whose events changed is dropped here and registered anew below; an
        // unchanged one keeps its callback.
        if (still != wanted.end() && still->second == it->second)
        {
            ++it;
            continue;
        }

        juce::LinuxEventLoop::unregisterFdCallback (it->first);
        it = m_watched.erase (it);
    }

    for (const auto& [descriptor, events] : wanted)
    {
        if (m_watched.count (descriptor) != 0)
            continue;

        juce::LinuxEventLoop::registerFdCallback (descriptor, [this] (int) { dispatch(); }, events);
        m_watched.emplace (descriptor, events);
    }
}

} // namespace Tarvel
