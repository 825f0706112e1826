/*
 * Answers ATK's questions about one JUCE component by reading its accessibility handler afresh on
 * each call, and turns differences between two readings into ATK signals. Construction picks the
 * ATK interfaces, creates the object, adds a choice list for a combo box with fixed text, then
 * takes the first snapshot. From then on publishChanges() takes a new snapshot, compares it with
 * the stored one and emits what differs, while queries bypass the snapshot. Objects for other
 * components are obtained from the tree, and focus changes go through announceFocus() alone. Once
 * the component or its handler is gone, the answers fall back to empty, null, -1 or defunct.
 */
#include "AccessibleNode.h"

#include "AccessibleChoiceList.h"
#include "AccessibleObjectClass.h"
#include "AccessibleTree.h"

namespace Tarvel
{
namespace
{
using Role = juce::AccessibilityRole;
using ActionType = juce::AccessibilityActionType;

/** JUCE's alert window reads itself out through a hidden label that holds its title and its
    message ("Title. message"). The alert is already named by its title, so the label keeps the
    message alone, and a screen reader says the title once, as for a GTK message dialog. */
juce::String withoutAlertTitle (const juce::Component& component, const juce::String& title)
{
    // The label is recognised by its direct parent alone, so any other component, or one without a
    // parent, keeps its title unchanged.
    auto* alert = dynamic_cast<const juce::AlertWindow*> (component.getParentComponent());

    if (alert == nullptr)
        return title;

    // With an alert named "Delete", the prefix "Delete. " is 8 characters long, so "Delete. Are
    // you sure?" becomes "Are you sure?". A title that doesn't begin with the prefix is returned
    // whole.
    const auto prefix = alert->getName() + ". ";
    return title.startsWith (prefix) ? title.substring (prefix.length()) : title;
}

/** The ATK role that desktop screen readers know for each of JUCE's roles. */
AtkRole atkRoleFor (Role role)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a role that JUCE adds. The two roles without an ATK counterpart leave the switch and
    // become a plain panel.
    switch (role)
    {
        case Role::button:        return ATK_ROLE_PUSH_BUTTON;
        case Role::toggleButton:  return ATK_ROLE_CHECK_BOX;
        case Role::radioButton:   return ATK_ROLE_RADIO_BUTTON;
        case Role::comboBox:      return ATK_ROLE_COMBO_BOX;
        case Role::image:         return ATK_ROLE_IMAGE;
        case Role::slider:        return ATK_ROLE_SLIDER;
        case Role::label:         return ATK_ROLE_LABEL;
        case Role::staticText:    return ATK_ROLE_STATIC;
        case Role::editableText:  return ATK_ROLE_ENTRY;
        case Role::menuItem:      return ATK_ROLE_MENU_ITEM;
        case Role::menuBar:       return ATK_ROLE_MENU_BAR;
        case Role::popupMenu:     return ATK_ROLE_MENU;
        case Role::table:         return ATK_ROLE_TABLE;
        case Role::tableHeader:   return ATK_ROLE_TABLE_ROW;
        case Role::column:        return ATK_ROLE_TABLE_COLUMN_HEADER;
        case Role::row:           return ATK_ROLE_TABLE_ROW;
        case Role::cell:          return ATK_ROLE_TABLE_CELL;
        case Role::hyperlink:     return ATK_ROLE_LINK;
        case Role::list:          return ATK_ROLE_LIST;
        case Role::listItem:      return ATK_ROLE_LIST_ITEM;
        case Role::tree:          return ATK_ROLE_TREE;
        case Role::treeItem:      return ATK_ROLE_TREE_ITEM;
        case Role::progressBar:   return ATK_ROLE_PROGRESS_BAR;
        case Role::group:         return ATK_ROLE_GROUPING;
        case Role::dialogWindow:  return ATK_ROLE_DIALOG;
        case Role::window:        return ATK_ROLE_FRAME;
        case Role::scrollBar:     return ATK_ROLE_SCROLL_BAR;
        case Role::tooltip:       return ATK_ROLE_TOOL_TIP;
        case Role::splashScreen:  return ATK_ROLE_WINDOW;
        case Role::ignored:
        case Role::unspecified:   break;
    }

