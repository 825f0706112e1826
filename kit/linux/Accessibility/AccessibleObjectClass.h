#pragma once

#include "AtkLibrary.h"

namespace Tarvel
{

class AccessibleChoiceList;
class AccessibleNode;
class AccessibleTree;

/** The ATK object types through which the bridge reads the JUCE accessibility tree: one for
    the application at the root, one per combination of interfaces for the components, and one
    for the menus and items of combo boxes. Each object only forwards to its C++ side (a node,
    a choice list, or the tree for the root). */
namespace AccessibleObjectClass
{
enum Interfaces
{
    plain     = 0,
    actions   = 1,  // AtkAction: the element has press, toggle or menu actions
    window    = 2,  // AtkWindow: a top-level window, whose signals announce it
    selection = 4   // AtkSelection: a combo box, whose choice is its selection
};

/** A new object (one reference, the caller's) that answers for node. */
AtkObject* createComponentObject (const AtkLibrary&, AccessibleNode& node, int interfaces);

/** A new object (one reference, the caller's) for the application, answering for tree. */
AtkObject* createApplicationObject (const AtkLibrary&, AccessibleTree& tree);

/** A new object (one reference, the caller's) for the menu of list, or for one of its items. */
AtkObject* createChoiceObject (const AtkLibrary&, AccessibleChoiceList& list, int index);

/** The node a component object answers for; null once it is cut off, and for objects
    that are not a component's. */
AccessibleNode* getNode (AtkObject* object);

/** Cuts an object off its C++ side, so that it answers as defunct (or empty) from now on,
    tells the bridge so, and drops the caller's reference. */
void release (AtkObject* object);
} // namespace AccessibleObjectClass

} // namespace Tarvel
