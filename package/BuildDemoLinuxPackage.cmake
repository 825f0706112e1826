# Builds one demo package for Linux from package/linux, with the tool each format's own
# distributions build with: a .deb through dpkg-deb, an .rpm through rpmbuild (release RELEASE).
# It installs /usr/share/doc/NAME/README.demo alone.
# cmake -D FORMAT=deb|rpm -D NAME=… -D SUMMARY=… -D VERSION=… -D RELEASE=… -D ARCHITECTURE=…
#       -D SOURCES=package/linux -D WORK=folder -D OUTPUT=file -P BuildDemoLinuxPackage.cmake
file(REMOVE_RECURSE "${WORK}")
configure_file("${SOURCES}/README.demo.in" "${WORK}/README.demo" @ONLY)

function(run_tool)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "Building ${OUTPUT} failed (${result}):\n${output}")
    endif()
endfunction()

get_filename_component(output_folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_folder}")

if(FORMAT STREQUAL "deb")
    set(root "${WORK}/root")
    configure_file("${SOURCES}/control.in" "${root}/DEBIAN/control" @ONLY)
    file(COPY "${WORK}/README.demo" DESTINATION "${root}/usr/share/doc/${NAME}")
    # dpkg-deb takes the folders' modes as they are, and refuses a group-writable control folder.
    file(CHMOD_RECURSE "${root}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
         GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    run_tool(dpkg-deb --root-owner-group --build "${root}" "${OUTPUT}")
elseif(FORMAT STREQUAL "rpm")
    run_tool(rpmbuild --quiet --define "_topdir ${WORK}/rpm" --target "${ARCHITECTURE}"
             --define "demo_name ${NAME}" --define "demo_summary ${SUMMARY}" --define "demo_version ${VERSION}"
             --define "demo_release ${RELEASE}" --define "demo_payload ${WORK}/README.demo"
             -bb "${SOURCES}/demo.rpmbuild")
    file(COPY_FILE "${WORK}/rpm/RPMS/${ARCHITECTURE}/${NAME}-${VERSION}-${RELEASE}.${ARCHITECTURE}.rpm" "${OUTPUT}")
else()
    message(FATAL_ERROR "FORMAT must be deb or rpm, not \"${FORMAT}\"")
endif()
