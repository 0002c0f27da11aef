# The suite's identity: one version (project()), one organisation, and the
# names under which the programs are installed:
#   command      chemlab-<program>             in bin/
#   desktop id   io.github.chemlab.<program>   menu entry, icon and metainfo
set(SUITE_ORGANISATION "chemlab")
set(SUITE_ORGANISATION_DOMAIN "chemlab.github.io")
set(SUITE_DESKTOP_ID_PREFIX "io.github.chemlab.")
set(SUITE_COMMAND_PREFIX "chemlab-")
# The day this version was released, for the AppStream metadata and, as
# RFC 2822 wants it, the Debian changelog.
set(SUITE_RELEASE_DATE "2026-12-13")
execute_process(COMMAND env LC_ALL=C date -u -R -d "${SUITE_RELEASE_DATE} 12:00 UTC"
                OUTPUT_VARIABLE SUITE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(SUITE_PROGRAMS reactor so2 korvel)
# Who holds the copyright, and since when: --version, the copyright file.
set(SUITE_COPYRIGHT_YEARS "2026")
set(SUITE_COPYRIGHT_HOLDER "ChemLab developers")
# The Debian package that holds the three, and its revision of this version.
set(SUITE_PACKAGE_NAME chemlab)
set(SUITE_PACKAGE_RELEASE 1)
set(SUITE_PACKAGE_FULL_VERSION ${PROJECT_VERSION}-${SUITE_PACKAGE_RELEASE})

# Who answers for the package (its Maintainer field, changelog and copyright
# contact). As Debian's own tools do, DEBFULLNAME and DEBEMAIL name the
# builder when set; otherwise the suite's no-reply address.
if("$ENV{DEBEMAIL}" MATCHES "<")
  set(suite_default_maintainer "$ENV{DEBEMAIL}")  # "Name <address>" in one
elseif(NOT "$ENV{DEBFULLNAME}" STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(suite_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
else()
  set(suite_default_maintainer "ChemLab developers <chemlab@users.noreply.github.com>")
endif()
set(SUITE_PACKAGE_MAINTAINER "${suite_default_maintainer}"
    CACHE STRING "Maintainer of the Debian package: \"Name <address>\"")
# A build folder configured with the former default moves to the new one.
if(SUITE_PACKAGE_MAINTAINER STREQUAL "ChemLab developers <chemlab@localhost>")
  set_property(CACHE SUITE_PACKAGE_MAINTAINER PROPERTY VALUE "${suite_default_maintainer}")
endif()
# dpkg and lintian want a name and an address on a real domain (not localhost).
if(NOT SUITE_PACKAGE_MAINTAINER MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ ]+\\.[A-Za-z]+>$")
  message(FATAL_ERROR "SUITE_PACKAGE_MAINTAINER \"${SUITE_PACKAGE_MAINTAINER}\" is not \"Name <user@host.domain>\"")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/suite_identity.h.in ${CMAKE_BINARY_DIR}/generated/suite_identity.h @ONLY)
target_include_directories(suite_common_widgets PRIVATE ${CMAKE_BINARY_DIR}/generated)
