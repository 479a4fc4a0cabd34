# Sets KXORB_PACKAGE_MAINTAINER, "Name <address>": whoever makes the package
# is its maintainer, found the way Debian's own tools (dch) find them. The
# name: DEBFULLNAME, else NAME, else git's user.name, else the login name.
# The address: DEBEMAIL (which may be "Name <address>" too), else EMAIL,
# else git's user.email, else login@host. So a package made with nothing
# set still carries a contact that dpkg and lintian accept. Read by cpack
# (the Maintainer field) and by the install step (the changelog's signature).
set(kxorb_source "${CMAKE_CURRENT_LIST_DIR}/..")

# git's setting, as a commit in the source tree would take it; empty without
# git or the setting.
function(kxorb_git_setting key out)
  set(value "")
  find_program(kxorb_git git)
  if(kxorb_git)
    execute_process(COMMAND "${kxorb_git}" config --get ${key} WORKING_DIRECTORY "${kxorb_source}"
                    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

set(kxorb_login "$ENV{USER}")
if(kxorb_login STREQUAL "")
  set(kxorb_login "$ENV{LOGNAME}")
endif()
if(kxorb_login STREQUAL "")
  execute_process(COMMAND id -un OUTPUT_VARIABLE kxorb_login OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

set(kxorb_mail "$ENV{DEBEMAIL}")
if(kxorb_mail STREQUAL "")
  set(kxorb_mail "$ENV{EMAIL}")
endif()
set(kxorb_name "$ENV{DEBFULLNAME}")
if(kxorb_name STREQUAL "" AND kxorb_mail MATCHES "^(.*[^ ]) *<(.*)>$")
  set(kxorb_name "${CMAKE_MATCH_1}")
endif()
if(kxorb_mail MATCHES "<(.*)>")
  set(kxorb_mail "${CMAKE_MATCH_1}")
endif()
if(kxorb_name STREQUAL "")
  set(kxorb_name "$ENV{NAME}")
endif()
if(kxorb_name STREQUAL "")
  kxorb_git_setting(user.name kxorb_name)
endif()
if(kxorb_name STREQUAL "")
  set(kxorb_name "${kxorb_login}")
endif()
if(kxorb_mail STREQUAL "")
  kxorb_git_setting(user.email kxorb_mail)
endif()
# The last resort, as dch's: an address that may reach nobody (lintian
# refuses root's, and a host name without a domain), so it is said.
set(KXORB_MAINTAINER_GUESSED FALSE)
if(kxorb_mail STREQUAL "")
  cmake_host_system_information(RESULT kxorb_host QUERY FQDN)
  set(kxorb_mail "${kxorb_login}@${kxorb_host}")
  set(KXORB_MAINTAINER_GUESSED TRUE)
endif()
# A name with a comma (which would part two maintainers), a colon (which
# would start a mail group) or the like is quoted.
if(kxorb_name MATCHES "[,:;<>()@\"]" AND NOT kxorb_name MATCHES "^\".*\"$")
  string(REPLACE "\"" "\\\"" kxorb_name "${kxorb_name}")
  set(kxorb_name "\"${kxorb_name}\"")
endif()
set(KXORB_PACKAGE_MAINTAINER "${kxorb_name} <${kxorb_mail}>")
