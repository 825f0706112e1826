#pragma once

#include "RuntimeLibrary.h"

#include <atk-bridge.h>
#include <atk/atk.h>

namespace Tarvel
{

/** GLib, GObject, ATK and the AT-SPI bridge that GTK applications use, loaded only when the
    desktop's accessibility bus is enabled and kept for the rest of the run. Linked in, they
    would cost every start of the launcher time and memory for a service most desktops leave
    off. The headers supply types and signatures only. */
class AtkLibrary
{
public:
    /** The loaded functions; null when the bridge or any function is missing. */
    static const AtkLibrary* load();

    decltype (&g_main_context_default) mainContextDefault = nullptr;
    decltype (&g_main_context_acquire) mainContextAcquire = nullptr;
    decltype (&g_main_context_release) mainContextRelease = nullptr;
    decltype (&g_main_context_prepare) mainContextPrepare = nullptr;
    decltype (&g_main_context_query) mainContextQuery = nullptr;
    decltype (&g_main_context_check) mainContextCheck = nullptr;
    decltype (&g_main_context_dispatch) mainContextDispatch = nullptr;
    decltype (&g_main_context_wakeup) mainContextWakeup = nullptr;
    decltype (&g_poll) poll = nullptr;

    decltype (&g_type_register_static_simple) typeRegisterStaticSimple = nullptr;
    decltype (&g_type_add_interface_static) typeAddInterfaceStatic = nullptr;
    decltype (&g_type_class_ref) typeClassRef = nullptr;
    decltype (&g_object_new) objectNew = nullptr;
    decltype (&g_object_ref) objectRef = nullptr;
    decltype (&g_object_unref) objectUnref = nullptr;
    decltype (&g_object_notify) objectNotify = nullptr;
    decltype (&g_signal_emit_by_name) signalEmitByName = nullptr;

    decltype (&atk_object_get_type) objectGetType = nullptr;
    decltype (&atk_component_get_type) componentGetType = nullptr;
    decltype (&atk_action_get_type) actionGetType = nullptr;
    decltype (&atk_window_get_type) windowGetType = nullptr;
    decltype (&atk_selection_get_type) selectionGetType = nullptr;
    decltype (&atk_util_get_type) utilGetType = nullptr;
    decltype (&atk_state_set_new) stateSetNew = nullptr;
    decltype (&atk_state_set_add_state) stateSetAddState = nullptr;
    decltype (&atk_object_notify_state_change) notifyStateChange = nullptr;
    decltype (&atk_relation_set_new) relationSetNew = nullptr;
    decltype (&atk_relation_set_add_relation_by_type) relationSetAddRelationByType = nullptr;

    decltype (&atk_bridge_adaptor_init) bridgeInit = nullptr;
    decltype (&atk_bridge_adaptor_cleanup) bridgeCleanup = nullptr;

private:
    AtkLibrary();

    // The bridge brings ATK, GObject, GLib and the D-Bus library with it.
    RuntimeLibrary m_bridge { "libatk-bridge-2.0.so.0" };
};

} // namespace Tarvel
