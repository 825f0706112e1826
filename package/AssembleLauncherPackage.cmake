# Lays out the launcher's package: the program in Contents/MacOS, its string tables and
# title-bar pictures (IMAGES, separated by |) in Contents/Resources. Run as a script
# (cmake -P) with PACKAGE set to the package folder to write, or included by a script that sets it.
set(contents "${PACKAGE}/Contents")
string(REPLACE "|" ";" images "${IMAGES}")

file(REMOVE_RECURSE "${PACKAGE}")
file(MAKE_DIRECTORY "${contents}/MacOS" "${contents}/Resources")
file(COPY "${LAUNCHER}" DESTINATION "${contents}/MacOS")
file(COPY ${images} DESTINATION "${contents}/Resources")
file(GLOB localisations "${PACKAGE_SOURCES}/*.lproj")
file(COPY ${localisations} DESTINATION "${contents}/Resources")
