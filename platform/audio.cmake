# The sound cues on SDL2's audio subsystem (included by this folder's list).
# The cues are the embedded WAVE resources, so the player needs them built.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(ALSA IMPORTED_TARGET alsa)

add_library(kxorb_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/audio_cue_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_audio_library.cpp)
# SDL2 is loaded when the first cue is wanted, not linked (see
# sdl_audio_library.h): its headers only.
target_include_directories(kxorb_audio SYSTEM PRIVATE ${SDL2_INCLUDE_DIRS})
target_compile_options(kxorb_audio PRIVATE ${SDL2_CFLAGS_OTHER})
target_link_libraries(kxorb_audio PUBLIC kxorb_resources PRIVATE ${CMAKE_DL_LIBS})
if(ALSA_FOUND)
  # Only to silence ALSA's messages when there is no sound card.
  target_compile_definitions(kxorb_audio PRIVATE KXORB_HAVE_ALSA=1)
  target_link_libraries(kxorb_audio PRIVATE PkgConfig::ALSA)
endif()
