# Portable files and platform halves. A target's portable files (outside its linux/ and windows/
# folders) see only portable headers; its platform halves (the sources in those folders) see
# their folder too, and the include folders of the platform's own libraries it uses. So a
# platform folder is never a PUBLIC include folder, and a portable file that includes a platform
# half does not compile. cmake/CheckPortableIncludes.cmake checks the same by the files' text,
# for every build (target portable_includes) and as a unit test.

# The include folders that only the target's platform halves see (its own linux/ or windows/
# folder, or that of a platform-only library it uses), added to those sources alone.
function(orlo_platform_halves_include target)
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    set(halves)
    foreach(source IN LISTS sources)
        if(source MATCHES "(^|/)(linux|windows)/")
            list(APPEND halves ${source})
        endif()
    endforeach()
    if(NOT halves)
        message(FATAL_ERROR "${target} has no platform halves to give ${ARGN}")
    endif()
    set_property(SOURCE ${halves} TARGET_DIRECTORY ${target} APPEND PROPERTY INCLUDE_DIRECTORIES ${ARGN})
endfunction()

# Links a platform-only library (one that names its headers' folder in
# ORLO_PLATFORM_INCLUDE_DIRECTORIES) into the target, and shows those headers to the target's
# platform halves alone.
function(orlo_use_platform_library target library)
    target_link_libraries(${target} PRIVATE ${library})
    get_target_property(folders ${library} ORLO_PLATFORM_INCLUDE_DIRECTORIES)
    orlo_platform_halves_include(${target} ${folders})
endfunction()
