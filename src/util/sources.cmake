# Installer discovery and launch: the catalogue of install buttons, the locator with its launch
# procedures, the systems packages are made for, and the hand-over of a package to the desktop's
# installer (through GIO on Linux). It shows its boxes through a presenter it is given, so it needs no window.
add_library(setup_util STATIC
    ${CMAKE_CURRENT_LIST_DIR}/FolderListing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstallerCatalogue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SetupFileUtil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TessalDriverChoice.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LaunchEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DesktopPackageOpener.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OpenGate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PackageSystem.cpp)
target_include_directories(setup_util PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# The resource manager stays inside: what uses src/util (the medium check) does not see it.
target_link_libraries(setup_util PUBLIC juce_lib systempath macutil PRIVATE resourcelib)
if(WIN32)
    target_sources(setup_util PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/windows/PackageSystem_windows.cpp)
else()
    target_sources(setup_util PRIVATE
        ${CMAKE_CURRENT_LIST_DIR}/linux/InstallerApplicationChoice_linux.cpp
        ${CMAKE_CURRENT_LIST_DIR}/linux/OpenWithDefaultHandler_linux.cpp
        ${CMAKE_CURRENT_LIST_DIR}/linux/PackageApplication_linux.cpp
        ${CMAKE_CURRENT_LIST_DIR}/linux/PackageSystem_linux.cpp)
    orlo_use_linux_library(setup_util runtimelib)
    orlo_linux_halves_include(setup_util ${CMAKE_CURRENT_LIST_DIR}/linux)
endif()
orlo_warnings(setup_util)
