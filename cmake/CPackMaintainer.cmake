# Read by cpack (CPACK_PROJECT_CONFIG_FILE): a .deb names a maintainer that can be written to.
include("${CMAKE_CURRENT_LIST_DIR}/Maintainer.cmake")
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
    scorvane_maintainer(CPACK_DEBIAN_PACKAGE_MAINTAINER)
    if(NOT CPACK_DEBIAN_PACKAGE_MAINTAINER)
        message(FATAL_ERROR "The package needs a maintainer: set DEBFULLNAME and DEBEMAIL "
                            "(as for dch), e.g. DEBFULLNAME='Anne Martin' DEBEMAIL=anne@club.fr")
    endif()
endif()
