#pragma once

#include "AtkLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Tarvel
{

class AccessibleChoiceList;
class AccessibleTree;

/** One component of JUCE's accessibility tree as the ATK object the bridge publishes. Every
    answer is read from the component's AccessibilityHandler when asked; what was last
    published is remembered so that publishChanges() can announce what differs. */
class AccessibleNode
{
public:
    AccessibleNode (AccessibleTree& tree, juce::Component& component);
    /** Announces the object as defunct and gives up the tree's reference. */
    ~AccessibleNode();

    AtkObject* getObject() const noexcept { return m_object; }
    /** Null once the component has been deleted. */
    juce::Component* getComponent() const noexcept { return m_component.getComponent(); }

    //==============================================================================
    const char* getName();
    const char* getDescription();
    AtkRole getRole() const;
    AtkStateSet* createStateSet() const;
    int getNumChildren() const;
    AtkObject* getChild (int index);
    AtkObject* getParentObject() const;
    int getIndexInParent() const;
    /** Labelled-by for an element that a label is attached to, label-for for that label. */
    AtkRelationSet* createRelationSet();
    juce::Rectangle<int> getExtents (AtkCoordType coordinates) const;
    bool grabFocus();
    int getNumActions() const;
    const char* getActionName (int index) const;
    /** Runs the action later, from the message loop, as a click would: an action may open a
        modal box, which must not run inside the bridge's reply to the screen reader. */
    bool doAction (int index);

    // A combo box's selection: its current choice.
    int getSelectionCount() const;
    AtkObject* getSelectedChild (int index);
    bool isChildSelected (int index) const;
    bool addSelection (int index);

    //==============================================================================
    /** Whether the bridge shows the handler's element at all. One with no role of its own, no
        title, no description and no children (a layout component, a focus outline) tells a
        screen reader nothing; JUCE documents that clients may ignore such elements. */
    static bool isPublished (juce::AccessibilityHandler& handler);
    /** The handler's published children in JUCE's order (focus order, then position). */
    static std::vector<juce::AccessibilityHandler*> publishedChildrenOf (const juce::AccessibilityHandler& handler);

    /** The objects of the published children's components. */
    std::vector<AtkObject*> getChildObjects() const;
    /** Whether this is the top-level window that holds the keyboard focus. */
    bool isActiveWindow() const;

    /** Emits the signals for what changed since the last call (or since creation): name,
        description, states, children, and window activation. Focus is the tree's. */
    void publishChanges();
    /** The children as last published. */
    const std::vector<AtkObject*>& getPublishedChildren() const noexcept { return m_published.children; }

    /** Announces that the element gained or lost the focus. */
    void announceFocus (bool focused);

private:
    struct Published
    {
        std::string name, description;
        juce::uint64 states = 0;
        std::vector<AtkObject*> children;
    };

    juce::AccessibilityHandler* getHandler() const;
    juce::String getTitle() const;
    juce::String getDescriptionText() const;
    juce::uint64 getStates() const;
    std::vector<juce::AccessibilityActionType> getActionTypes() const;
    Published capture() const;
    void publishStateChanges (juce::uint64 before, juce::uint64 now);

    AccessibleTree& m_tree;
    const AtkLibrary& m_atk;
    juce::Component::SafePointer<juce::Component> m_component;
    AtkObject* m_object = nullptr;
    std::unique_ptr<AccessibleChoiceList> m_choices;  // a combo box's
    Published m_published;
    std::string m_nameReturned, m_descriptionReturned;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AccessibleNode)
};

} // namespace Tarvel
