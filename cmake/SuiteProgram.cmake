# The one rule that splits a folder into a library without widgets and one with them.
#
#   suite_split_library(<core> <widgets> [WIDGET_PREFIXES <prefix>...])
#
# Sources and headers of the calling folder whose name starts with "window" or
# with one of WIDGET_PREFIXES, or ends in "_view", go to <widgets>; main.cpp
# goes nowhere; the rest go to <core>, which links Qt Core and Gui only, never
# Widgets. Headers follow their sources so that moc runs on a widget header only
# in the widget library. The core's sources are listed in
# <build>/suite_core_sources.txt for scripts/check-tidy.sh, and a test checks
# that the core's archive refers to no symbol of Qt Widgets.
function(suite_split_library core widgets)
  cmake_parse_arguments(arg "" "" "WIDGET_PREFIXES" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(SORT sources)
  set(prefixes window ${arg_WIDGET_PREFIXES})
  string(REPLACE ";" "|" prefixes "${prefixes}")
  set(core_sources "")
  set(widget_sources "")
  foreach(src IN LISTS sources)
    get_filename_component(fname ${src} NAME)
    if(fname STREQUAL "main.cpp")
      continue()
    elseif(fname MATCHES "^(${prefixes})" OR fname MATCHES "_view\\.(cpp|h)$")
      list(APPEND widget_sources ${src})
    else()
      list(APPEND core_sources ${src})
    endif()
  endforeach()

  add_library(${core} STATIC ${core_sources})
  target_include_directories(${core} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${core} PUBLIC Qt6::Core Qt6::Gui)
  add_library(${widgets} STATIC ${widget_sources})
  target_link_libraries(${widgets} PUBLIC ${core} Qt6::Widgets)
  suite_precompile(${core} CORE)
  suite_precompile(${widgets} WIDGETS)

  set_property(GLOBAL APPEND PROPERTY SUITE_CORE_LIBRARIES ${core})
  list(FILTER core_sources INCLUDE REGEX "\\.cpp$")
  set_property(GLOBAL APPEND PROPERTY SUITE_CORE_SOURCES ${core_sources})
endfunction()

# One program of the suite from the sources of its folder:
#   <name>_core  numeric core (see suite_split_library);
#   <name>_lib   the core plus the window sources and the program's assets;
#   <name>       the executable (main.cpp).
function(suite_program name)
  suite_split_library(${name}_core ${name}_lib)
  target_link_libraries(${name}_core PUBLIC suite_common)
  target_link_libraries(${name}_lib PUBLIC suite_common_widgets Qt6::Svg Qt6::SvgWidgets)

  set(assets ${CMAKE_SOURCE_DIR}/assets/${name})
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets}/*)
  if(asset_files)
    qt_add_resources(${name}_lib ${name}_assets PREFIX "/${name}" BASE ${assets} FILES ${asset_files})
  endif()

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_lib)
  endif()
endfunction()

# After every folder: the list of core sources for clang-tidy.
function(suite_write_core_sources)
  get_property(core_sources GLOBAL PROPERTY SUITE_CORE_SOURCES)
  string(REPLACE ";" "\n" lines "${core_sources}")
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/suite_core_sources.txt CONTENT "${lines}\n")
endfunction()