    return ATK_ROLE_PANEL;
}

bool isWindowRole (Role role)
{
    return role == Role::window || role == Role::dialogWindow;
}

/** The actions published, in this order, with the names ATK's convention gives them. */
const std::pair<ActionType, const char*> publishedActions[] { { ActionType::press, "click" },
                                                              { ActionType::toggle, "toggle" },
                                                              { ActionType::showMenu, "popup" } };

constexpr juce::uint64 stateBit (AtkStateType state)
{
    // The 1 is widened before the shift because some ATK states are numbered above 31, which would
    // overflow a 32-bit int.
    return juce::uint64 (1) << state;
}

juce::Rectangle<int> toPhysical (juce::Rectangle<int> logical)
{
    // JUCE lays components out in logical units, while ATK's extents are in screen pixels: on a
    // display with scale 2, a width of 100 becomes 200.
    return juce::Desktop::getInstance().getDisplays().logicalToPhysical (logical);
}

/** The label attached to component (JUCE's way of captioning it), found among its siblings. */
juce::Label* captionOf (const juce::Component& component)
{
    // JUCE places an attached label in the same parent as the component it captions, so searching
    // the siblings is enough. The first match wins, and a component without a parent has no
    // caption.
    if (auto* parent = component.getParentComponent())
        for (auto* sibling : parent->getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (sibling); label != nullptr && label->getAttachedComponent() == &component)
                return label;

    return nullptr;
}

/** A combo box whose list a screen reader reads as a GTK combo box's menu. One with editable
    text is left as JUCE publishes it. */
juce::ComboBox* choiceComboBox (juce::Component& component)
{
    auto* comboBox = dynamic_cast<juce::ComboBox*> (&component);
    return comboBox != nullptr && ! comboBox->isTextEditable() ? comboBox : nullptr;
}
} // namespace

//==============================================================================
AccessibleNode::AccessibleNode (AccessibleTree& tree, juce::Component& component)
    : m_tree (tree),
      m_atk (tree.getLibrary()),
      m_component (&component)
{
    // The interfaces are settled here, once, because a GObject's interfaces belong to its type and
    // can't be added to a single instance. getActionTypes() can already be called, as the
    // initialiser list has set m_component.
    int interfaces = AccessibleObjectClass::plain;

    if (! getActionTypes().empty())
        interfaces |= AccessibleObjectClass::actions;

    if (component.isOnDesktop())
        interfaces |= AccessibleObjectClass::window;

    auto* comboBox = choiceComboBox (component);

    if (comboBox != nullptr)
        interfaces |= AccessibleObjectClass::selection;

    // The object has to exist before the choice list, which is given a reference to it as the
    // combo box's object.
    m_object = AccessibleObjectClass::createComponentObject (m_atk, *this, interfaces);

    if (comboBox != nullptr)
        m_choices = std::make_unique<AccessibleChoiceList> (m_atk, *m_object, *comboBox);

    // The first snapshot comes after the choice list, so that its menu counts among the children
    // already published. Taken earlier, it would make the first publishChanges() report the menu
    // as a new child.
    m_published = capture();
}

// The choice list refers to m_object, so it is destroyed while this node still holds its
// reference. Left to the member destructors, it would go only after release() had given that
// reference up.
AccessibleNode::~AccessibleNode()
{
    m_choices.reset();
    AccessibleObjectClass::release (m_object);
}

// Null in two cases: the component has been deleted, or JUCE has no handler for it at present.
// JUCE can also replace a component's handler, so callers fetch it for each answer and don't keep
// it.
juce::AccessibilityHandler* AccessibleNode::getHandler() const
{
    auto* component = getComponent();
    return component != nullptr ? component->getAccessibilityHandler() : nullptr;
}

