#pragma once

#include "AtkLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Tarvel
{

class AccessibleNode;

/** The application's JUCE accessibility tree as the bridge sees it: the application object
    at the root, its visible top-level windows below it, and below each window the children
    that JUCE's AccessibilityHandler reports. Generic over JUCE's tree: message boxes, menus
    and later changes publish without knowing the panel's classes.

    JUCE on Linux reports no accessibility events, so changes are found by comparing what was
    published with what the handlers say now, at every focus change and on a short timer.

    Its objects are read from the bridge's thread too, while that thread holds the message
    manager lock (BridgeThread). */
class AccessibleTree : private juce::Timer,
                       private juce::FocusChangeListener
{
public:
    /** Makes the tree's root ATK's root object, which the bridge asks for as it starts. */
    explicit AccessibleTree (const AtkLibrary& library);
    ~AccessibleTree() override;

    /** Starts announcing changes; call once the bridge has registered the application. */
    void startPublishing();

    /** Announces what changed since the last call. */
    void publishChanges();

    //==============================================================================
    const AtkLibrary& getLibrary() const noexcept { return m_atk; }
    const char* getApplicationName() const noexcept { return m_applicationName.c_str(); }
    AtkObject* getRootObject() const noexcept { return m_root; }

    int getNumWindows() const;
    AtkObject* getWindow (int index);
    int getWindowIndex (const juce::Component& window) const;

    /** The object for component, created on first use; null for null. */
    AtkObject* objectFor (juce::Component* component);

    /** Emits children-changed for parent: removals at their old index, then additions. */
    void publishChildChanges (AtkObject* parent, const std::vector<AtkObject*>& before,
                              const std::vector<AtkObject*>& now);

private:
    AccessibleNode& nodeFor (juce::Component& component);
    std::vector<juce::Component*> getWindows() const;
    std::vector<AtkObject*> getWindowObjects();
    juce::Component* getFocusedComponent() const;
    void publishWindowChanges (const std::vector<AtkObject*>& windows);
    void publishTreeChanges (const std::vector<AtkObject*>& windows);
    void publishFocusChange();
    void forgetDeletedComponents();
    void installToolkitHooks();

    void timerCallback() override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

    const AtkLibrary& m_atk;
    const std::string m_applicationName;
    AtkObject* m_root = nullptr;
    std::map<juce::Component*, std::unique_ptr<AccessibleNode>> m_nodes;
    // Nodes of deleted components whose address a new component took: kept until the next
    // announcement has reported them gone, so that objects never stand for two components.
    std::vector<std::unique_ptr<AccessibleNode>> m_replaced;
    std::vector<AtkObject*> m_windows;
    juce::Component::SafePointer<juce::Component> m_focused;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccessibleTree)
};

} // namespace Tarvel
