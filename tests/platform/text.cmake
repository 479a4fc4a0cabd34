# The text overlay, drawn offscreen through EGL, and the embedded font kept
# in step with its glyph sheet.
add_executable(text_overlay_tests ${CMAKE_CURRENT_LIST_DIR}/text_overlay_test.cpp)
target_link_libraries(text_overlay_tests PRIVATE kxorb_text kxorb_test_gl GTest::gtest_main)
gtest_discover_tests(text_overlay_tests)

add_test(NAME BitmapFont.DataMatchesTheGlyphSheet
  COMMAND kxorb_font_generator --check ${CMAKE_SOURCE_DIR}/tools/font/glyphs.txt
          ${CMAKE_SOURCE_DIR}/platform/bitmap_font_data.inc)