//==============================================================================
juce::String AccessibleNode::getTitle() const
{
    auto* handler = getHandler();

    if (handler == nullptr)
        return {};

    // A captioned element is named by its caption, as GTK names a widget by its label; JUCE
    // names a combo box by its current choice, which is published as its selection instead.
    if (auto* caption = captionOf (handler->getComponent()))
        return caption->getText();

    // Reached only without a caption. The alert prefix is removed first; a window whose title is
    // then still empty tries its component name, and after that the application's name.
    auto title = withoutAlertTitle (handler->getComponent(), handler->getTitle());

    // A window without an accessible title is read by the name its title bar shows.
    if (title.isEmpty() && isWindowRole (handler->getRole()))
    {
        title = handler->getComponent().getName();

        if (title.isEmpty())
            title = m_tree.getApplicationName();
    }

    return title;
}

// The text is kept in a member because the caller gets a bare pointer. That pointer holds until
// the next getName() on this node, or until the node is destroyed.
const char* AccessibleNode::getName()
{
    m_nameReturned = getTitle().toStdString();
    return m_nameReturned.c_str();
}

juce::String AccessibleNode::getDescriptionText() const
{
    auto* handler = getHandler();

    if (handler == nullptr)
        return {};

    // A text that a child shows is left out: a screen reader would read it twice (JUCE gives
    // a message box its message as description and as a label).
    const auto description = handler->getDescription();

    // Only direct published children are compared, and only an exact match drops the description.
    // An empty description that matches an untitled child gives the same empty result either way.
    for (auto* child : publishedChildrenOf (*handler))
        if (child->getTitle() == description)
            return {};

    return description;
}

// The pointer follows the same rule as in getName(), with a buffer of its own, so asking for the
// name doesn't invalidate a description still in use.
const char* AccessibleNode::getDescription()
{
    m_descriptionReturned = getDescriptionText().toStdString();
    return m_descriptionReturned.c_str();
}

AtkRole AccessibleNode::getRole() const
{
    auto* handler = getHandler();

    if (handler == nullptr)
        return ATK_ROLE_INVALID;

    // JUCE gives message boxes the dialog role; desktops read an alert out as soon as it shows.
    if (dynamic_cast<const juce::AlertWindow*> (&handler->getComponent()) != nullptr)
        return ATK_ROLE_ALERT;

    return atkRoleFor (handler->getRole());
}

// Packs the states into one integer, a bit per ATK state, so that snapshots can be stored and
// compared cheaply. Without a handler, defunct is the only state reported.
juce::uint64 AccessibleNode::getStates() const
{
    auto* handler = getHandler();

    if (handler == nullptr)
        return stateBit (ATK_STATE_DEFUNCT);

    const auto& component = handler->getComponent();
    const auto state = handler->getCurrentState();
    juce::uint64 states = 0;

    const auto set = [&states] (AtkStateType type, bool on)
    {
        if (on)
            states |= stateBit (type);
    };

    set (ATK_STATE_VISIBLE, component.isVisible());
    // Visible is the component's own flag. Showing also needs its parents to be visible and the
    // element to lie within the part of its parent that can be seen, so a row scrolled out of a
    // list is visible but not showing.
    set (ATK_STATE_SHOWING, component.isShowing() && handler->isVisibleWithinParent());
    set (ATK_STATE_ENABLED, component.isEnabled());
    set (ATK_STATE_SENSITIVE, component.isEnabled());
    set (ATK_STATE_FOCUSABLE, state.isFocusable());
    // The false argument leaves out focus held by a child, so a panel around a focused text field
    // doesn't claim the focus as well.
    set (ATK_STATE_FOCUSED, handler->hasFocus (false));
    set (ATK_STATE_CHECKABLE, state.isCheckable());
    set (ATK_STATE_CHECKED, state.isChecked());
    set (ATK_STATE_EXPANDABLE, state.isExpandable());
    set (ATK_STATE_EXPANDED, state.isExpanded());
#if ATK_CHECK_VERSION (2, 38, 0)
    // Older ATK (Debian 11's 2.36, which releases are built with) has no collapsed state.
    set (ATK_STATE_COLLAPSED, state.isCollapsed());
#endif
    set (ATK_STATE_SELECTABLE, state.isSelectable());
    set (ATK_STATE_SELECTED, state.isSelected());
    set (ATK_STATE_MULTISELECTABLE, state.isMultiSelectable());
    // Active and modal are window states here: both tests require the component to be on the
    // desktop, so a child component never has either.
    set (ATK_STATE_ACTIVE, isActiveWindow());
    set (ATK_STATE_MODAL, component.isOnDesktop() && component.isCurrentlyModal());
    return states;
}

