# A Debian package of the installed files. Its dependencies are worked out
# by dpkg-shlibdeps from the libraries the program links, plus the fonts the
# window draws its text with.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME carrun)
set(CPACK_PACKAGE_VENDOR "The carrun developers")
set(CPACK_PACKAGE_CONTACT "The carrun developers <carrun@tarnvale.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade driving through endless traffic")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Pick and tune a car in the garage, pick a map and a mode, and drive an\n"
       "endless four-lane road through traffic with a police car behind you.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${CARRUN_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game loads libcurl itself at its first web request, so dpkg-shlibdeps
# cannot see it in the program: the package that holds it is named here, as
# its shlibs file asks to be depended on.
set(CARRUN_CURL_DEPENDS "libcurl4")
list(GET CURL_LINK_LIBRARIES 0 curl_lib)
if(curl_lib)
  get_filename_component(curl_lib ${curl_lib} REALPATH)
  execute_process(COMMAND dpkg-query -S ${curl_lib} OUTPUT_VARIABLE curl_owner
                  RESULT_VARIABLE curl_found ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(curl_found EQUAL 0 AND curl_owner MATCHES "^([^:, ]+)")
    set(curl_package ${CMAKE_MATCH_1})
    execute_process(COMMAND dpkg-query --control-show ${curl_package} shlibs
                    OUTPUT_VARIABLE curl_shlibs RESULT_VARIABLE curl_found ERROR_QUIET)
    if(curl_found EQUAL 0 AND curl_shlibs MATCHES "(^|\n)libcurl 4 ([^\n]+)")
      set(CARRUN_CURL_DEPENDS ${CMAKE_MATCH_2})
    else()
      set(CARRUN_CURL_DEPENDS ${curl_package})
    endif()
  endif()
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, ${CARRUN_CURL_DEPENDS}")
# The first Debian revision of the release: version 0.1.0-1.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# Debian's copyright and changelog, and the program under /usr/games.
include(${CMAKE_CURRENT_LIST_DIR}/DebianDocs.cmake)
set(CPACK_CARRUN_DEBIAN_DIR ${CARRUN_DEBIAN_DIR})
set(CPACK_CARRUN_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
# Only the game: the test and benchmark programs are not installed.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
