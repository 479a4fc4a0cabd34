# cpack reads this when it makes a package (CPACK_PROJECT_CONFIG_FILE), so the
# maintainer is taken from the environment of that run, and the package's
# time stamps from the commit it is built from, as the build took them: two
# packages of one commit are the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/maintainer.cmake)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KXORB_PACKAGE_MAINTAINER}")
if(KXORB_MAINTAINER_GUESSED)
  message(NOTICE "kxorb-saver: no DEBEMAIL, EMAIL or git user.email: the package is signed "
                 "${KXORB_PACKAGE_MAINTAINER}; set DEBEMAIL to sign it with your address")
endif()
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "" AND NOT CPACK_KXORB_SOURCE_DATE_EPOCH STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_KXORB_SOURCE_DATE_EPOCH}")
endif()
