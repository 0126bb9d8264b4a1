# Installing both programs as a desktop application, and the .deb package (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS Scorvane ScorvanePrn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The user's guide beside the README.
install(FILES ${PROJECT_SOURCE_DIR}/docs/manual.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scorvane)

if(UNIX AND NOT APPLE)
    set(packaging ${PROJECT_SOURCE_DIR}/packaging)
    install(FILES ${packaging}/linux/org.scorvane.Scorvane.desktop
                  ${packaging}/linux/org.scorvane.ScorvanePrn.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${packaging}/linux/org.scorvane.Scorvane.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # The sheet files' own type: the print server opens them, and only them, by default.
    install(FILES ${packaging}/linux/org.scorvane.ScorvanePrn.mime.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME org.scorvane.ScorvanePrn.xml)
    install(FILES ${packaging}/linux/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scorvane)
    # Manual pages and the changelog, compressed as Debian wants them (gzip -9n: no name, no time).
    install(CODE "
        set(SCORVANE_PACKAGING [[${packaging}/linux]])
        set(SCORVANE_MAN_DIR [[${CMAKE_INSTALL_MANDIR}/man1]])
        set(SCORVANE_DOC_DIR [[${CMAKE_INSTALL_DATADIR}/doc/scorvane]])
        include([[${PROJECT_SOURCE_DIR}/cmake/InstallGzipped.cmake]])")
    foreach(icon scorvane scorvane-prn)
        install(FILES ${packaging}/icons/${icon}.svg
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
        foreach(size 16 24 32 48 64 128 256)
            install(FILES ${packaging}/icons/hicolor/${size}x${size}/${icon}.png
                    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
        endforeach()
    endforeach()
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/scorvane)

set(CPACK_PACKAGE_NAME scorvane)
set(CPACK_PACKAGE_VENDOR "The Scorvane developers")
# The maintainer is whoever builds the package, named as Debian's tools expect it: DEBFULLNAME
# and DEBEMAIL when cpack runs (see cmake/CPackMaintainer.cmake).
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackMaintainer.cmake)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Score sheet of a two-player carom billiards match, and its print server")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Scorvane keeps the score of a carom billiards match at the table. It builds
each run point by point from buttons, the keyboard or a presenter remote,
records it in the innings table, passes the turn, and shows totals, averages,
best and last runs and a shot clock in figures readable across the room.
The sheet survives a restart or a crash, and finished sheets are archived.
.
ScorvanePrn, the print server, receives the tables' sheets over the network,
opens sheet files, prints an inning-by-inning report on A4 or exports it as
PDF, and ranks the players of a season.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_FILE_NAME scorvane_${PROJECT_VERSION}_${CMAKE_SYSTEM_PROCESSOR})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# Debug information is not shipped: the binaries go into the package stripped.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The Qt libraries the programs link, found from the binaries themselves; the platform plugin and
# the fonts the report uses are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_GENERATOR DEB)
include(CPack)

if(BUILD_TESTING AND UNIX AND NOT APPLE)
    add_test(NAME install_and_package
             COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/test-install.sh ${PROJECT_BINARY_DIR})
    set_tests_properties(install_and_package PROPERTIES TIMEOUT 300)
endif()
