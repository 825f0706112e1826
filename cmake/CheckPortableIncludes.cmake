# cmake -DROOT=<source tree> -P CheckPortableIncludes.cmake
#
# Fails when a portable file of the launcher's libraries (src, kit, library, resourcelib; a file
# outside every linux/ and windows/ folder whose name does not end in _linux or _windows)
# includes a header that only such a folder holds: a platform half. Fails too when any file of the tree but the window
# system's door (kit/linux/Platform/WindowSystem_linux.cpp) reaches into the framework's
# internals: includes a header of a module's native/ folder, asks for the X11 headers
# (JUCE_GUI_BASICS_INCLUDE_XHEADERS), or names XWindowSystem, X11Symbols or the Linux event
# loop's internals.
cmake_minimum_required(VERSION 3.18)
if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P CheckPortableIncludes.cmake")
endif()

set(rooms src kit library resourcelib)
set(globs)
foreach(room IN LISTS rooms)
    list(APPEND globs ${ROOT}/${room}/*.h ${ROOT}/${room}/*.cpp)
endforeach()
file(GLOB_RECURSE files RELATIVE ${ROOT} ${globs})

set(portable)
set(platformHeaders)
set(portableHeaders)
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(file MATCHES "(^|/)(linux|windows)/" OR name MATCHES "_(linux|windows)\\.")
        if(name MATCHES "\\.h$")
            list(APPEND platformHeaders ${name})
        endif()
    else()
        list(APPEND portable ${file})
        if(name MATCHES "\\.h$")
            list(APPEND portableHeaders ${name})
        endif()
    endif()
endforeach()

set(failures)
foreach(file IN LISTS portable)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
        get_filename_component(name "${included}" NAME)
        if(name IN_LIST platformHeaders AND NOT name IN_LIST portableHeaders)
            list(APPEND failures "${file} includes the platform half ${included}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Portable files include platform halves (a linux/ or windows/ folder's "
                        "header is for the platform halves of its own target):\n  ${text}")
endif()

# The framework's internals, behind one door per platform.
set(doors kit/linux/Platform/WindowSystem_linux.cpp)
set(internals "#[ \t]*include[ \t]*[<\"][^>\"]*/native/|JUCE_GUI_BASICS_INCLUDE_XHEADERS|XWindowSystem|X11Symbols|LinuxEventLoopInternal")
file(GLOB_RECURSE everything RELATIVE ${ROOT}
     ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/kit/*.h ${ROOT}/kit/*.cpp ${ROOT}/library/*.h ${ROOT}/library/*.cpp
     ${ROOT}/resourcelib/*.h ${ROOT}/resourcelib/*.cpp ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
     ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp ${ROOT}/tools/*.h ${ROOT}/tools/*.cpp)
foreach(file IN LISTS everything)
    if(file IN_LIST doors)
        continue()
    endif()
    file(STRINGS ${ROOT}/${file} reaching REGEX "${internals}")
    # Comments may name them.
    list(FILTER reaching EXCLUDE REGEX "^[ \t]*(//|\\*|/\\*)")
    if(reaching)
        list(GET reaching 0 first)
        string(STRIP "${first}" first)
        list(APPEND failures "${file} reaches into the framework's internals: ${first}")
    endif()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Only the window system's door (${doors}) may reach into the "
                        "framework's internals; use Platform/WindowSystem.h:\n  ${text}")
endif()
