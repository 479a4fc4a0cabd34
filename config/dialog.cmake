# The settings dialog on FLTK widgets, with its preview.
add_library(kxorb_config_form STATIC
  ${CMAKE_CURRENT_LIST_DIR}/settings_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_preview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_widgets.cpp
)
target_link_libraries(kxorb_config_form PUBLIC kxorb_config kxorb_config_preview kxorb_platform)
target_compile_definitions(kxorb_config_form PRIVATE
  KXORB_WEB_ADDRESS="${KXORB_WEB_ADDRESS}" KXORB_MAIL_ADDRESS="${KXORB_MAIL_ADDRESS}")
