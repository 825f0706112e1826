# Builds one demo Windows Installer package (.msi, x64) from package/windows with msitools' wixl.
# It installs README.txt alone, into Program Files\ORLO\NAME.
# cmake -D NAME=… -D VERSION=… -D UPGRADE_CODE=… -D SOURCES=package/windows -D WORK=folder
#       -D OUTPUT=file -P BuildDemoWindowsPackage.cmake
file(REMOVE_RECURSE "${WORK}")
configure_file("${SOURCES}/README.demo.in" "${WORK}/README.txt" @ONLY NEWLINE_STYLE CRLF)

get_filename_component(output_folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_folder}")

# wixl finds the files the package holds in its working folder.
execute_process(COMMAND wixl --arch x64 --define "Name=${NAME}" --define "Version=${VERSION}"
                        --define "UpgradeCode=${UPGRADE_CODE}" --output "${OUTPUT}" "${SOURCES}/demo.wxs"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "Building ${OUTPUT} failed (${result}):\n${output}")
endif()
