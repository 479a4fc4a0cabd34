# Offscreen OpenGL through EGL (no X server) and PNG output, for the recorder
# and for the render tests; the EGL configuration rule they share with the
# saver's window.
find_package(PNG REQUIRED)

# Which way the current target's window rows run, for all that places
# rectangles by them (the scene's views, text, clears, reads).
add_library(kxorb_window_rows STATIC ${CMAKE_CURRENT_LIST_DIR}/window_rows.cpp)
target_link_libraries(kxorb_window_rows PUBLIC OpenGL::GL)

# The one EGL bring-up of every context (its configuration rule, its errors,
# llvmpipe's thread count as the driver loads) and the renderer test that
# decides how frames are presented.
add_library(kxorb_egl STATIC
  ${CMAKE_CURRENT_LIST_DIR}/egl_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/egl_context.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gl_renderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/llvmpipe_threads.cpp
)
target_link_libraries(kxorb_egl PUBLIC OpenGL::EGL OpenGL::GL)

add_library(kxorb_offscreen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/egl_offscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/top_first_target.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
)
target_link_libraries(kxorb_offscreen PUBLIC kxorb_egl kxorb_window_rows OpenGL::EGL OpenGL::GL GLU PNG::PNG)