// Expands the bits of getStates() into a new ATK set, which passes to the caller.
AtkStateSet* AccessibleNode::createStateSet() const
{
    auto* set = m_atk.stateSetNew();
    const auto states = getStates();

    for (int type = 0; type < ATK_STATE_LAST_DEFINED; ++type)
        if ((states & stateBit ((AtkStateType) type)) != 0)
            m_atk.stateSetAddState (set, (AtkStateType) type);

    return set;
}

// A window is active when the focused component lies inside it or is the window itself. When no
// component of this application has the focus, no window is active.
bool AccessibleNode::isActiveWindow() const
{
    auto* component = getComponent();
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    return component != nullptr && component->isOnDesktop() && focused != nullptr
        && focused->getTopLevelComponent() == component;
}

//==============================================================================
bool AccessibleNode::isPublished (juce::AccessibilityHandler& handler)
{
    // One of the four is enough. The children counted here are unfiltered, so a container stays
    // published even if none of its own children are.
    return handler.getRole() != Role::unspecified || handler.getTitle().isNotEmpty()
        || handler.getDescription().isNotEmpty() || ! handler.getChildren().empty();
}

// Removal keeps the order of the remaining handlers. Child counts, child lookups and
// getIndexInParent() all rest on this list, so a change to the filter or the order shifts the
// indices in all of them together.
std::vector<juce::AccessibilityHandler*> AccessibleNode::publishedChildrenOf (const juce::AccessibilityHandler& handler)
{
    auto children = handler.getChildren();
    children.erase (std::remove_if (children.begin(), children.end(), [] (auto* child) { return ! isPublished (*child); }),
                    children.end());
    return children;
}

// The menu of a combo box comes last, after the children JUCE reports: with one published child it
// has index 1, with none index 0. The pointers are borrowed; no reference is added for the caller.
std::vector<AtkObject*> AccessibleNode::getChildObjects() const
{
    std::vector<AtkObject*> children;

    if (auto* handler = getHandler())
        for (auto* child : publishedChildrenOf (*handler))
            children.push_back (m_tree.objectFor (&child->getComponent()));

    if (m_choices != nullptr)
        children.push_back (m_choices->getMenu());

    return children;
}

int AccessibleNode::getNumChildren() const
{
    return (int) getChildObjects().size();
}

AtkObject* AccessibleNode::getChild (int index)
{
    const auto children = getChildObjects();
    // The list is built anew for each call, so an index from an earlier count may no longer exist;
    // it then gives null, as a negative one does.
    return juce::isPositiveAndBelow (index, children.size()) ? children[(size_t) index] : nullptr;
}

// The parent is taken from the handlers, not from the component hierarchy, so that it matches the
// lists of children. A handler without a parent belongs under the root if its component is a
// desktop window, and otherwise has no parent object.
AtkObject* AccessibleNode::getParentObject() const
{
    auto* handler = getHandler();

    if (handler == nullptr)
        return nullptr;

    if (auto* parent = handler->getParent())
        return m_tree.objectFor (&parent->getComponent());

    return handler->getComponent().isOnDesktop() ? m_tree.getRootObject() : nullptr;
}

