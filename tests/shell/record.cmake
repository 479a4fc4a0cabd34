# The offscreen recorder: frames, numbering, determinism, its trace.
add_executable(record_run_tests ${CMAKE_CURRENT_LIST_DIR}/record_run_test.cpp)
target_link_libraries(record_run_tests PRIVATE kxorb_record GTest::gtest_main)
gtest_discover_tests(record_run_tests)
