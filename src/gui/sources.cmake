add_library(setup_gui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/MainWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainLayerComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PanelIcon.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableTypeface.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KitSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AlertWindowPresenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineBreaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/linux/LineBreakOpportunity_linux.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopInput.cpp)
target_include_directories(setup_gui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# GIO's Unicode tables tell the warning boxes where lines may break.
target_link_libraries(setup_gui PUBLIC juce_lib resourcelib tarvel_lookandfeel setup_util launcher_binary_data)
orlo_use_platform_library(setup_gui runtimelib)
orlo_warnings(setup_gui)
