# The SDL cue player, through SDL's disk, dummy and failing drivers.
add_executable(audio_tests ${CMAKE_CURRENT_LIST_DIR}/audio_cue_player_test.cpp)
target_link_libraries(audio_tests PRIVATE kxorb_audio GTest::gtest_main)
gtest_discover_tests(audio_tests)