int AccessibleNode::getIndexInParent() const
{
    auto* handler = getHandler();

    if (handler == nullptr)
        return -1;

    // The position is looked up in the same filtered list from which the parent answers
    // getChild(), so the two agree. An element filtered out of that list gets -1.
    if (auto* parent = handler->getParent())
    {
        const auto siblings = publishedChildrenOf (*parent);
        const auto found = std::find (siblings.begin(), siblings.end(), handler);
        return found != siblings.end() ? (int) std::distance (siblings.begin(), found) : -1;
    }

    return m_tree.getWindowIndex (handler->getComponent());
}

AtkRelationSet* AccessibleNode::createRelationSet()
{
    // The set is created before the component is checked, so the caller receives one it owns even
    // when there is nothing to relate.
    auto* relations = m_atk.relationSetNew();
    auto* component = getComponent();

    if (component == nullptr)
        return relations;

    // ATK relations run one way, so each side states its own: the captioned element names its
    // label here, and the label names its element below.
    if (auto* caption = captionOf (*component))
        m_atk.relationSetAddRelationByType (relations, ATK_RELATION_LABELLED_BY, m_tree.objectFor (caption));

    if (auto* label = dynamic_cast<juce::Label*> (component))
        if (auto* labelled = label->getAttachedComponent())
            m_atk.relationSetAddRelationByType (relations, ATK_RELATION_LABEL_FOR, m_tree.objectFor (labelled));

    return relations;
}

juce::Rectangle<int> AccessibleNode::getExtents (AtkCoordType coordinates) const
{
    auto* component = getComponent();

    if (component == nullptr)
        return {};

    // The origin stays at 0, 0 for screen coordinates, and for parent coordinates when the handler
    // has no parent.
    juce::Point<int> origin;

    if (coordinates == ATK_XY_WINDOW)
        origin = toPhysical (component->getTopLevelComponent()->getScreenBounds()).getPosition();

    if (coordinates == ATK_XY_PARENT)
        if (auto* handler = getHandler())
            if (auto* parent = handler->getParent())
                origin = toPhysical (parent->getComponent().getScreenBounds()).getPosition();

    // Both rectangles are converted to pixels before the subtraction. An element at 300, 200 in a
    // window at 100, 50 is reported at 200, 150; its size is unaffected.
    return toPhysical (component->getScreenBounds()) - origin;
}

bool AccessibleNode::grabFocus()
{
    if (auto* handler = getHandler())
        handler->getActions().invoke (ActionType::focus);

    // The focus action may have changed the tree; ask again.
    if (auto* handler = getHandler())
    {
        handler->grabFocus();
        // The result tells whether the element itself holds the focus now, not merely that the
        // request was made.
        return handler->hasFocus (false);
    }

    return false;
}

//==============================================================================
std::vector<ActionType> AccessibleNode::getActionTypes() const
{
    // The order comes from publishedActions, not from the handler, and the index ATK uses is a
    // position in this shorter list. A handler with only toggle and showMenu has "toggle" at 0 and
    // "popup" at 1.
    std::vector<ActionType> types;

    if (auto* handler = getHandler())
        for (const auto& [type, name] : publishedActions)
            if (handler->getActions().contains (type))
                types.push_back (type);

    return types;
}

int AccessibleNode::getNumActions() const
{
    return (int) getActionTypes().size();
}

// Goes from index to action type and from there to the name. The name is a string literal, so the
// pointer stays valid; an index out of range gives null.
const char* AccessibleNode::getActionName (int index) const
{
    const auto types = getActionTypes();

    if (! juce::isPositiveAndBelow (index, types.size()))
        return nullptr;

    for (const auto& [type, name] : publishedActions)
        if (type == types[(size_t) index])
            return name;

    return nullptr;
}

