#include "AtkLibrary.h"

#include <dlfcn.h>

namespace Tarvel
{

const AtkLibrary* AtkLibrary::load()
{
    static const AtkLibrary library;
    return library.m_complete ? &library : nullptr;
}

AtkLibrary::AtkLibrary()
{
    // Never closed: GLib's type system cannot be unloaded. The bridge brings ATK, GObject,
    // GLib and the D-Bus library with it, so every symbol is found through its handle.
    m_handle = dlopen ("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    m_complete = m_handle != nullptr;

    resolve ("g_main_context_default", mainContextDefault);
    resolve ("g_main_context_acquire", mainContextAcquire);
    resolve ("g_main_context_release", mainContextRelease);
    resolve ("g_main_context_prepare", mainContextPrepare);
    resolve ("g_main_context_query", mainContextQuery);
    resolve ("g_main_context_iteration", mainContextIteration);

    resolve ("g_type_register_static_simple", typeRegisterStaticSimple);
    resolve ("g_type_add_interface_static", typeAddInterfaceStatic);
    resolve ("g_type_class_ref", typeClassRef);
    resolve ("g_object_new", objectNew);
    resolve ("g_object_ref", objectRef);
    resolve ("g_object_unref", objectUnref);
    resolve ("g_object_notify", objectNotify);
    resolve ("g_signal_emit_by_name", signalEmitByName);

    resolve ("atk_object_get_type", objectGetType);
    resolve ("atk_component_get_type", componentGetType);
    resolve ("atk_action_get_type", actionGetType);
    resolve ("atk_window_get_type", windowGetType);
    resolve ("atk_util_get_type", utilGetType);
    resolve ("atk_state_set_new", stateSetNew);
    resolve ("atk_state_set_add_state", stateSetAddState);
    resolve ("atk_object_notify_state_change", notifyStateChange);

    resolve ("atk_bridge_adaptor_init", bridgeInit);
    resolve ("atk_bridge_adaptor_cleanup", bridgeCleanup);
}

template <typename Function>
void AtkLibrary::resolve (const char* name, Function& function)
{
    if (m_handle != nullptr)
        function = reinterpret_cast<Function> (dlsym (m_handle, name));

    m_complete = m_complete && function != nullptr;
}

} // namespace Tarvel
