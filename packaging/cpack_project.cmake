# cpack reads this when it makes a package (CPACK_PROJECT_CONFIG_FILE), so the
# maintainer is taken from the environment of that run.
set(KXORB_AUTHORS "${CPACK_PACKAGE_VENDOR}")
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KXORB_PACKAGE_MAINTAINER}")
