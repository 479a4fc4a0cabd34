# The session bus (sd-bus from libsystemd): the connection, GNOME's idle
# monitor and idle inhibitors, and the org.freedesktop.ScreenSaver inhibits.
pkg_check_modules(SYSTEMD REQUIRED IMPORTED_TARGET GLOBAL libsystemd)

add_library(kxorb_session_bus STATIC
  ${CMAKE_CURRENT_LIST_DIR}/asked_inhibitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bus_call.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bus_name_watch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gnome_idle_monitor.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gnome_session_inhibitors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/inhibit_cookies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_saver_inhibitors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus.cpp
)
target_link_libraries(kxorb_session_bus PUBLIC PkgConfig::SYSTEMD)
