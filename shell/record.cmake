# --record: the saver's frames rendered offscreen (EGL, no X server) to PNG.
add_library(kxorb_record STATIC ${CMAKE_CURRENT_LIST_DIR}/record_run.cpp)
target_link_libraries(kxorb_record PUBLIC kxorb_director kxorb_models kxorb_offscreen
  kxorb_picture_loading kxorb_picture_texture)
