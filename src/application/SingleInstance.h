#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

/** One launcher per user and display. On Linux the lock lies in a folder that only the user can
    reach (the session's runtime folder, or a private folder of the user's own below the
    temporary folder), so no other user can hold it, plant it or redirect it; a later launch
    asks the running one, through a socket beside the lock, to bring its window to the front,
    and the running one answers once it has. The folder is reached through a descriptor, so its
    path may be longer than a socket address can hold. On Windows the lock and the request are
    named objects of the user's session, which no other session sees. */
class SingleInstance
{
public:
    /** Takes the lock, or finds that another launcher of this user on this display holds it. */
    SingleInstance();
    ~SingleInstance();

    /** False when another launcher holds the lock. True also when no private place for a lock
        could be made: the launcher then runs unguarded rather than not at all. */
    bool isFirst() const noexcept { return m_isFirst; }

    /** How long a later launch waits for the running launcher to answer. */
    static constexpr int answerTimeoutMs = 5000;

    /** From a later launch: asks the running launcher to show its window in front. True only
        when it answered that it has; false when it did not answer within answerTimeoutMs (it is
        stopped, frozen, or no longer listening). */
    bool askRunningToShow() const;

    /** The name under which an X11 display's lock is kept: every spelling of DISPLAY that reaches
        the same local server (":21", ":021", ":21.0", "unix:21") gives the same name. */
    static juce::String keyForDisplay (const juce::String& display);

    /** On the message thread of the running launcher: calls show for every later launch, and
        answers it once show has returned. */
    void listen (std::function<void()> show);
    void stopListening();

private:
    /** What the platform keeps the lock and the hand-over by. */
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    bool m_isFirst = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SingleInstance)
};
