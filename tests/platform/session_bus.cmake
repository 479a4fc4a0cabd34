# The session-bus classes against a private dbus-daemon, with desktop services
# played by the test and a client process that holds an inhibit. The classes
# are compiled in with the address and undefined-behaviour checkers.
set(session_bus_checked_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
find_package(Threads REQUIRED)
set(session_bus_dir ${CMAKE_SOURCE_DIR}/platform/session_bus)
add_executable(session_bus_tests
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/fake_desktop_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/fake_service_thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/gnome_idle_monitor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/gnome_session_inhibitors_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/inhibit_cookies_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/private_bus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/screen_saver_inhibitors_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_bus/session_bus_test.cpp
  ${session_bus_dir}/asked_inhibitor.cpp
  ${session_bus_dir}/bus_call.cpp
  ${session_bus_dir}/bus_name_watch.cpp
  ${session_bus_dir}/gnome_idle_monitor.cpp
  ${session_bus_dir}/gnome_session_inhibitors.cpp
  ${session_bus_dir}/inhibit_cookies.cpp
  ${session_bus_dir}/screen_saver_inhibitors.cpp
  ${session_bus_dir}/session_bus.cpp
)
target_compile_options(session_bus_tests PRIVATE ${session_bus_checked_flags})
target_link_options(session_bus_tests PRIVATE ${session_bus_checked_flags})
target_compile_definitions(session_bus_tests PRIVATE
  KXORB_HOLD_INHIBIT="$<TARGET_FILE:hold_screen_saver_inhibit>")
add_dependencies(session_bus_tests hold_screen_saver_inhibit)
target_link_libraries(session_bus_tests PRIVATE PkgConfig::SYSTEMD Threads::Threads GTest::gtest_main)
gtest_discover_tests(session_bus_tests PROPERTIES TIMEOUT 60)
