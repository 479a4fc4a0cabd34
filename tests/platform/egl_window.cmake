# The EGL context on an X window needs a display: it runs on a private Xvfb
# with the end-to-end tests.
add_executable(egl_window_test ${CMAKE_CURRENT_LIST_DIR}/egl_window_test.cpp)
target_link_libraries(egl_window_test PRIVATE kxorb_platform kxorb_offscreen GTest::gtest_main)
add_test(NAME e2e.egl_window
         COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/xvfb.sh $<TARGET_FILE:egl_window_test>)
set_tests_properties(e2e.egl_window PROPERTIES LABELS e2e TIMEOUT 60 RESOURCE_LOCK xvfb-a)
