#pragma once

#include "RuntimeLibrary.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <utility>

/** GIO, with the GLib it brings, loaded on first use and kept for the run. Linked in, they
    would cost every start time and memory, also in the modes that never need them; loaded,
    they are read where no start waits for them: by the accessibility probe's own thread, when
    there is a session bus to ask (and then listen) whether accessibility is on, and when a
    package is opened or a box's lines are broken. The headers supply types and
    signatures only. */
class Gio
{
public:
    /** The loaded functions; null when GIO or any function is missing. */
    static const Gio* load();

    decltype (&g_file_new_for_path) newForPath = nullptr;
    decltype (&g_file_get_uri) getUri = nullptr;
    decltype (&g_file_get_basename) basename = nullptr;
    decltype (&g_file_query_info) queryInfo = nullptr;
    decltype (&g_file_info_get_content_type) infoContentType = nullptr;
    decltype (&g_content_type_guess) contentTypeGuess = nullptr;
    decltype (&g_app_info_get_default_for_type) defaultForType = nullptr;
    decltype (&g_app_info_get_recommended_for_type) recommendedForType = nullptr;
    decltype (&g_app_info_get_id) appInfoId = nullptr;
    decltype (&g_app_info_get_name) appInfoName = nullptr;
    decltype (&g_desktop_app_info_get_type) desktopAppInfoType = nullptr;
    decltype (&g_desktop_app_info_get_categories) desktopCategories = nullptr;
    decltype (&g_type_check_instance_is_a) instanceIsA = nullptr;
    decltype (&g_app_info_launch_uris) launchUris = nullptr;
    decltype (&g_bus_get_sync) busGetSync = nullptr;
    decltype (&g_dbus_address_escape_value) addressEscapeValue = nullptr;
    decltype (&g_dbus_connection_new_for_address_sync) connectionForAddress = nullptr;
    decltype (&g_dbus_connection_call_sync) callSync = nullptr;
    decltype (&g_dbus_connection_add_filter) addFilter = nullptr;
    decltype (&g_dbus_connection_remove_filter) removeFilter = nullptr;
    decltype (&g_dbus_message_get_message_type) messageType = nullptr;
    decltype (&g_dbus_message_get_member) messageMember = nullptr;
    decltype (&g_variant_new) variantNew = nullptr;
    decltype (&g_variant_get) variantGet = nullptr;
    decltype (&g_variant_is_of_type) variantIsOfType = nullptr;
    decltype (&g_variant_get_boolean) variantGetBoolean = nullptr;
    decltype (&g_variant_unref) variantUnref = nullptr;
    decltype (&g_cancellable_new) cancellableNew = nullptr;
    decltype (&g_cancellable_cancel) cancel = nullptr;
    decltype (&g_object_ref) objectRef = nullptr;
    decltype (&g_object_unref) objectUnref = nullptr;
    decltype (&g_list_free_full) listFreeFull = nullptr;
    decltype (&g_free) free = nullptr;
    decltype (&g_error_free) errorFree = nullptr;
    decltype (&g_unichar_break_type) breakType = nullptr;

    /** Holds one GObject reference and drops it when it goes (nothing for null). */
    template <typename Object>
    class Reference
    {
    public:
        explicit Reference (Object* object = nullptr) noexcept : m_object (object) {}
        ~Reference() { reset(); }

        Reference (const Reference&) = delete;
        Reference& operator= (const Reference&) = delete;

        Object* get() const noexcept { return m_object; }

        Object* release() noexcept { return std::exchange (m_object, nullptr); }

        void reset (Object* object = nullptr)
        {
            // An object exists only where GIO was loaded.
            if (m_object != nullptr)
                load()->objectUnref (m_object);

            m_object = object;
        }

    private:
        Object* m_object;
    };

private:
    Gio();

    RuntimeLibrary m_library { "libgio-2.0.so.0" };
};
