/*
 * Turns the current state of the JUCE desktop into ATK objects and signals. Windows are looked up
 * afresh for every question, while nodeFor creates nodes on demand and keeps them in m_nodes. A
 * timer tick or a focus change runs one pass, which compares windows, components and focus with
 * m_windows, what the nodes last published and m_focused, emits the differences and keeps the new
 * state for the next pass. The constructor puts the root in place for the bridge, and
 * startPublishing later takes the snapshot that the first pass compares with.
 */
#include "AccessibleTree.h"

#include "AccessibleNode.h"
#include "AccessibleObjectClass.h"

#include <atomic>
#include <set>

namespace Tarvel
{
namespace
{
// How often the tree is compared with what was published, for the changes that no JUCE
// callback reports on Linux (values, texts, menu highlights, windows that take no focus).
constexpr int changePollIntervalMs = 100;

/** ATK asks the toolkit for its root through a global hook, from the bridge's thread too;
    only one tree is published. */
std::atomic<AtkObject*> publishedRoot { nullptr };

// Answers null once the tree's destructor has cleared publishedRoot: the hook itself stays
// installed, so it can still be called then.
AtkObject* rootObject()
{
    return publishedRoot;
}

const gchar* toolkitName()
{
    return "JUCE";
}

const gchar* toolkitVersion()
{
    // The pieces join into one literal at compile time, so 7, 0 and 5 would give "7.0.5" and the
    // pointer stays valid for the whole run.
    return JUCE_STRINGIFY (JUCE_MAJOR_VERSION) "." JUCE_STRINGIFY (JUCE_MINOR_VERSION) "." JUCE_STRINGIFY (JUCE_BUILDNUMBER);
}

bool contains (const std::vector<AtkObject*>& list, AtkObject* object)
{
    return std::find (list.begin(), list.end(), object) != list.end();
}

std::string applicationName()
{
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        return application->getApplicationName().toStdString();

    return {};
}
} // namespace

AccessibleTree::AccessibleTree (const AtkLibrary& library)
    : m_atk (library),
      m_applicationName (applicationName())
{
    // The root is stored before the hooks go in, so that the tree's hook has a root to give from
    // its first call.
    m_root = AccessibleObjectClass::createApplicationObject (m_atk, *this);
    publishedRoot = m_root;
    installToolkitHooks();
}

AccessibleTree::~AccessibleTree()
{
    // Both sources of callbacks stop first, so that neither can start a pass while the nodes go.
    // The hook is cleared before the root's reference is dropped, so that it no longer hands that
    // object out.
    stopTimer();
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    publishedRoot = nullptr;

    m_replaced.clear();
    m_nodes.clear();
    AccessibleObjectClass::release (m_root);
}

void AccessibleTree::installToolkitHooks()
{
    // As GTK does: the class is kept referenced for the rest of the run.
    auto* util = static_cast<AtkUtilClass*> (m_atk.typeClassRef (m_atk.utilGetType()));
    util->get_root = rootObject;
    util->get_toolkit_name = toolkitName;
    util->get_toolkit_version = toolkitVersion;
}

void AccessibleTree::startPublishing()
{
    // The baseline: windows already open and a focus already held are not announced by the first
    // pass, only what differs from them.
    m_windows = getWindowObjects();
    m_focused = getFocusedComponent();
    juce::Desktop::getInstance().addFocusChangeListener (this);
    startTimer (changePollIntervalMs);
}

//==============================================================================
std::vector<juce::Component*> AccessibleTree::getWindows() const
{
    // Indices count only the windows that pass these tests: if the second of three desktop
    // components is hidden, the third has index 1. getWindow and getWindowIndex both rely on this
    // order.
    std::vector<juce::Component*> windows;
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = desktop.getComponent (i); window->isVisible())
            if (auto* handler = window->getAccessibilityHandler(); handler != nullptr && AccessibleNode::isPublished (*handler))
                windows.push_back (window);

    return windows;
}

int AccessibleTree::getNumWindows() const
{
    return (int) getWindows().size();
}

AtkObject* AccessibleTree::getWindow (int index)
{
    const auto windows = getWindows();
    // With two windows, 1 gives the second, while -1 and 2 give null.
    return juce::isPositiveAndBelow (index, windows.size()) ? objectFor (windows[(size_t) index]) : nullptr;
}

std::vector<AtkObject*> AccessibleTree::getWindowObjects()
{
    std::vector<AtkObject*> objects;

    for (auto* window : getWindows())
        objects.push_back (objectFor (window));

    return objects;
}

int AccessibleTree::getWindowIndex (const juce::Component& window) const
{
    const auto windows = getWindows();
    const auto found = std::find (windows.begin(), windows.end(), &window);
    return found != windows.end() ? (int) std::distance (windows.begin(), found) : -1;
}

juce::Component* AccessibleTree::getFocusedComponent() const
{
    // The first window in desktop order that reports a focused element decides; the keyboard focus
    // is asked only when none does.
    for (auto* window : getWindows())
        if (auto* handler = window->getAccessibilityHandler())
            if (auto* focused = handler->getChildFocus())
                return &focused->getComponent();

    // JUCE drops its accessibility focus when a focused element goes (a menu item, for
    // example) even though the keyboard focus stays where it was; screen readers follow that.
    for (auto* component = juce::Component::getCurrentlyFocusedComponent(); component != nullptr;
         component = component->getParentComponent())
        if (auto* handler = component->getAccessibilityHandler(); handler != nullptr && AccessibleNode::isPublished (*handler))
            return component;

    return nullptr;
}

