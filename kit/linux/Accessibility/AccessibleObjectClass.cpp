#include "AccessibleObjectClass.h"

#include "AccessibleNode.h"
#include "AccessibleTree.h"

#include <map>

namespace Tarvel
{
namespace
{
/** The library is loaded before the first type is registered and never unloaded. */
const AtkLibrary* atk = nullptr;

struct ComponentObject
{
    AtkObject parent;
    AccessibleNode* node;  // null once the component has gone
};

struct ApplicationObject
{
    AtkObject parent;
    AccessibleTree* tree;
};

AccessibleNode* nodeOf (void* object)
{
    return static_cast<ComponentObject*> (object)->node;
}

/** What the node answers, or the fallback once the object is cut off from its node. */
template <typename Result, typename Ask>
Result askNode (void* object, Result fallback, Ask ask)
{
    auto* node = nodeOf (object);
    return node != nullptr ? ask (*node) : fallback;
}

AccessibleTree& treeOf (AtkObject* object)
{
    return *reinterpret_cast<ApplicationObject*> (object)->tree;
}

AtkObject* withReference (AtkObject* object)
{
    return object != nullptr ? static_cast<AtkObject*> (atk->objectRef (object)) : nullptr;
}

//==============================================================================
const gchar* componentName (AtkObject* object)
{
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

    auto* states = atk->stateSetNew();
    atk->stateSetAddState (states, ATK_STATE_DEFUNCT);
    return states;
}

gint componentChildCount (AtkObject* object)
{
    return askNode (object, 0, [] (AccessibleNode& node) { return node.getNumChildren(); });
}

AtkObject* componentChild (AtkObject* object, gint index)
{
    return askNode<AtkObject*> (object, nullptr, [index] (AccessibleNode& node) { return withReference (node.getChild (index)); });
}

AtkObject* componentParent (AtkObject* object)
{
    return askNode<AtkObject*> (object, nullptr, [] (AccessibleNode& node) { return node.getParentObject(); });
}

gint componentIndexInParent (AtkObject* object)
{
    return askNode (object, -1, [] (AccessibleNode& node) { return node.getIndexInParent(); });
}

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
}

//==============================================================================
void componentExtents (AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coordinates)
{
    const auto extents = askNode (component, juce::Rectangle<int>(),
                                  [coordinates] (AccessibleNode& node) { return node.getExtents (coordinates); });
    *x = extents.getX();
    *y = extents.getY();
    *width = extents.getWidth();
    *height = extents.getHeight();
}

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

gboolean doAction (AtkAction* action, gint index)
{
    return askNode (action, FALSE, [index] (AccessibleNode& node) { return node.doAction (index) ? TRUE : FALSE; });
}

void initialiseActionInterface (gpointer iface, gpointer)
{
    auto* action = static_cast<AtkActionIface*> (iface);
    action->get_n_actions = actionCount;
    action->get_name = actionName;
    action->get_localized_name = actionName;
    action->do_action = doAction;
}

//==============================================================================
/** AtkWindow has signals only; implementing it is what lets the bridge announce windows. */
void initialiseWindowInterface (gpointer, gpointer)
{
}

//==============================================================================
GType componentType (int interfaces)
{
    static std::map<int, GType> types;

    if (const auto known = types.find (interfaces); known != types.end())
        return known->second;

    const auto name = "TarvelAccessible" + juce::String (interfaces);
    const auto type = atk->typeRegisterStaticSimple (atk->objectGetType(), name.toRawUTF8(), sizeof (AtkObjectClass),
                                                     initialiseComponentClass, sizeof (ComponentObject), nullptr,
                                                     GTypeFlags {});

    const auto add = [type] (GType iface, GInterfaceInitFunc initialise)
    {
        const GInterfaceInfo info { initialise, nullptr, nullptr };
        atk->typeAddInterfaceStatic (type, iface, &info);
    };

    add (atk->componentGetType(), initialiseComponentInterface);

    if ((interfaces & AccessibleObjectClass::actions) != 0)
        add (atk->actionGetType(), initialiseActionInterface);

    if ((interfaces & AccessibleObjectClass::window) != 0)
        add (atk->windowGetType(), initialiseWindowInterface);

    types.emplace (interfaces, type);
    return type;
}

//==============================================================================
const gchar* applicationName (AtkObject* object)
{
    return treeOf (object).getApplicationName();
}

AtkRole applicationRole (AtkObject*)
{
    return ATK_ROLE_APPLICATION;
}

gint applicationChildCount (AtkObject* object)
{
    return treeOf (object).getNumWindows();
}

AtkObject* applicationChild (AtkObject* object, gint index)
{
    return withReference (treeOf (object).getWindow (index));
}

gint applicationIndexInParent (AtkObject*)
{
    return -1;
}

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
    static const GType type = atk->typeRegisterStaticSimple (atk->objectGetType(), "TarvelAccessibleApplication",
                                                             sizeof (AtkObjectClass), initialiseApplicationClass,
                                                             sizeof (ApplicationObject), nullptr, GTypeFlags {});
    return type;
}
} // namespace

//==============================================================================
AtkObject* AccessibleObjectClass::createComponentObject (const AtkLibrary& library, AccessibleNode& node, int interfaces)
{
    atk = &library;
    auto* object = static_cast<ComponentObject*> (atk->objectNew (componentType (interfaces), nullptr));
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

AccessibleNode* AccessibleObjectClass::getNode (AtkObject* object)
{
    return nodeOf (object);
}

void AccessibleObjectClass::detach (AtkObject* object)
{
    reinterpret_cast<ComponentObject*> (object)->node = nullptr;
}

} // namespace Tarvel
