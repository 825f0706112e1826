# Lays out a demo installation medium: the launcher's package and autorun.sh, then installer
# folders chosen so that every install button shows one of its outcomes.
#   Tonmere: two versions, the newest holding its package,  → opened
#     with .deb and .rpm for x86-64 and 64-bit ARM and an     (on Linux and Windows: the
#     x64 .msi beside it                                      system's own)
#   Recording studio: newest version folder without .pkg,   → not found on macOS and Windows,
#     but with an architecture-independent .deb and .rpm      opened on Linux
#   Tessal driver: all three packages for the OS ranges     → confirmation, then opened
#   Tessal-5R setting tool: fixed folder with its package   → opened
#   Vio I driver: no folder at all                          → not found
# The Linux and Windows packages come built (SYSTEM_PACKAGES: their paths below
# SYSTEM_PACKAGES_DIR, joined by |).
file(REMOVE_RECURSE "${MEDIUM}")
set(PACKAGE "${MEDIUM}/${PACKAGE_NAME}")
include("${CMAKE_CURRENT_LIST_DIR}/AssembleLauncherPackage.cmake")
file(COPY "${PACKAGE_SOURCES}/autorun.sh" DESTINATION "${MEDIUM}")
# Windows starts the program autorun.inf names, where the package carries it.
if(WINDOWS_LAUNCHER)
    file(COPY "${PACKAGE_SOURCES}/autorun.inf" DESTINATION "${MEDIUM}")
endif()

function(demo_package path)
    get_filename_component(name "${path}" NAME)
    file(WRITE "${MEDIUM}/${path}" "Demo package \"${name}\": stands in for an installer package.\n")
endfunction()

demo_package("Tonmere_4_0_0/Tonmere 4.pkg")
demo_package("Tonmere_4_1_2/Tonmere 4.pkg")
file(MAKE_DIRECTORY "${MEDIUM}/TonmereRecordingStudio_1_2_0")
foreach(number 109 108 105)
    demo_package("ORLO_TESSAL_DRIVER_2_3_0/ORLO USB Audio Device Driver/ORLO USB Audio Device Driver${number}.pkg")
endforeach()
demo_package("ORLO_TESSAL5R/Tessal-5R Setting Tool.pkg")

string(REPLACE "|" ";" system_packages "${SYSTEM_PACKAGES}")
foreach(path IN LISTS system_packages)
    get_filename_component(folder "${path}" DIRECTORY)
    file(COPY "${SYSTEM_PACKAGES_DIR}/${path}" DESTINATION "${MEDIUM}/${folder}")
endforeach()
