# One program of the suite from the sources of its folder:
#   <name>_core  numeric core: every .cpp but main.cpp, window*.cpp and *_view.cpp;
#                links Qt Core and Gui only, never Widgets;
#   <name>_lib   the core plus the window sources and the program's assets;
#   <name>       the executable (main.cpp).
function(suite_program name)
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB all_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${dir}/*.h)
  set(core_sources "")
  set(gui_sources "")
  # Headers follow the same rule as sources, so that moc runs on a window
  # header only in the widget library.
  foreach(src IN LISTS all_sources headers)
    get_filename_component(fname ${src} NAME)
    if(fname STREQUAL "main.cpp")
      continue()
    elseif(fname MATCHES "^window" OR fname MATCHES "_view\\.(cpp|h)$")
      list(APPEND gui_sources ${src})
    else()
      list(APPEND core_sources ${src})
    endif()
  endforeach()
  if(NOT core_sources AND NOT gui_sources)
    return()
  endif()

  add_library(${name}_core STATIC ${core_sources})
  target_include_directories(${name}_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name}_core PUBLIC suite_common Qt6::Core Qt6::Gui)

  add_library(${name}_lib STATIC ${gui_sources})
  target_link_libraries(${name}_lib PUBLIC ${name}_core suite_common_widgets
                        Qt6::Widgets Qt6::Svg Qt6::SvgWidgets)

  set(assets ${CMAKE_SOURCE_DIR}/assets/${name})
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${assets}/*)
  if(asset_files)
    qt_add_resources(${name}_lib ${name}_assets PREFIX "/${name}" BASE ${assets} FILES ${asset_files})
  endif()

  if(EXISTS ${dir}/main.cpp)
    add_executable(${name} ${dir}/main.cpp)
    target_link_libraries(${name} PRIVATE ${name}_lib)
  endif()
endfunction()
