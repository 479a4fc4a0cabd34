# The PNG writer, read back with libpng itself.
find_package(PNG REQUIRED)
add_executable(png_writer_test ${CMAKE_CURRENT_LIST_DIR}/png_writer_test.cpp ${CMAKE_SOURCE_DIR}/platform/png_writer.cpp)
target_include_directories(png_writer_test PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(png_writer_test PRIVATE PNG::PNG GTest::gtest_main)
gtest_discover_tests(png_writer_test)