bool AccessibleNode::doAction (int index)
{
    const auto types = getActionTypes();

    if (! juce::isPositiveAndBelow (index, types.size()))
        return false;

    // The index is resolved to an action type now, because the list may differ by the time the
    // message runs. The lambda holds a safe pointer to the component rather than this node, since
    // either may be gone by then, and looks the handler up again. True therefore means that the
    // action was queued.
    juce::MessageManager::callAsync ([component = m_component, type = types[(size_t) index]]
    {
        if (component != nullptr)
            if (auto* handler = component->getAccessibilityHandler())
                handler->getActions().invoke (type);
    });

    return true;
}

//==============================================================================
int AccessibleNode::getSelectionCount() const
{
    return m_choices != nullptr ? m_choices->getSelectionCount() : 0;
}

// The index counts within the selection, which holds one item at most, so only 0 can give an
// object.
AtkObject* AccessibleNode::getSelectedChild (int index)
{
    return m_choices != nullptr && index == 0 ? m_choices->getSelectedItem() : nullptr;
}

// Here the index is handed on as the item's position in the list, unlike in getSelectedChild().
bool AccessibleNode::isChildSelected (int index) const
{
    return m_choices != nullptr && m_choices->isItemSelected (index);
}

bool AccessibleNode::addSelection (int index)
{
    return m_choices != nullptr && m_choices->select (index);
}

//==============================================================================
AccessibleNode::Published AccessibleNode::capture() const
{
    // The texts are read directly, not through getName() and getDescription(), which would
    // overwrite the buffers that earlier callers may still point into.
    Published now;
    now.name = getTitle().toStdString();
    now.description = getDescriptionText().toStdString();

    // Focus moves are announced by the tree, which knows where focus went.
    now.states = getStates() & ~stateBit (ATK_STATE_FOCUSED);
    now.children = getChildObjects();
    return now;
}

void AccessibleNode::publishChanges()
{
    auto now = capture();

    if (now.name != m_published.name)
        m_atk.objectNotify (reinterpret_cast<GObject*> (m_object), "accessible-name");

    if (now.description != m_published.description)
        m_atk.objectNotify (reinterpret_cast<GObject*> (m_object), "accessible-description");

    // The new snapshot is stored before the state and child signals go out, so
    // getPublishedChildren() already gives the new list while they are handled. The old one lives
    // on in before for the comparison.
    const auto before = std::exchange (m_published, std::move (now));
    publishStateChanges (before.states, m_published.states);
    m_tree.publishChildChanges (m_object, before.children, m_published.children);

    if (m_choices != nullptr)
        m_choices->publishChanges();
}

void AccessibleNode::publishStateChanges (juce::uint64 before, juce::uint64 now)
{
    // The exclusive or leaves just the bits that differ. From 0110 to 0011 it gives 0101: bit 0 is
    // announced as set, bit 2 as cleared, and bit 1 stays silent.
    for (int type = 0; type < ATK_STATE_LAST_DEFINED; ++type)
    {
        const auto bit = stateBit ((AtkStateType) type);

        if (((before ^ now) & bit) != 0)
            m_atk.notifyStateChange (m_object, (AtkStateType) type, (now & bit) != 0);
    }

    // Activation is sent as a window signal on top of the state change. The active state needs a
    // component on the desktop, the same condition under which the constructor adds the window
    // interface.
    if (((before ^ now) & stateBit (ATK_STATE_ACTIVE)) != 0)
        m_atk.signalEmitByName (m_object, (now & stateBit (ATK_STATE_ACTIVE)) != 0 ? "activate" : "deactivate");
}

// capture() masks the focused bit out, so publishChanges() doesn't announce the same move a second
// time.
void AccessibleNode::announceFocus (bool focused)
{
    m_atk.notifyStateChange (m_object, ATK_STATE_FOCUSED, focused ? TRUE : FALSE);
}

} // namespace Tarvel
