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
        juce::juce_recommended_config_flags
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS)

target_compile_definitions(juce_lib
    PUBLIC
        JUCE_STANDALONE_APPLICATION=1
        JUCE_WEB_BROWSER=0          # no browser component is used
        JUCE_USE_CURL=0             # the launcher never touches the network
        JUCE_MODAL_LOOPS_PERMITTED=1  # the warning boxes are modal
        JUCE_DISPLAY_SPLASH_SCREEN=0  # GPL build: nothing may cover the window
        JUCE_REPORT_APP_USAGE=0)

target_include_directories(juce_lib
    INTERFACE $<TARGET_PROPERTY:juce_lib,INCLUDE_DIRECTORIES>)
target_compile_definitions(juce_lib
    INTERFACE $<TARGET_PROPERTY:juce_lib,COMPILE_DEFINITIONS>)

# JUCE's own sources are not held to the project's warning level.
set_target_properties(juce_lib PROPERTIES POSITION_INDEPENDENT_CODE ON)
