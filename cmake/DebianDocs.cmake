# The Debian files of the .deb, written when the build is configured:
# copyright in Debian's machine-readable form, made from LICENSE, and the
# package's changelog.Debian. cmake/DebianLayout.cmake puts them in place.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "^([^\n]*)\n" _ "${license}")
set(license_title "${CMAKE_MATCH_1}")
if(NOT license_title STREQUAL "MIT License")
  message(FATAL_ERROR "LICENSE is no longer the MIT license: name it in cmake/DebianDocs.cmake")
endif()
string(REGEX MATCH "\nCopyright \\(c\\) ([^\n]+)\n" _ "${license}")
set(copyright_holders "${CMAKE_MATCH_1}")
if(copyright_holders STREQUAL "")
  message(FATAL_ERROR "LICENSE names no copyright holder")
endif()
# The licence text after the copyright line, each line indented by one space
# and each empty line written as " .".
string(REGEX REPLACE "^.*\nCopyright \\(c\\) [^\n]+\n" "" license_text "${license}")
string(STRIP "${license_text}" license_text)
string(REPLACE "\n" "\n " license_text " ${license_text}")
string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" license_text "${license_text}")
string(REGEX REPLACE "\n [ \t]*\n" "\n .\n" license_text "${license_text}")

set(CARRUN_DEBIAN_DIR ${CMAKE_BINARY_DIR}/debian)
# Debian's name for the MIT licence is Expat.
file(WRITE ${CARRUN_DEBIAN_DIR}/copyright
     "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
     "Upstream-Name: ${PROJECT_NAME}\n"
     "Upstream-Contact: ${CPACK_PACKAGE_CONTACT}\n"
     "Source: ${CARRUN_HOMEPAGE}\n"
     "\n"
     "Files: *\n"
     "Copyright: ${copyright_holders}\n"
     "License: Expat\n"
     "${license_text}\n")

# The release date as the changelog writes it: "Wed, 23 Dec 2026 12:00:00 +0000".
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${CARRUN_RELEASE_DATE}")
if(NOT CMAKE_MATCH_0)
  message(FATAL_ERROR "CARRUN_RELEASE_DATE is not YYYY-MM-DD: ${CARRUN_RELEASE_DATE}")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
# The day of the week by Sakamoto's method (0 is Sunday).
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR m0 "${month} - 1")
list(GET month_offsets ${m0} offset)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${year} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
set(day_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET day_names ${weekday} day_name)
list(GET month_names ${m0} month_name)
set(changelog_date "${day_name}, ${CMAKE_MATCH_3} ${month_name} ${year} 12:00:00 +0000")

file(WRITE ${CARRUN_DEBIAN_DIR}/changelog.Debian
     "${PROJECT_NAME} (${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium\n"
     "\n"
     "  * Release ${PROJECT_VERSION} of the game, packaged from its own build.\n"
     "\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${changelog_date}\n")
