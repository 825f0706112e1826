#pragma once

#include "AtkLibrary.h"

namespace Tarvel
{

class AccessibleNode;
class AccessibleTree;

/** The ATK object types through which the bridge reads the JUCE accessibility tree: one for
    the application at the root, and one per combination of interfaces for the components.
    Each object only forwards to its C++ side (a node, or the tree for the root). */
namespace AccessibleObjectClass
{
    enum Interfaces
    {
        plain   = 0,
        actions = 1,  // AtkAction: the element has press, toggle or menu actions
        window  = 2   // AtkWindow: a top-level window, whose signals announce it
    };

    /** A new object (one reference, the caller's) that answers for node. */
    AtkObject* createComponentObject (const AtkLibrary&, AccessibleNode& node, int interfaces);

    /** A new object (one reference, the caller's) for the application, answering for tree. */
    AtkObject* createApplicationObject (const AtkLibrary&, AccessibleTree& tree);

    /** The node a component object answers for; null once it is cut off. */
    AccessibleNode* getNode (AtkObject* object);

    /** Cuts a component object off its node, so that it answers as defunct from now on. */
    void detach (AtkObject* object);
} // namespace AccessibleObjectClass

} // namespace Tarvel
