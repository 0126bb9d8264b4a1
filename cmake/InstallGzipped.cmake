# Run at install time (cmake --install, and cpack's staging): writes the manual pages and the
# changelog gzipped. Set by the caller: SCORVANE_PACKAGING, SCORVANE_MAN_DIR, SCORVANE_DOC_DIR.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

function(scorvane_install_gzipped source destination)
    get_filename_component(folder "${prefix}/${destination}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    message(STATUS "Installing: ${prefix}/${destination}")
    execute_process(COMMAND gzip -9n -c "${source}" OUTPUT_FILE "${prefix}/${destination}"
                    RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "gzip failed on ${source}")
    endif()
    file(CHMOD "${prefix}/${destination}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

foreach(page Scorvane.1 ScorvanePrn.1)
    scorvane_install_gzipped("${SCORVANE_PACKAGING}/man/${page}" "${SCORVANE_MAN_DIR}/${page}.gz")
endforeach()

# Its entry is signed by the package's maintainer, known only when the package is made: without
# one (a plain cmake --install) there is no changelog.
include("${CMAKE_CURRENT_LIST_DIR}/Maintainer.cmake")
scorvane_maintainer(maintainer)
if(maintainer)
    file(READ "${SCORVANE_PACKAGING}/changelog" text)
    string(REPLACE "@SCORVANE_CHANGELOG_AUTHOR@" "${maintainer}" text "${text}")
    set(signed "${prefix}/${SCORVANE_DOC_DIR}/changelog")
    file(WRITE "${signed}" "${text}")
    scorvane_install_gzipped("${signed}" "${SCORVANE_DOC_DIR}/changelog.gz")
    file(REMOVE "${signed}")
endif()
