# The Wayland client's size rule, which needs no compositor.
add_executable(wayland_tests ${CMAKE_CURRENT_LIST_DIR}/surface_size_test.cpp)
target_link_libraries(wayland_tests PRIVATE kxorb_wayland GTest::gtest_main)
gtest_discover_tests(wayland_tests)
