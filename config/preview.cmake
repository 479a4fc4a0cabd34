# The dialog preview's GL drawing: set-up, textures from the built-in
# bitmaps, and the two quads. No window system: the dialog gives it a context.
add_library(kxorb_config_preview STATIC ${CMAKE_CURRENT_LIST_DIR}/preview_drawing.cpp)
target_link_libraries(kxorb_config_preview PUBLIC kxorb_config kxorb_models kxorb_pictures
                      kxorb_resources OpenGL::GL GLU)
