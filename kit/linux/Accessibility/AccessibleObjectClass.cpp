/*
 * Defines the GObject types behind the published ATK objects and fills their class and interface
 * tables with C functions that forward each call to C++. An instance is an AtkObject followed by a
 * pointer to its node, choice list or tree. A call checks that this thread holds the message
 * thread, reads that pointer and asks the C++ object, or returns a fallback if either step fails.
 * The create functions set the shared library pointer before a type is registered, since
 * registration runs through it. release() clears the instance's pointer, which lets the ATK object
 * outlive its C++ side.
 */
#include "AccessibleObjectClass.h"

#include "AccessibleChoiceList.h"
#include "AccessibleNode.h"
#include "AccessibleTree.h"

#include <map>

namespace Tarvel
{
namespace
{
/** The library is loaded before the first type is registered and never unloaded. */
const AtkLibrary* atk = nullptr;

// The AtkObject must stay the first member: GObject and ATK treat a pointer to it as a pointer to
// the whole struct, and the casts below rely on that. GObject fills new instances with zeros, so
// node is null until createComponentObject() sets it.
struct ComponentObject
{
    AtkObject parent;
    AccessibleNode* node;  // null once the component has gone
};

// One type serves both the menu and its items; index tells them apart, with
// AccessibleChoiceList::menuIndex for the menu. It is set at creation and not changed afterwards.
struct ChoiceObject
{
    AtkObject parent;
    AccessibleChoiceList* list;  // null once the combo box's object has gone
    int index;
};

// Laid out like the other two, with the AtkObject first. tree becomes null in release().
struct ApplicationObject
{
    AtkObject parent;
    AccessibleTree* tree;
};

/** Whether the components stand still for this thread: it is the message thread, or holds it
    for a dispatch (BridgeThread). At any other time an object answers as one whose C++ side
    has gone, and debug builds stop here. */
bool componentsHeld()
{
    // The check also fails when there is no MessageManager at all, as after JUCE has shut down, so
    // late calls get fallbacks too.
    const auto held = juce::MessageManager::existsAndIsLockedByCurrentThread();
    jassert (held);
    return held;
}

// Takes a void pointer because the interface functions pass AtkComponent, AtkAction or
// AtkSelection pointers, all with the address of the same instance. The object must be a
// ComponentObject: the cast itself checks nothing.
AccessibleNode* nodeOf (void* object)
{
    return componentsHeld() ? static_cast<ComponentObject*> (object)->node : nullptr;
}

// The thread is checked before the pointer is read, so an object asked at the wrong time looks the
// same as one that has been released.
AccessibleChoiceList* choiceListOf (AtkObject* object)
{
    return componentsHeld() ? reinterpret_cast<ChoiceObject*> (object)->list : nullptr;
}

/** What the node answers, or the fallback once the object is cut off from its node. */
template <typename Result, typename Ask>
Result askNode (void* object, Result fallback, Ask ask)
{
    // The fallback also fixes the result type when the caller names none: 0 makes it int,
    // ATK_ROLE_INVALID makes it AtkRole.
    auto* node = nodeOf (object);
    return node != nullptr ? ask (*node) : fallback;
}

/** What the tree answers, or the fallback once the application object is cut off from it. */
template <typename Result, typename Ask>
Result askTree (AtkObject* object, Result fallback, Ask ask)
{
    auto* tree = componentsHeld() ? reinterpret_cast<ApplicationObject*> (object)->tree : nullptr;
    return tree != nullptr ? ask (*tree) : fallback;
}

/** What an object cut off from its C++ side answers for its states. */
AtkStateSet* defunctStates()
{
    // The set is new on each call because the caller takes ownership of it.
    auto* states = atk->stateSetNew();
    atk->stateSetAddState (states, ATK_STATE_DEFUNCT);
    return states;
}

// ATK's ref_child and ref_selection hand the caller a reference to give up later, whereas nodes,
// lists and trees return borrowed pointers. Without the extra reference, the caller's unref would
// take away the one held on the C++ side. Null is passed through, as g_object_ref() doesn't accept
// it.
AtkObject* withReference (AtkObject* object)
{
    return object != nullptr ? static_cast<AtkObject*> (atk->objectRef (object)) : nullptr;
}

//==============================================================================
const gchar* componentName (AtkObject* object)
{
    // The result type is spelled out because a nullptr fallback would be deduced as
    // std::nullptr_t. The text belongs to the node and holds until its name is asked for again.
    return askNode<const gchar*> (object, nullptr, [] (AccessibleNode& node) { return node.getName(); });
}

const gchar* componentDescription (AtkObject* object)
{
    return askNode<const gchar*> (object, nullptr, [] (AccessibleNode& node) { return node.getDescription(); });
}

AtkRole componentRole (AtkObject* object)
{
    return askNode (object, ATK_ROLE_INVALID, [] (AccessibleNode& node) { return node.getRole(); });
}

AtkStateSet* componentStates (AtkObject* object)
{
    if (auto* node = nodeOf (object))
        return node->createStateSet();

    return defunctStates();
}

gint componentChildCount (AtkObject* object)
{
    return askNode (object, 0, [] (AccessibleNode& node) { return node.getNumChildren(); });
}

AtkObject* componentChild (AtkObject* object, gint index)
{
    return askNode<AtkObject*> (object, nullptr, [index] (AccessibleNode& node) { return withReference (node.getChild (index)); });
}

// No reference is added here, unlike in componentChild(): ATK's get_parent returns a borrowed
// pointer, and a reference would never be given up.
AtkObject* componentParent (AtkObject* object)
{
    return askNode<AtkObject*> (object, nullptr, [] (AccessibleNode& node) { return node.getParentObject(); });
}

gint componentIndexInParent (AtkObject* object)
{
    return askNode (object, -1, [] (AccessibleNode& node) { return node.getIndexInParent(); });
}

AtkRelationSet* componentRelations (AtkObject* object)
{
    // Spelled out for the same reason as componentStates(): the empty set should be created only
    // when it is returned.
    if (auto* node = nodeOf (object))
        return node->createRelationSet();

    return atk->relationSetNew();
}

// GObject runs this once for each registered type, before its first instance exists. The class
// starts as a copy of AtkObject's, so slots that aren't assigned keep the inherited behaviour.
void initialiseComponentClass (gpointer klass, gpointer)
{
    auto* objectClass = static_cast<AtkObjectClass*> (klass);
    objectClass->get_name = componentName;
    objectClass->get_description = componentDescription;
    objectClass->get_role = componentRole;
    objectClass->ref_state_set = componentStates;
    objectClass->get_n_children = componentChildCount;
    objectClass->ref_child = componentChild;
    objectClass->get_parent = componentParent;
    objectClass->get_index_in_parent = componentIndexInParent;
    objectClass->ref_relation_set = componentRelations;
}

//==============================================================================
void componentExtents (AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates)
{
    // A cut-off object yields an empty rectangle, so all four outputs are written in either case,
    // with zeros if there is no node.
    const auto extents = askNode (component, juce::Rectangle<int>(),
                                  [coordinates] (AccessibleNode& node) { return node.getExtents (coordinates); });
    *x = extents.getX();
    *y = extents.getY();
    *width = extents.getWidth();
    *height = extents.getHeight();
}

// Runs at once, inside the call, because the answer has to say whether the element got the focus;
// doAction() is deferred instead.
gboolean componentGrabFocus (AtkComponent* component)
{
    return askNode (component, FALSE, [] (AccessibleNode& node) { return node.grabFocus() ? TRUE : FALSE; });
}

void initialiseComponentInterface (gpointer iface, gpointer)
{
    auto* component = static_cast<AtkComponentIface*> (iface);
    component->get_extents = componentExtents;
    component->grab_focus = componentGrabFocus;
}

//==============================================================================
gint actionCount (AtkAction* action)
{
    return askNode (action, 0, [] (AccessibleNode& node) { return node.getNumActions(); });
}

const gchar* actionName (AtkAction* action, gint index)
{
    return askNode<const gchar*> (action, nullptr, [index] (AccessibleNode& node) { return node.getActionName (index); });
}

// TRUE says that the index was valid and the action is queued; it has not run yet when this
// returns.
gboolean doAction (AtkAction* action, gint index)
{
    return askNode (action, FALSE, [index] (AccessibleNode& node) { return node.doAction (index) ? TRUE : FALSE; });
}

void initialiseActionInterface (gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*> (iface);
    action->get_n_actions = actionCount;
    action->get_name = actionName;
    // Both name slots share one function, so a client asking for the localised name gets the same
    // fixed word, such as "click".
    action->get_localized_name = actionName;
    action->do_action = doAction;
}

//==============================================================================
gint selectionCount (AtkSelection* selection)
{
    return askNode (selection, 0, [] (AccessibleNode& node) { return node.getSelectionCount(); });
}

// The index counts within the selection, and the item is returned with a reference for the caller
// to give up.
AtkObject* selectedChild (AtkSelection* selection, gint index)
{
    return askNode<AtkObject*> (selection, nullptr,
                                [index] (AccessibleNode& node) { return withReference (node.getSelectedChild (index)); });
}

gboolean isChildSelected (AtkSelection* selection, gint index)
{
    return askNode (selection, FALSE, [index] (AccessibleNode& node) { return node.isChildSelected (index) ? TRUE : FALSE; });
}

gboolean addSelection (AtkSelection* selection, gint index)
{
    return askNode (selection, FALSE, [index] (AccessibleNode& node) { return node.addSelection (index) ? TRUE : FALSE; });
}

void initialiseSelectionInterface (gpointer iface, gpointer)
{
    // Clearing, removing and selecting all stay unset, and ATK answers FALSE for them. A combo box
    // has one choice at most, and adding a selection replaces it.
    auto* selection = static_cast<AtkSelectionIface*> (iface);
    selection->get_selection_count = selectionCount;
    selection->ref_selection = selectedChild;
    selection->is_child_selected = isChildSelected;
    selection->add_selection = addSelection;
}

//==============================================================================
/** AtkWindow has signals only; implementing it is what lets the bridge announce windows. */
void initialiseWindowInterface (gpointer, gpointer)
{
}

//==============================================================================
/** An AtkObject subclass whose instances are instanceSize bytes and whose class initialise sets up. */
GType registerObjectType (const char* name, GClassInitFunc initialise, guint instanceSize)
{
    // instanceSize has to cover the whole struct, since GObject allocates exactly that much for
    // the pointers behind the AtkObject. The class size is AtkObject's own, as no slots are added.
    // No instance initialiser is given; the create functions fill in the fields.
    return atk->typeRegisterStaticSimple (atk->objectGetType(), name, sizeof (AtkObjectClass), initialise,
                                          instanceSize, nullptr, GTypeFlags {});
}

GType componentType (int interfaces)
{
    // One type for each combination of interfaces.
    static std::map<int, GType> types;

    // A type is registered once per process under its name, and GObject refuses the same name a
    // second time, so later objects with the same interfaces reuse the stored type.
    if (const auto known = types.find (interfaces); known != types.end())
        return known->second;

    // The flags become part of the name, which keeps the types distinct: a combination with the
    // value 3 is registered as "TarvelAccessible3".
    const auto name = "TarvelAccessible" + juce::String (interfaces);
    const auto type = registerObjectType (name.toRawUTF8(), initialiseComponentClass, sizeof (ComponentObject));

    const auto add = [type] (GType iface, GInterfaceInitFunc initialise)
    {
        const GInterfaceInfo info { initialise, nullptr, nullptr };
        atk->typeAddInterfaceStatic (type, iface, &info);
    };

    // Each component object has extents and can be asked to take the focus, so this interface
    // doesn't depend on a flag. All the interfaces are added before the type is returned, because
    // GObject doesn't accept new ones once the class has been initialised.
    add (atk->componentGetType(), initialiseComponentInterface);

    // Clients find out what an object can do from the interfaces its type implements, so an
    // element without actions gets a type without this one.
    if ((interfaces & AccessibleObjectClass::actions) != 0)
        add (atk->actionGetType(), initialiseActionInterface);

    if ((interfaces & AccessibleObjectClass::window) != 0)
        add (atk->windowGetType(), initialiseWindowInterface);

    if ((interfaces & AccessibleObjectClass::selection) != 0)
        add (atk->selectionGetType(), initialiseSelectionInterface);

    types.emplace (interfaces, type);
    return type;
}

//==============================================================================
/** What the choice list answers for the object, or the fallback once it is cut off. */
template <typename Result, typename Ask>
Result askChoices (AtkObject* object, Result fallback, Ask ask)
{
    // The counterpart of askNode() for choice objects, which also passes the stored index, so that
    // one list can answer for the menu and all its items.
    auto* list = choiceListOf (object);
    return list != nullptr ? ask (*list, reinterpret_cast<ChoiceObject*> (object)->index) : fallback;
}

const gchar* choiceName (AtkObject* object)
{
    return askChoices<const gchar*> (object, nullptr, [] (AccessibleChoiceList& list, int index) { return list.getName (index); });
}

AtkRole choiceRole (AtkObject* object)
{
    return askChoices (object, ATK_ROLE_INVALID, [] (AccessibleChoiceList& list, int index) { return list.getRole (index); });
}

AtkStateSet* choiceStates (AtkObject* object)
{
    // Written out like componentStates(), so that the defunct set is created only when the list is
    // gone.
    if (auto* list = choiceListOf (object))
        return list->createStateSet (reinterpret_cast<ChoiceObject*> (object)->index);

    return defunctStates();
}

gint choiceChildCount (AtkObject* object)
{
    return askChoices (object, 0, [] (AccessibleChoiceList& list, int index) { return list.getNumChildren (index); });
}

AtkObject* choiceChild (AtkObject* object, gint childIndex)
{
    return askChoices<AtkObject*> (object, nullptr, [childIndex] (AccessibleChoiceList& list, int index)
                                   { return withReference (list.getChild (index, childIndex)); });
}

// The parent is borrowed, as in componentParent(), so no reference is added.
AtkObject* choiceParent (AtkObject* object)
{
    return askChoices<AtkObject*> (object, nullptr, [] (AccessibleChoiceList& list, int index) { return list.getParentObject (index); });
}

gint choiceIndexInParent (AtkObject* object)
{
    return askChoices (object, -1, [] (AccessibleChoiceList& list, int index) { return list.getIndexInParent (index); });
}

// Description and relations aren't assigned, so AtkObject's own versions answer for them.
void initialiseChoiceClass (gpointer klass, gpointer)
{
    auto* objectClass = static_cast<AtkObjectClass*> (klass);
    objectClass->get_name = choiceName;
    objectClass->get_role = choiceRole;
    objectClass->ref_state_set = choiceStates;
    objectClass->get_n_children = choiceChildCount;
    objectClass->ref_child = choiceChild;
    objectClass->get_parent = choiceParent;
    objectClass->get_index_in_parent = choiceIndexInParent;
}

GType choiceType()
{
    // A static inside the function is initialised on the first call, when createChoiceObject() has
    // already set the library pointer. At namespace scope it would be initialised at program
    // start, with no library to register through.
    static const GType type = registerObjectType ("TarvelAccessibleChoice", initialiseChoiceClass, sizeof (ChoiceObject));
    return type;
}

//==============================================================================
const gchar* applicationName (AtkObject* object)
{
    return askTree<const gchar*> (object, nullptr, [] (AccessibleTree& tree) { return tree.getApplicationName(); });
}

// Answered without the tree, so the role stays the same after release() and on any thread.
AtkRole applicationRole (AtkObject*)
{
    return ATK_ROLE_APPLICATION;
}

gint applicationChildCount (AtkObject* object)
{
    return askTree (object, 0, [] (AccessibleTree& tree) { return tree.getNumWindows(); });
}

AtkObject* applicationChild (AtkObject* object, gint index)
{
    return askTree<AtkObject*> (object, nullptr, [index] (AccessibleTree& tree) { return withReference (tree.getWindow (index)); });
}

// The application object is the root of what is published, so it has no position in a parent.
gint applicationIndexInParent (AtkObject*)
{
    return -1;
}

// States, parent and description keep AtkObject's behaviour; only the name and the windows come
// from the tree.
void initialiseApplicationClass (gpointer klass, gpointer)
{
    auto* objectClass = static_cast<AtkObjectClass*> (klass);
    objectClass->get_name = applicationName;
    objectClass->get_role = applicationRole;
    objectClass->get_n_children = applicationChildCount;
    objectClass->ref_child = applicationChild;
    objectClass->get_index_in_parent = applicationIndexInParent;
}

GType applicationType()
{
    static const GType type = registerObjectType ("TarvelAccessibleApplication", initialiseApplicationClass,
                                                  sizeof (ApplicationObject));
    return type;
}
} // namespace

//==============================================================================
AtkObject* AccessibleObjectClass::createComponentObject (const AtkLibrary& library, AccessibleNode& node, int interfaces)
{
    // The library pointer has to be set first, because componentType() may register a type through
    // it.
    atk = &library;
    auto* object = static_cast<ComponentObject*> (atk->objectNew (componentType (interfaces), nullptr));
    // Set only after the object has been built, so a question that arrives during construction
    // finds null and gets the fallback. The reference from objectNew passes to the caller, who
    // gives it up through release().
    object->node = &node;
    return &object->parent;
}

AtkObject* AccessibleObjectClass::createApplicationObject (const AtkLibrary& library, AccessibleTree& tree)
{
    atk = &library;
    auto* object = static_cast<ApplicationObject*> (atk->objectNew (applicationType(), nullptr));
    object->tree = &tree;
    return &object->parent;
}

AtkObject* AccessibleObjectClass::createChoiceObject (const AtkLibrary& library, AccessibleChoiceList& list, int index)
{
    // Same order as for components: library pointer, type, instance, then the fields that tie it
    // to the C++ side.
    atk = &library;
    auto* object = static_cast<ChoiceObject*> (atk->objectNew (choiceType(), nullptr));
    object->list = &list;
    object->index = index;
    return &object->parent;
}

namespace
{
// Works by exclusion, because component types vary with their interfaces while the other two are
// single types. It therefore holds only for objects created here; a foreign AtkObject would be
// taken for a component's.
bool isComponentObject (AtkObject* object)
{
    const auto type = G_TYPE_FROM_INSTANCE (object);
    return type != choiceType() && type != applicationType();
}
} // namespace

// Null has three meanings here: the object is a choice or the application, its node has been
// released, or this thread doesn't hold the message thread.
AccessibleNode* AccessibleObjectClass::getNode (AtkObject* object)
{
    return isComponentObject (object) ? nodeOf (object) : nullptr;
}

// The object must not be null, as its type is read straight from the instance. That type decides
// which struct the pointer is cleared in.
void AccessibleObjectClass::release (AtkObject* object)
{
    // The bridge may still hold the object, and ask it, after its C++ side has gone.
    if (G_TYPE_FROM_INSTANCE (object) == applicationType())
        reinterpret_cast<ApplicationObject*> (object)->tree = nullptr;
    else if (G_TYPE_FROM_INSTANCE (object) == choiceType())
        reinterpret_cast<ChoiceObject*> (object)->list = nullptr;
    else
        reinterpret_cast<ComponentObject*> (object)->node = nullptr;

    // The pointer is already null here, so a listener that queries the object during this signal
    // gets the defunct answers. The reference goes last, because giving it up may free the object.
    atk->notifyStateChange (object, ATK_STATE_DEFUNCT, TRUE);
    atk->objectUnref (object);
}

} // namespace Tarvel
