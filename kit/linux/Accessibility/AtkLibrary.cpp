/*
 * Fills a table of function pointers by looking up names at run time, through which the rest of
 * the code calls GLib, ATK and the bridge. The constructor does the lookups, and load hands the
 * table out only when it is complete, so callers check one pointer instead of each function.
 */
#include "AtkLibrary.h"

namespace Tarvel
{

const AtkLibrary* AtkLibrary::load()
{
    // Built on the first call, while other threads calling load wait; later calls reuse the
    // result, even an incomplete one.
    static const AtkLibrary library;
    return library.m_bridge.isComplete() ? &library : nullptr;
}

AtkLibrary::AtkLibrary()
{
    // Each name must belong to the field beside it, because the compiler cannot check the string
    // against the field's type. A field added to the header stays null until it is resolved here.
    m_bridge.resolve ("g_main_context_default", mainContextDefault);
    m_bridge.resolve ("g_main_context_acquire", mainContextAcquire);
    m_bridge.resolve ("g_main_context_release", mainContextRelease);
    m_bridge.resolve ("g_main_context_prepare", mainContextPrepare);
    m_bridge.resolve ("g_main_context_query", mainContextQuery);
    m_bridge.resolve ("g_main_context_check", mainContextCheck);
    m_bridge.resolve ("g_main_context_dispatch", mainContextDispatch);
    m_bridge.resolve ("g_main_context_wakeup", mainContextWakeup);
    m_bridge.resolve ("g_poll", poll);

    m_bridge.resolve ("g_type_register_static_simple", typeRegisterStaticSimple);
    m_bridge.resolve ("g_type_add_interface_static", typeAddInterfaceStatic);
    m_bridge.resolve ("g_type_class_ref", typeClassRef);
    m_bridge.resolve ("g_object_new", objectNew);
    m_bridge.resolve ("g_object_ref", objectRef);
    m_bridge.resolve ("g_object_unref", objectUnref);
    m_bridge.resolve ("g_object_notify", objectNotify);
    m_bridge.resolve ("g_signal_emit_by_name", signalEmitByName);

    m_bridge.resolve ("atk_object_get_type", objectGetType);
    m_bridge.resolve ("atk_component_get_type", componentGetType);
    m_bridge.resolve ("atk_action_get_type", actionGetType);
    m_bridge.resolve ("atk_window_get_type", windowGetType);
    m_bridge.resolve ("atk_selection_get_type", selectionGetType);
    m_bridge.resolve ("atk_util_get_type", utilGetType);
    m_bridge.resolve ("atk_state_set_new", stateSetNew);
    m_bridge.resolve ("atk_state_set_add_state", stateSetAddState);
    m_bridge.resolve ("atk_object_notify_state_change", notifyStateChange);
    m_bridge.resolve ("atk_relation_set_new", relationSetNew);
    m_bridge.resolve ("atk_relation_set_add_relation_by_type", relationSetAddRelationByType);

    m_bridge.resolve ("atk_bridge_adaptor_init", bridgeInit);
    m_bridge.resolve ("atk_bridge_adaptor_cleanup", bridgeCleanup);
}

} // namespace Tarvel