//==============================================================================
AccessibleNode& AccessibleTree::nodeFor (juce::Component& component)
{
    // A new key starts with a null node. If the key is the address of a deleted component, its old
    // node no longer points to this one and moves to m_replaced, which leaves null here, so both
    // cases end in a new node below.
    auto& node = m_nodes[&component];

    if (node != nullptr && node->getComponent() != &component)
        m_replaced.push_back (std::move (node));

    if (node == nullptr)
        node = std::make_unique<AccessibleNode> (*this, component);

    return *node;
}

AtkObject* AccessibleTree::objectFor (juce::Component* component)
{
    return component != nullptr ? nodeFor (*component).getObject() : nullptr;
}

//==============================================================================
void AccessibleTree::publishChanges()
{
    // The order matters: removal signals still pass the objects of deleted components, so their
    // nodes are forgotten only afterwards. Focus comes last, when the element that gained it has
    // already been announced.
    const auto windows = getWindowObjects();
    publishWindowChanges (windows);
    publishTreeChanges (windows);
    forgetDeletedComponents();
    publishFocusChange();
}

void AccessibleTree::publishChildChanges (AtkObject* parent, const std::vector<AtkObject*>& before,
                                          const std::vector<AtkObject*>& now)
{
    // Removals run backwards so that each index still holds after the ones before it. From {A, B,
    // C} to {B, D}, C goes at 2, A at 0, then D is added at 1. A mere change of order emits
    // nothing.
    for (auto i = (int) before.size(); --i >= 0;)
        if (! contains (now, before[(size_t) i]))
            m_atk.signalEmitByName (parent, "children-changed::remove", (guint) i, before[(size_t) i]);

    for (size_t i = 0; i < now.size(); ++i)
        if (! contains (before, now[i]))
            m_atk.signalEmitByName (parent, "children-changed::add", (guint) i, now[i]);
}

// A hidden window counts as gone and gets "destroy"; shown again, it counts as new and gets
// "create", because getWindows lists visible windows only.
void AccessibleTree::publishWindowChanges (const std::vector<AtkObject*>& windows)
{
    const auto before = std::exchange (m_windows, windows);
    publishChildChanges (m_root, before, windows);

    for (auto* window : before)
        if (! contains (windows, window))
            m_atk.signalEmitByName (window, "destroy");

    // A new window that already holds the focus is announced as activated too, so that
    // screen readers read it out.
    for (auto* window : windows)
    {
        if (contains (before, window))
            continue;

        m_atk.signalEmitByName (window, "create");

        if (auto* node = AccessibleObjectClass::getNode (window); node != nullptr && node->isActiveWindow())
            m_atk.signalEmitByName (window, "activate");
    }
}

void AccessibleTree::publishTreeChanges (const std::vector<AtkObject*>& windows)
{
    // Down from the windows first, so that a parent announces a new child before the child
    // announces anything; then whatever is published but no longer in the tree (hidden).
    std::set<AccessibleNode*> reached;
    // A stack, filled in reverse so that the first window is popped first. Children are pushed the
    // same way, so each branch is finished before the next sibling.
    std::vector<AtkObject*> pending (windows.rbegin(), windows.rend());

    while (! pending.empty())
    {
        auto* node = AccessibleObjectClass::getNode (pending.back());
        pending.pop_back();

        // Objects without a node, such as those of a combo box's menu, are passed over, and a node
        // met twice is published once.
        if (node == nullptr || ! reached.insert (node).second)
            continue;

        node->publishChanges();
        const auto& children = node->getPublishedChildren();
        pending.insert (pending.end(), children.rbegin(), children.rend());
    }

    // Collected before any is published, because objectFor can add to m_nodes when called
    // meanwhile.
    std::vector<AccessibleNode*> others;
    for (const auto& [component, node] : m_nodes)
        if (reached.count (node.get()) == 0 && node->getComponent() != nullptr)
            others.push_back (node.get());

    for (auto* node : others)
        node->publishChanges();
}

void AccessibleTree::forgetDeletedComponents()
{
    m_replaced.clear();

    for (auto it = m_nodes.begin(); it != m_nodes.end();)
    {
        // The node is asked, not the key, which may be the address of a component that no longer
        // exists.
        if (it->second->getComponent() == nullptr)
            it = m_nodes.erase (it);
        else
            ++it;
    }
}

void AccessibleTree::publishFocusChange()
{
    auto* focused = getFocusedComponent();

    if (focused == m_focused.getComponent())
        return;

    // The loss is announced before the gain. A deleted component has already become null in
    // m_focused, so no loss is announced for it.
    if (auto* previous = m_focused.getComponent())
        nodeFor (*previous).announceFocus (false);

    m_focused = focused;

    if (focused != nullptr)
        nodeFor (*focused).announceFocus (true);
}

void AccessibleTree::timerCallback()
{
    publishChanges();
}

// The argument is not needed, since publishFocusChange works out the focus itself; the full pass
// also announces a window that opened together with the focus change.
void AccessibleTree::globalFocusChanged (juce::Component*)
{
    publishChanges();
}

} // namespace Tarvel
