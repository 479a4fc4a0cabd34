# Text over the GL scene from a bitmap font embedded in the program, so the
# same drawing works in a window and offscreen with no X server or fonts.
add_library(kxorb_text STATIC ${CMAKE_CURRENT_LIST_DIR}/text_overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_line_cache.cpp)
target_link_libraries(kxorb_text PUBLIC kxorb_window_rows OpenGL::GL)

# The font's generator; kxorb_regenerate_font rewrites the embedded data
# from the glyph sheet after the sheet was edited.
add_executable(kxorb_font_generator ${CMAKE_SOURCE_DIR}/tools/font/font_generator.cpp)
add_custom_target(kxorb_regenerate_font
  COMMAND kxorb_font_generator ${CMAKE_SOURCE_DIR}/tools/font/glyphs.txt
          ${CMAKE_CURRENT_LIST_DIR}/bitmap_font_data.inc
  COMMENT "Regenerating the embedded bitmap font")
