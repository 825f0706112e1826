/*
 * Fills a table of function pointers by looking each name up in the library at run time, and hands
 * the table out only when every lookup succeeded. Callers therefore test one pointer, the result
 * of load(), and need not test the members one by one.
 */
#include "Gio.h"

const Gio* Gio::load()
{
    // Built once, at the first call, even when several threads arrive together. A failed load is
    // kept too: later calls return null without trying again.
    static const Gio gio;
    return gio.m_library.isComplete() ? &gio : nullptr;
}

Gio::Gio()
{
    // The name is plain text and resolve casts the address to the member's type, so the compiler
    // cannot notice a name paired with the wrong member. One name that is not found leaves the
    // library incomplete for good, whatever later lookups find.
    m_library.resolve ("g_file_new_for_path", newForPath);
    m_library.resolve ("g_file_get_uri", getUri);
    m_library.resolve ("g_file_get_basename", basename);
    m_library.resolve ("g_file_query_info", queryInfo);
    m_library.resolve ("g_file_info_get_content_type", infoContentType);
    m_library.resolve ("g_content_type_guess", contentTypeGuess);
    m_library.resolve ("g_app_info_get_default_for_type", defaultForType);
    m_library.resolve ("g_app_info_get_recommended_for_type", recommendedForType);
    m_library.resolve ("g_app_info_get_id", appInfoId);
    m_library.resolve ("g_app_info_get_name", appInfoName);
    m_library.resolve ("g_desktop_app_info_get_type", desktopAppInfoType);
    m_library.resolve ("g_desktop_app_info_get_categories", desktopCategories);
    m_library.resolve ("g_type_check_instance_is_a", instanceIsA);
    m_library.resolve ("g_app_info_launch_uris", launchUris);
    m_library.resolve ("g_bus_get_sync", busGetSync);
    m_library.resolve ("g_dbus_address_escape_value", addressEscapeValue);
    m_library.resolve ("g_dbus_connection_new_for_address_sync", connectionForAddress);
    m_library.resolve ("g_dbus_connection_call_sync", callSync);
    m_library.resolve ("g_dbus_connection_add_filter", addFilter);
    m_library.resolve ("g_dbus_connection_remove_filter", removeFilter);
    m_library.resolve ("g_dbus_message_get_message_type", messageType);
    m_library.resolve ("g_dbus_message_get_member", messageMember);
    m_library.resolve ("g_variant_new", variantNew);
    m_library.resolve ("g_variant_get", variantGet);
    m_library.resolve ("g_variant_is_of_type", variantIsOfType);
    m_library.resolve ("g_variant_get_boolean", variantGetBoolean);
    m_library.resolve ("g_variant_unref", variantUnref);
    m_library.resolve ("g_cancellable_new", cancellableNew);
    m_library.resolve ("g_cancellable_cancel", cancel);
    m_library.resolve ("g_object_ref", objectRef);
    m_library.resolve ("g_object_unref", objectUnref);
    m_library.resolve ("g_list_free_full", listFreeFull);
    m_library.resolve ("g_free", free);
    m_library.resolve ("g_error_free", errorFree);
    m_library.resolve ("g_unichar_break_type", breakType);
}
