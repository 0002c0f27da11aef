# Install rules: each program under its command name, with its menu entry,
# icon and AppStream metadata; the copyright file of the suite.
include(GNUInstallDirs)

foreach(program IN LISTS SUITE_PROGRAMS)
  set(COMMAND ${SUITE_COMMAND_PREFIX}${program})
  set(DESKTOP_ID ${SUITE_DESKTOP_ID_PREFIX}${program})
  set(generated ${CMAKE_BINARY_DIR}/packaging)

  # Renamed on the way: the build tree keeps the short name that ./run.sh starts.
  install(PROGRAMS $<TARGET_FILE:${program}> DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME ${COMMAND})
  # install(PROGRAMS) knows nothing of --strip (and CPACK_STRIP_FILES); do what install(TARGETS) would.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP AND CMAKE_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\"
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${COMMAND}\")
    endif()")

  configure_file(${CMAKE_SOURCE_DIR}/packaging/${program}.desktop.in ${generated}/${DESKTOP_ID}.desktop @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/${program}.metainfo.xml.in ${generated}/${DESKTOP_ID}.metainfo.xml @ONLY)
  install(FILES ${generated}/${DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${generated}/${DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${CMAKE_SOURCE_DIR}/assets/${program}/icon.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${DESKTOP_ID}.svg)
endforeach()

# Named after the package, as Debian wants it, not after the CMake project.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${SUITE_PACKAGE_NAME})
