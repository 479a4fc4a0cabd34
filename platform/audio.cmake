# The sound cues on SDL2's audio subsystem (included by this folder's list).
# The cues are the embedded WAVE resources, so the player needs them built.
if(TARGET kxorb_resources)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
  pkg_check_modules(ALSA IMPORTED_TARGET alsa)

  add_library(kxorb_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/audio_cue_player.cpp)
  target_link_libraries(kxorb_audio PUBLIC kxorb_resources PRIVATE PkgConfig::SDL2)
  if(ALSA_FOUND)
    # Only to silence ALSA's messages when there is no sound card.
    target_compile_definitions(kxorb_audio PRIVATE KXORB_HAVE_ALSA=1)
    target_link_libraries(kxorb_audio PRIVATE PkgConfig::ALSA)
  endif()
endif()
