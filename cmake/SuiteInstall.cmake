# Install rules: each program under its command name, with its manual page,
# menu entry, icon and AppStream metadata; the copyright file and the Debian
# changelog of the suite.
include(GNUInstallDirs)
set(suite_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SUITE_PACKAGE_NAME})

foreach(program IN LISTS SUITE_PROGRAMS)
  set(COMMAND ${SUITE_COMMAND_PREFIX}${program})
  set(DESKTOP_ID ${SUITE_DESKTOP_ID_PREFIX}${program})
  set(generated ${CMAKE_BINARY_DIR}/packaging)

  # Renamed on the way: the build tree keeps the short name that ./run.sh starts.
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${COMMAND})
  # install(PROGRAMS) knows nothing of --strip (and CPACK_STRIP_FILES); do what install(TARGETS) would.
  # (CMAKE_STRIP is the configuration's, written in; the install script knows none.)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${COMMAND}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")

  # The manual page, written from the program's own --help and --version.
  set(page ${generated}/man/${COMMAND}.1.gz)
  add_custom_command(
    OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DCOMMAND=${COMMAND} -DPACKAGE=${SUITE_PACKAGE_NAME}
            -DVERSION=${PROJECT_VERSION} -DDATE=${SUITE_RELEASE_DATE} -DOUTPUT=${page}
            -P ${CMAKE_SOURCE_DIR}/cmake/SuiteManPage.cmake
    DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/SuiteManPage.cmake
    COMMENT "Manual page ${COMMAND}.1")
  add_custom_target(${program}_man ALL DEPENDS ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  configure_file(${CMAKE_SOURCE_DIR}/packaging/${program}.desktop.in ${generated}/${DESKTOP_ID}.desktop @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${program}.metainfo.xml.in ${generated}/${DESKTOP_ID}.metainfo.xml @ONLY)
  install(FILES ${generated}/${DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${generated}/${DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/${program}/icon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${DESKTOP_ID}.svg)
endforeach()

# Named after the package, as Debian wants it, not after the CMake project.
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${suite_docdir})

# The changelog, compressed as Debian wants it (gzip -9n: no name, no time stamp).
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in ${changelog} @ONLY)
add_custom_command(OUTPUT ${changelog}.gz COMMAND gzip -9nkf ${changelog} DEPENDS ${changelog})
add_custom_target(suite_changelog ALL DEPENDS ${changelog}.gz)
install(FILES ${changelog}.gz DESTINATION ${suite_docdir})

# What Debian's checker says that does not hold for a package outside Debian, and why.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME ${SUITE_PACKAGE_NAME})
