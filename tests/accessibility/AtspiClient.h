#pragma once

#include <atspi/atspi.h>

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <vector>

/** The side of the accessibility bus that screen readers use (libatspi), reduced to what the
    tests ask: find the launcher, read its tree, press actions, and record events. */
namespace AtspiClient
{
/** Holds one reference; empty when the bus gave nothing. */
using Accessible = std::shared_ptr<AtspiAccessible>;

/** Connects to the accessibility bus; once per process. */
void connect();

/** The registered application with that name, waiting up to timeoutMs for it. */
Accessible findApplication (const juce::String& name, int timeoutMs = 10000);

juce::String nameOf (const Accessible&);
juce::String descriptionOf (const Accessible&);
AtspiRole roleOf (const Accessible&);
bool hasState (const Accessible&, AtspiStateType);
std::vector<Accessible> childrenOf (const Accessible&);
/** The first direct child with the role (and the name, when one is given). */
Accessible findChild (const Accessible& parent, AtspiRole role, const juce::String& name = {});
/** The element's first selected child (a combo box's current choice); empty when none. */
Accessible selectedChild (const Accessible&);
/** The targets of the element's relations of that type. */
std::vector<AtspiAccessible*> relationTargets (const Accessible&, AtspiRelationType);
/** Where the element lies in its top-level window's coordinates. */
juce::Rectangle<int> extentsInWindow (const Accessible&);

/** Invokes the element's action of that name; false when it has none. */
bool doAction (const Accessible&, const juce::String& actionName);

/** Polls condition while delivering the bus's events, up to timeoutMs. */
bool waitUntil (const std::function<bool()>& condition, int timeoutMs = 5000);

//==============================================================================
/** Records the events of the given types (AT-SPI spelling, e.g. "object:state-changed:focused")
    from every application, in order. */
class EventLog
{
public:
    struct Event
    {
        juce::String type;
        Accessible source;
        int detail1 = 0;
        Accessible child;  // of children-changed events
    };

    explicit EventLog (const juce::StringArray& types);
    ~EventLog();

    const std::vector<Event>& getEvents() const noexcept { return m_events; }
    void clear() { m_events.clear(); }

    /** Waits until an event of the type matches; details are read outside the delivery. */
    bool waitFor (const juce::String& type, const std::function<bool (const Event&)>& matches, int timeoutMs = 5000);

private:
    static void record (AtspiEvent* event, void* log);

    AtspiEventListener* m_listener = nullptr;
    juce::StringArray m_types;
    std::vector<Event> m_events;

    JUCE_DECLARE_NON_COPYABLE (EventLog)
};
} // namespace AtspiClient
