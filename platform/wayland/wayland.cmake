# The saver's Wayland client: the connection with its outputs and seats, the
# surfaces (layer shell or xdg-shell) and EGL on the Wayland platform. The
# protocol code is made by wayland-scanner at build time: xdg-shell and
# ext-idle-notify-v1 from wayland-protocols, the layer shell and KDE's idle
# interface from the copies kept in protocols/. Also the idle resident's watch.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND REQUIRED IMPORTED_TARGET wayland-client wayland-egl)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
if(NOT WAYLAND_PROTOCOLS_DIR OR NOT WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-protocols or wayland-scanner is missing: scripts/install-deps.sh installs them")
endif()

set(KXORB_WAYLAND_GENERATED ${CMAKE_CURRENT_BINARY_DIR}/wayland_protocols)
file(MAKE_DIRECTORY ${KXORB_WAYLAND_GENERATED})
set(KXORB_WAYLAND_PROTOCOL_SOURCES)
# kxorb_wayland_protocol(NAME XML): NAME-client-protocol.h and NAME-protocol.c.
function(kxorb_wayland_protocol name xml)
  set(header ${KXORB_WAYLAND_GENERATED}/${name}-client-protocol.h)
  set(code ${KXORB_WAYLAND_GENERATED}/${name}-protocol.c)
  add_custom_command(OUTPUT ${header} ${code}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${header}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} VERBATIM)
  set(KXORB_WAYLAND_PROTOCOL_SOURCES ${KXORB_WAYLAND_PROTOCOL_SOURCES} ${header} ${code} PARENT_SCOPE)
endfunction()
kxorb_wayland_protocol(xdg-shell ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
kxorb_wayland_protocol(wlr-layer-shell-unstable-v1
  ${CMAKE_CURRENT_LIST_DIR}/protocols/wlr-layer-shell-unstable-v1.xml)
# The idle resident's two ways of hearing that the seat is idle.
kxorb_wayland_protocol(ext-idle-notify-v1 ${WAYLAND_PROTOCOLS_DIR}/staging/ext-idle-notify/ext-idle-notify-v1.xml)
kxorb_wayland_protocol(kde-idle ${CMAKE_CURRENT_LIST_DIR}/protocols/kde-idle.xml)

add_library(kxorb_wayland STATIC
  ${KXORB_WAYLAND_PROTOCOL_SOURCES}
  ${CMAKE_CURRENT_LIST_DIR}/surface_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_gl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_surface.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_targets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shm_frames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wayland_idle_watch.cpp
)
target_include_directories(kxorb_wayland PUBLIC ${KXORB_WAYLAND_GENERATED})
target_link_libraries(kxorb_wayland PUBLIC PkgConfig::WAYLAND kxorb_egl kxorb_offscreen kxorb_window_rows OpenGL::EGL OpenGL::GL)
