add_library(setup_gui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainLayerComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableTypeface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KitSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlertWindowPresenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineBreaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopInput.cpp)
target_include_directories(setup_gui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(setup_gui PUBLIC juce_lib resourcelib tarvel_lookandfeel setup_util launcher_binary_data)
# Where the warning boxes' lines may break: GIO's Unicode tables on Linux, Uniscribe on Windows.
if(WIN32)
    target_sources(setup_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/windows/LineBreakOpportunity_windows.cpp)
    target_link_libraries(setup_gui PRIVATE usp10)
else()
    target_sources(setup_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/linux/LineBreakOpportunity_linux.cpp)
    orlo_use_platform_library(setup_gui runtimelib)
endif()
orlo_warnings(setup_gui)
