# cmake -DROOT=<source tree> -P CheckPortableIncludes.cmake
#
# Fails when a portable file of the launcher's libraries (src, kit, library, resourcelib; a file
# outside every linux/ folder whose name does not end in _linux) includes a header that only a
# linux/ folder holds: a Linux half.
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
set(linuxHeaders)
set(portableHeaders)
foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    if(file MATCHES "(^|/)linux/" OR name MATCHES "_linux\\.")
        if(name MATCHES "\\.h$")
            list(APPEND linuxHeaders ${name})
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
        if(name IN_LIST linuxHeaders AND NOT name IN_LIST portableHeaders)
            list(APPEND failures "${file} includes the Linux half ${included}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " text)
    message(FATAL_ERROR "Portable files include Linux halves (a linux/ folder's header is for "
                        "the Linux halves of its own target):\n  ${text}")
endif()
