# Portable files and platform halves. A target's portable files (outside its linux/ folders)
# see only portable headers; its Linux halves (the sources in its linux/ folders) see its
# linux/ folder too, and the include folders of Linux-only libraries it uses. So a linux/
# folder is never a PUBLIC include folder, and a portable file that includes a Linux half does
# not compile. cmake/CheckPortableIncludes.cmake checks the same by the files' text, for every
# build (target portable_includes) and as a unit test.

# The include folders that only the target's Linux halves see (its own linux/ folder, or that
# of a Linux-only library it uses), added to those sources alone.
function(orlo_linux_halves_include target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(halves)
    foreach(source IN LISTS sources)
        if(source MATCHES "(^|/)linux/")
            list(APPEND halves ${source})
        endif()
    endforeach()
    if(NOT halves)
        message(FATAL_ERROR "${target} has no Linux halves to give ${ARGN}")
    endif()
    set_property(SOURCE ${halves} TARGET_DIRECTORY ${target} APPEND PROPERTY INCLUDE_DIRECTORIES ${ARGN})
endfunction()

# Links a Linux-only library (one that names its headers' folder in ORLO_LINUX_INCLUDE_DIRECTORIES)
# into the target, and shows those headers to the target's Linux halves alone.
function(orlo_use_linux_library target library)
    target_link_libraries(${target} PRIVATE ${library})
    get_target_property(folders ${library} ORLO_LINUX_INCLUDE_DIRECTORIES)
    orlo_linux_halves_include(${target} ${folders})
endfunction()
