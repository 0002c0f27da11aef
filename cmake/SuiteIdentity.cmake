# The suite's identity: one version (project()), one organisation, and the
# names under which the programs are installed:
#   command      chemlab-<program>             in bin/
#   desktop id   io.github.chemlab.<program>   menu entry, icon and metainfo
set(SUITE_ORGANISATION "chemlab")
set(SUITE_ORGANISATION_DOMAIN "chemlab.github.io")
set(SUITE_DESKTOP_ID_PREFIX "io.github.chemlab.")
set(SUITE_COMMAND_PREFIX "chemlab-")
# The day this version was released, for the AppStream metadata.
set(SUITE_RELEASE_DATE "2026-12-13")
set(SUITE_PROGRAMS reactor so2 korvel)
# The Debian package that holds the three.
set(SUITE_PACKAGE_NAME chemlab)

configure_file(${CMAKE_CURRENT_LIST_DIR}/suite_identity.h.in ${CMAKE_BINARY_DIR}/generated/suite_identity.h @ONLY)
target_include_directories(suite_common_widgets PRIVATE ${CMAKE_BINARY_DIR}/generated)
