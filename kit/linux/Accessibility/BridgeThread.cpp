#include "BridgeThread.h"

#include "AtkLibrary.h"

#include <atomic>
#include <thread>
#include <vector>

namespace Tarvel
{
namespace
{
// A thread told to stop is only waking from its poll or waiting for the lock; this is a
// safety margin, not a wait that is expected.
constexpr int stopTimeoutMs = 1000;
} // namespace

struct BridgeThread::State
{
    State (const AtkLibrary& library, AtkObject* rootObject)
        : atk (library),
          root (rootObject),
          context (library.mainContextDefault())
    {
        atk.objectRef (root);
    }

    ~State()
    {
        atk.objectUnref (root);
    }

    const AtkLibrary& atk;
    AtkObject* const root;  // kept for a thread that may still be starting the bridge
    // GLib's global default context, which nothing else in the launcher runs: the bridge
    // removes its sources by their ids, which GLib looks up only there.
    GMainContext* const context;
    juce::MessageManager::Lock lock;
    std::atomic<bool> stopping { false };
    std::atomic<bool> starting { true };  // until the bridge's start has returned
    bool started = false;                 // read once finished is signalled
    juce::WaitableEvent finished;

    JUCE_DECLARE_NON_COPYABLE (State)
};

BridgeThread::BridgeThread (const AtkLibrary& library, AtkObject* root, std::function<void (bool started)> whenStarted)
    : m_state (std::make_shared<State> (library, root))
{
    // Detached and sharing its state: a bridge waiting for the bus holds only this thread,
    // never the launcher's exit.
    std::thread (run, m_state, std::move (whenStarted)).detach();
}

BridgeThread::~BridgeThread()
{
    auto& state = *m_state;
    state.stopping = true;
    state.lock.abort();
    state.atk.mainContextWakeup (state.context);

    if (state.starting || ! state.finished.wait (stopTimeoutMs))
        return;

    // The thread is gone, so the bridge is the message thread's alone now.
    if (state.started)
        state.atk.bridgeCleanup();
}

void BridgeThread::run (const std::shared_ptr<State>& state, std::function<void (bool)> whenStarted)
{
    auto& atk = state->atk;
    atk.mainContextAcquire (state->context);
    const auto started = atk.bridgeInit (nullptr, nullptr) == 0;
    state->starting = false;

    if (! state->stopping)
    {
        juce::MessageManager::callAsync ([whenStarted, started] { whenStarted (started); });

        if (started)
            dispatchUntilStopped (*state);
    }

    atk.mainContextRelease (state->context);
    state->started = started;
    state->finished.signal();
}

void BridgeThread::dispatchUntilStopped (State& state)
{
    auto& atk = state.atk;
    std::vector<GPollFD> descriptors (8);
    gint priority = 0, timeoutMs = -1, count = 0;
    bool polled = false;

    for (;;)
    {
        {
            // Everything but the wait happens while the message thread is held: what the
            // last poll found is dispatched, and the next poll prepared.
            const juce::MessageManager::Lock::ScopedTryLockType lock (state.lock);

            if (! lock.isLocked() || state.stopping)
                return;

            if (polled && atk.mainContextCheck (state.context, priority, descriptors.data(), count))
                atk.mainContextDispatch (state.context);

            atk.mainContextPrepare (state.context, &priority);

            while ((count = atk.mainContextQuery (state.context, priority, &timeoutMs, descriptors.data(),
                                                  (gint) descriptors.size())) > (gint) descriptors.size())
                descriptors.resize ((size_t) count);
        }

        atk.poll (descriptors.data(), (guint) count, timeoutMs);
        polled = true;
    }
}

} // namespace Tarvel
