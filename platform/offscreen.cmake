# Offscreen OpenGL through EGL (no X server) and PNG output, for the recorder
# and for the render tests.
find_package(PNG REQUIRED)

add_library(kxorb_offscreen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/egl_offscreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_writer.cpp
)
target_link_libraries(kxorb_offscreen PUBLIC OpenGL::EGL OpenGL::GL GLU PNG::PNG)
