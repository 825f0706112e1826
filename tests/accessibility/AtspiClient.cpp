/*
 * Turns libatspi's C calls into queries that return JUCE values and counted references, and turns
 * bus errors into empty or false results. connect comes first, then findApplication polls the
 * desktop for a starting element, from which the other functions walk the tree. Events reach an
 * EventLog only while the default GLib main context runs, which waitUntil does between checks of
 * its condition. Both findApplication and EventLog::waitFor are built on that loop.
 */
#include "AtspiClient.h"

namespace AtspiClient
{
namespace
{
// Takes over a reference the caller already owns, without adding one. A shared_ptr built from a
// null pointer and a deleter still runs the deleter, hence the null check inside it.
Accessible adopt (AtspiAccessible* accessible)
{
    return Accessible (accessible, [] (AtspiAccessible* a) { if (a != nullptr) g_object_unref (a); });
}

// For borrowed pointers: adds a reference first, so the one that adopt later releases is our own
// and not the lender's.
Accessible share (AtspiAccessible* accessible)
{
    return adopt (accessible != nullptr ? static_cast<AtspiAccessible*> (g_object_ref (accessible)) : nullptr);
}

/** Takes a string the library allocated; errors are answered with an empty text. */
juce::String take (gchar* text, GError*& error)
{
    juce::String result = text != nullptr ? juce::String::fromUTF8 (text) : juce::String();
    g_free (text);
    // Also resets the caller's pointer to null, which GLib requires before the same variable is
    // passed to another call.
    g_clear_error (&error);
    return result;
}
} // namespace

void connect()
{
    // The static initialiser runs on the first call only, so repeated calls do not initialise the
    // library again.
    static const auto connected = atspi_init();
    juce::ignoreUnused (connected);
}

Accessible findApplication (const juce::String& name, int timeoutMs)
{
    Accessible found;
    waitUntil ([&]
    {
        // Fetched anew on every poll, so an application that registers during the wait can be
        // found. After a timeout, found is still empty.
        const auto desktop = adopt (atspi_get_desktop (0));
        found = findChild (desktop, ATSPI_ROLE_APPLICATION, name);
        return found != nullptr;
    }, timeoutMs);
    return found;
}

juce::String nameOf (const Accessible& accessible)
{
    GError* error = nullptr;
    auto* name = atspi_accessible_get_name (accessible.get(), &error);
    return take (name, error);
}

juce::String descriptionOf (const Accessible& accessible)
{
    GError* error = nullptr;
    auto* description = atspi_accessible_get_description (accessible.get(), &error);
    return take (description, error);
}

AtspiRole roleOf (const Accessible& accessible)
{
    GError* error = nullptr;
    const auto role = atspi_accessible_get_role (accessible.get(), &error);
    g_clear_error (&error);
    return role;
}

bool hasState (const Accessible& accessible, AtspiStateType state)
{
    auto* states = atspi_accessible_get_state_set (accessible.get());
    const auto result = states != nullptr && atspi_state_set_contains (states, state);

    if (states != nullptr)
        g_object_unref (states);

    return result;
}

std::vector<Accessible> childrenOf (const Accessible& parent)
{
    std::vector<Accessible> children;
    GError* error = nullptr;
    const auto count = atspi_accessible_get_child_count (parent.get(), &error);
    g_clear_error (&error);

    // A failed count is not positive, so the loop is skipped and the result is empty. A child that
    // cannot be fetched is left out, so positions in the result may differ from the indices on the
    // bus.
    for (int i = 0; i < count; ++i)
    {
        if (auto child = adopt (atspi_accessible_get_child_at_index (parent.get(), i, &error)))
            children.push_back (child);

        g_clear_error (&error);
    }

    return children;
}

Accessible findChild (const Accessible& parent, AtspiRole role, const juce::String& name)
{
    // Looks one level down only. The name is requested only once the role fits and a name was
    // given, which saves bus calls.
    for (const auto& child : childrenOf (parent))
        if (roleOf (child) == role && (name.isEmpty() || nameOf (child) == name))
            return child;

    return {};
}

Accessible selectedChild (const Accessible& accessible)
{
    auto* selection = atspi_accessible_get_selection_iface (accessible.get());

    if (selection == nullptr)
        return {};

    GError* error = nullptr;
    // The second call runs only after a positive count, so it never starts with an error left by
    // the first.
    auto child = adopt (atspi_selection_get_n_selected_children (selection, &error) > 0
                            ? atspi_selection_get_selected_child (selection, 0, &error)
                            : nullptr);
    g_clear_error (&error);
    g_object_unref (selection);
    return child;
}

// The returned pointers carry no reference: use them to compare with Accessible::get(), not to
// keep an element alive.
std::vector<AtspiAccessible*> relationTargets (const Accessible& accessible, AtspiRelationType type)
{
    std::vector<AtspiAccessible*> targets;
    GError* error = nullptr;
    auto* relations = atspi_accessible_get_relation_set (accessible.get(), &error);
    g_clear_error (&error);

    for (guint i = 0; relations != nullptr && i < relations->len; ++i)
    {
        auto* relation = g_array_index (relations, AtspiRelation*, i);

        if (atspi_relation_get_relation_type (relation) == type)
            for (gint t = 0; t < atspi_relation_get_n_targets (relation); ++t)
                if (auto* target = atspi_relation_get_target (relation, t))
                {
                    // The client caches one object per remote element: the pointer identifies it.
                    targets.push_back (target);
                    g_object_unref (target);
                }

        // Freeing the array releases only its storage, so the reference to each relation is
        // dropped here.
        g_object_unref (relation);
    }

    if (relations != nullptr)
        g_array_free (relations, TRUE);

    return targets;
}

// An empty rectangle stands both for an element without the component interface and for a failed
// query.
juce::Rectangle<int> extentsInWindow (const Accessible& accessible)
{
    auto* component = atspi_accessible_get_component_iface (accessible.get());

    if (component == nullptr)
        return {};

    GError* error = nullptr;
    auto* rect = atspi_component_get_extents (component, ATSPI_COORD_TYPE_WINDOW, &error);
    const auto extents = rect != nullptr ? juce::Rectangle<int> (rect->x, rect->y, rect->width, rect->height)
                                         : juce::Rectangle<int>();
    g_free (rect);
    g_clear_error (&error);
    g_object_unref (component);
    return extents;
}

bool doAction (const Accessible& accessible, const juce::String& actionName)
{
    auto* action = atspi_accessible_get_action_iface (accessible.get());

    if (action == nullptr)
        return false;

    GError* error = nullptr;
    bool done = false;

    // Stops at the first action that was invoked successfully; the result stays false if no name
    // matches or the call reports failure.
    for (int i = 0, n = atspi_action_get_n_actions (action, &error); i < n && ! done; ++i)
    {
        auto* name = atspi_action_get_action_name (action, i, &error);

        // take frees the name and clears the error before the same variable goes to the action
        // call.
        if (take (name, error) == actionName)
            done = atspi_action_do_action (action, i, &error);
    }

    g_clear_error (&error);
    g_object_unref (action);
    return done;
}

bool waitUntil (const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    for (;;)
    {
        // Delivers everything pending without blocking, so the condition sees the events that have
        // already arrived.
        while (g_main_context_iteration (nullptr, FALSE))
        {
        }

        if (condition())
            return true;

        // Tested after the condition, so even a timeout of 0 gives one check. With 50 ms and a
        // quick condition, checks fall at about 0, 20, 40 and 60 ms, and the last one ends the
        // wait.
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::Thread::sleep (20);
    }
}

//==============================================================================
EventLog::EventLog (const juce::StringArray& types)
    : m_listener (atspi_event_listener_new (record, this, nullptr)),
      m_types (types)
{
    // The listener holds a plain pointer to this log, so the log must stay at one address while
    // registered.
    for (const auto& type : m_types)
        atspi_event_listener_register (m_listener, type.toRawUTF8(), nullptr);
}

EventLog::~EventLog()
{
    // Deregisters the same strings that were registered, before the members that record writes to
    // are destroyed.
    for (const auto& type : m_types)
        atspi_event_listener_deregister (m_listener, type.toRawUTF8(), nullptr);

    g_object_unref (m_listener);
}

// Called while the library dispatches its bus: asking the bus from here can deadlock, so only
// what the event carries is kept.
void EventLog::record (AtspiEvent* event, void* log)
{
    Event recorded;
    recorded.type = juce::String::fromUTF8 (event->type);
    // The event's own references go when it is freed below, so the log takes its own.
    recorded.source = share (event->source);
    recorded.detail1 = event->detail1;

    // The type of any_data varies with the event; child stays empty unless it holds an accessible.
    if (G_VALUE_HOLDS (&event->any_data, ATSPI_TYPE_ACCESSIBLE))
        recorded.child = share (static_cast<AtspiAccessible*> (g_value_get_object (&event->any_data)));

    static_cast<EventLog*> (log)->m_events.push_back (std::move (recorded));
    // The callback owns the event, and frees it last because the fields above are read from it.
    g_boxed_free (ATSPI_TYPE_EVENT, event);
}

bool EventLog::waitFor (const juce::String& type, const std::function<bool (const Event&)>& matches, int timeoutMs)
{
    // Starts at 0, so events recorded before the call count too; call clear() first to wait for
    // new ones only. It persists across polls, so no event is tested twice: after three misses it
    // is 3, and if two more events arrive, the next poll tests indices 3 and 4.
    size_t checked = 0;

    return waitUntil ([&]
    {
        // A copy: asking the bus inside matches() may deliver more events into the log.
        for (; checked < m_events.size(); ++checked)
            if (const auto event = m_events[checked]; event.type == type && matches (event))
                return true;

        return false;
    }, timeoutMs);
}
} // namespace AtspiClient
