# Command windows sit on both the window library and the command processor. Until the window
# library lists command_window.cpp itself, they are built here as a small library of their own;
# afterwards vellor_cmdwindow is only a name for the window library with the command library.
if(NOT TARGET vellor_cmdwindow)
  get_target_property(_vellor_window_sources vellor_window SOURCES)
  if("command_window.cpp" IN_LIST _vellor_window_sources)
    add_library(vellor_cmdwindow INTERFACE)
    target_link_libraries(vellor_cmdwindow INTERFACE vellor_window vellor_command)
  else()
    add_library(vellor_cmdwindow STATIC
      ${CMAKE_CURRENT_LIST_DIR}/command_window.cpp
      ${CMAKE_CURRENT_LIST_DIR}/command_window.h
    )
    target_include_directories(vellor_cmdwindow PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(vellor_cmdwindow PUBLIC vellor_window vellor_command)
  endif()
endif()
