# A Debian package of the installed suite: cpack -G DEB in the build folder.
# Its dependencies are read from the programs by dpkg-shlibdeps (dpkg-dev).
# The maintainer: SUITE_PACKAGE_MAINTAINER (SuiteIdentity.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUITE_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ChemLab)
set(CPACK_PACKAGE_CONTACT ${SUITE_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chemical-engineering lab programs: reactors, SO2 oxidation, operator trainer")
set(CPACK_PACKAGE_DESCRIPTION "Three desktop teaching programs for laboratory work in chemical engineering,
with a Russian interface: chemlab-reactor (ideal plug-flow and mixing
reactors), chemlab-so2 (catalytic oxidation of SO2 and multi-bed converters)
and chemlab-korvel (an operator trainer for a nitric acid plant, with a
register of results).")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${SUITE_PACKAGE_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Russian texts of Qt's standard buttons; Wayland sessions; the trainer's
# class register on a PostgreSQL server (Qt's driver is a plugin).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
