# Lays out the launcher's package: the program in Contents/MacOS, its string tables and
# title-bar pictures (IMAGES, separated by |) in Contents/Resources. Run as a script
# (cmake -P) with PACKAGE set to the package folder to write, or included by a script that sets it.
# AARCH64_LAUNCHER, when set, is the program for 64-bit ARM, which goes beside the other as
# orlo-setup-aarch64 (the name autorun.sh starts on such machines) and reads the same resources.
set(contents "${PACKAGE}/Contents")
string(REPLACE "|" ";" images "${IMAGES}")
file(GLOB localisations "${PACKAGE_SOURCES}/*.lproj")

# The files the package holds, relative to it.
get_filename_component(launcher_name "${LAUNCHER}" NAME)
set(expected "Contents/MacOS/${launcher_name}")
set(aarch64_name "orlo-setup-aarch64")
if(AARCH64_LAUNCHER)
    list(APPEND expected "Contents/MacOS/${aarch64_name}")
endif()
set(windows_name "orlo-setup.exe")
if(WINDOWS_LAUNCHER)
    list(APPEND expected "Contents/MacOS/${windows_name}")
endif()
foreach(image IN LISTS images)
    get_filename_component(image_name "${image}" NAME)
    list(APPEND expected "Contents/Resources/${image_name}")
endforeach()
file(GLOB_RECURSE tables RELATIVE "${PACKAGE_SOURCES}" "${PACKAGE_SOURCES}/*.lproj/*")
list(TRANSFORM tables PREPEND "Contents/Resources/")
list(APPEND expected ${tables})
list(SORT expected)
file(GLOB_RECURSE present RELATIVE "${PACKAGE}" "${PACKAGE}/*")
list(SORT present)

# Assembled anew only when files came or went. Otherwise file(COPY) rewrites just what changed,
# so a launcher that another publish is running from this package keeps its files.
if(NOT present STREQUAL expected)
    file(REMOVE_RECURSE "${PACKAGE}")
endif()

file(MAKE_DIRECTORY "${contents}/MacOS" "${contents}/Resources")
file(COPY "${LAUNCHER}" DESTINATION "${contents}/MacOS")
if(AARCH64_LAUNCHER)
    # Written only when it changed, as file(COPY) does.
    configure_file("${AARCH64_LAUNCHER}" "${contents}/MacOS/${aarch64_name}" COPYONLY)
endif()
if(WINDOWS_LAUNCHER)
    configure_file("${WINDOWS_LAUNCHER}" "${contents}/MacOS/${windows_name}" COPYONLY)
endif()
file(COPY ${images} DESTINATION "${contents}/Resources")
file(COPY ${localisations} DESTINATION "${contents}/Resources")
