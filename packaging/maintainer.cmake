# Sets KXORB_PACKAGE_MAINTAINER: whoever makes the package is its maintainer,
# named the way Debian's tools (dch) take it: DEBFULLNAME, and DEBEMAIL or
# else EMAIL (DEBEMAIL may be "Name <address>" too). The name defaults to the
# authors' (KXORB_AUTHORS). With no address it is that name alone, since the
# project has no mail address of its own; Debian wants one (lintian:
# malformed-contact, and a changelog signature dpkg cannot parse), so a
# package made for others needs DEBEMAIL. Read by cpack (the Maintainer
# field) and by the install step (the changelog's signature).
set(kxorb_name "$ENV{DEBFULLNAME}")
if(kxorb_name STREQUAL "")
  # Quoted: unquoted, the colon in the name would start a mail group.
  set(kxorb_name "\"${KXORB_AUTHORS}\"")
endif()
set(kxorb_mail "$ENV{DEBEMAIL}")
if(kxorb_mail STREQUAL "")
  set(kxorb_mail "$ENV{EMAIL}")
endif()
if(kxorb_mail MATCHES "<.*>")
  set(KXORB_PACKAGE_MAINTAINER "${kxorb_mail}")
elseif(NOT kxorb_mail STREQUAL "")
  set(KXORB_PACKAGE_MAINTAINER "${kxorb_name} <${kxorb_mail}>")
else()
  set(KXORB_PACKAGE_MAINTAINER "${kxorb_name}")
endif()
