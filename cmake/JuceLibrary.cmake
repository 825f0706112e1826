# juce_gui_basics is compiled from a copy with two patches, each to one file:
# - juce-bounded-display-scale.patch: the framework takes the settings daemon's
#   Gdk/WindowScalingFactor as any integer above 0.1, before the launcher can bound it, and a
#   factor of 64 or more breaks its own arithmetic of display areas and window frames (2147483647
#   crashes it). The patch bounds the factor by the display's size; the launcher's DesktopScale
#   bounds the rest.
# - juce-repaint-without-vblank.patch: on Windows the framework hands its windows' repaints to
#   the system only when the display's output has waited for a vertical blank; where that wait is
#   not implemented (Wine answers E_NOTIMPL), or DXGI lists no output for the monitor, nothing
#   would be repainted after a window first shows. The patch paces them at about 60 Hz there, and
#   a DXGI that fails to start (Wine's, at times, while its display is being set up) no longer
#   crashes the framework at its first window.
# The copy is refreshed only where it differs, so that configuring again compiles nothing anew.
get_target_property(juce_gui_basics_target juce::juce_gui_basics ALIASED_TARGET)
if(NOT juce_gui_basics_target)
    set(juce_gui_basics_target juce::juce_gui_basics)
endif()
get_target_property(juce_gui_basics_sources ${juce_gui_basics_target} INTERFACE_SOURCES)
list(FILTER juce_gui_basics_sources INCLUDE REGEX "/juce_gui_basics\\.cpp$")
get_filename_component(juce_gui_basics_original "${juce_gui_basics_sources}" DIRECTORY)
set(juce_gui_basics_patched "${CMAKE_BINARY_DIR}/juce-patched/juce_gui_basics")
set(juce_patches
    native/x11/juce_linux_XWindowSystem.cpp:juce-bounded-display-scale.patch
    native/juce_win32_Windowing.cpp:juce-repaint-without-vblank.patch)
set(juce_unpatched_copy PATTERN juce_linux_XWindowSystem.cpp EXCLUDE PATTERN juce_win32_Windowing.cpp EXCLUDE)
file(COPY "${juce_gui_basics_original}/" DESTINATION "${juce_gui_basics_patched}" ${juce_unpatched_copy})
find_program(ORLO_PATCH patch REQUIRED)
foreach(juce_patch IN LISTS juce_patches)
    string(REPLACE ":" ";" juce_patch "${juce_patch}")
    list(GET juce_patch 0 juce_patched_file)
    list(GET juce_patch 1 juce_patch_name)
    # patch notes that the framework's own file is read-only; only a failure is worth showing.
    execute_process(
        COMMAND ${ORLO_PATCH} --quiet --force -o "${CMAKE_BINARY_DIR}/juce-patched/patched.cpp"
                "${juce_gui_basics_original}/${juce_patched_file}" "${CMAKE_CURRENT_LIST_DIR}/${juce_patch_name}"
        RESULT_VARIABLE juce_patch_result OUTPUT_VARIABLE juce_patch_output ERROR_VARIABLE juce_patch_output)
    if(NOT juce_patch_result EQUAL 0)
        message(FATAL_ERROR "cmake/${juce_patch_name} does not apply to ${juce_gui_basics_original}:\n${juce_patch_output}")
    endif()
    # Written only where it differs (the Debian 11 build system's CMake 3.18 has no file(COPY_FILE)).
    configure_file("${CMAKE_BINARY_DIR}/juce-patched/patched.cpp" "${juce_gui_basics_patched}/${juce_patched_file}" COPYONLY)
endforeach()
get_target_property(juce_gui_basics_all_sources ${juce_gui_basics_target} INTERFACE_SOURCES)
list(TRANSFORM juce_gui_basics_all_sources REPLACE "^${juce_gui_basics_original}/" "${juce_gui_basics_patched}/")
set_target_properties(${juce_gui_basics_target} PROPERTIES INTERFACE_SOURCES "${juce_gui_basics_all_sources}")

# One static library holding the JUCE modules. The modules are linked PRIVATE (public
# module links can give silent ODR violations); their include paths and definitions are
# passed on so that every target sees the same JUCE configuration.
add_library(juce_lib STATIC)

target_link_libraries(juce_lib
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
    PUBLIC
        juce::juce_recommended_config_flags)

# Debian builds JUCE's PNG and JPEG loaders on the system's codecs. They are linked from their
# static archives: a launcher on a medium must not depend on the build machine's codec sonames
# (Debian's libjpeg.so.62 is libjpeg.so.8 on other desktops). JPEG is never decoded, but JUCE's
# image loader refers to it, so only what that reference pulls in is linked.
# On Windows they are those that scripts/build-windows-libs.sh made from Debian's sources.
find_library(ORLO_PNG_ARCHIVE libpng16.a REQUIRED)
find_library(ORLO_JPEG_ARCHIVE libjpeg.a REQUIRED)
find_library(ORLO_ZLIB_ARCHIVE libz.a REQUIRED)
if(WIN32)
    find_path(ORLO_IMAGE_INCLUDES jpegint.h REQUIRED)
    target_include_directories(juce_lib PRIVATE ${ORLO_IMAGE_INCLUDES})
    target_link_libraries(juce_lib PUBLIC ${ORLO_PNG_ARCHIVE} ${ORLO_JPEG_ARCHIVE} ${ORLO_ZLIB_ARCHIVE})
else()
    target_include_directories(juce_lib PRIVATE
        $<TARGET_PROPERTY:juce::pkgconfig_JUCE_IMG_LINUX_DEPS,INTERFACE_INCLUDE_DIRECTORIES>)
    target_link_libraries(juce_lib PUBLIC ${ORLO_PNG_ARCHIVE} ${ORLO_JPEG_ARCHIVE} ${ORLO_ZLIB_ARCHIVE} m)
endif()
# Debian's juce_core asks for the shared zlib by name; its archive serves the same calls.
get_target_property(juce_core_target juce::juce_core ALIASED_TARGET)
if(NOT juce_core_target)
    set(juce_core_target juce::juce_core)
endif()
get_target_property(juce_core_links ${juce_core_target} INTERFACE_LINK_LIBRARIES)
list(TRANSFORM juce_core_links REPLACE "^z$" "${ORLO_ZLIB_ARCHIVE}")
set_target_properties(${juce_core_target} PROPERTIES INTERFACE_LINK_LIBRARIES "${juce_core_links}")

target_compile_definitions(juce_lib
    PUBLIC
        JUCE_STANDALONE_APPLICATION=1
        JUCE_WEB_BROWSER=0          # no browser component is used
        JUCE_USE_CURL=0             # the launcher never touches the network
        # The launcher runs no modal loop (a nested loop holds input back while a box is up),
        # but the tests run the message loop for a while with runDispatchLoopUntil, which the
        # framework has only where modal loops are permitted.
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_DISPLAY_SPLASH_SCREEN=0  # GPL build: nothing may cover the window
        JUCE_REPORT_APP_USAGE=0)

target_include_directories(juce_lib
    INTERFACE $<TARGET_PROPERTY:juce_lib,INCLUDE_DIRECTORIES>)
target_compile_definitions(juce_lib
    INTERFACE $<TARGET_PROPERTY:juce_lib,COMPILE_DEFINITIONS>)

# Position-independent code, so that the archive links into position-independent executables
# whatever the compiler's default. (JUCE's own sources get none of the project's warning flags:
# orlo_warnings is applied to the project's own targets only.)
set_target_properties(juce_lib PROPERTIES POSITION_INDEPENDENT_CODE ON)
