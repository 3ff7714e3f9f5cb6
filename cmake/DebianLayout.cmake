# Run by CPack once the files of a .deb are staged: the layout Debian asks of
# a game. The program goes to /usr/games, and the documentation folder holds
# the copyright file (in place of LICENSE) and the compressed changelog.Debian.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")

file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/${CPACK_PACKAGE_NAME}" "${root}/games/${CPACK_PACKAGE_NAME}")
# As Debian strips a program: its build notes go too, from the window module as well.
if(CPACK_CARRUN_OBJCOPY)
  file(GLOB_RECURSE modules "${root}/lib/*.so")
  foreach(elf "${root}/games/${CPACK_PACKAGE_NAME}" ${modules})
    execute_process(COMMAND ${CPACK_CARRUN_OBJCOPY} --remove-section=.comment --remove-section=.note
                            "${elf}" RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR "could not strip the build notes from ${elf}")
    endif()
  endforeach()
endif()
file(GLOB left "${root}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/bin")
endif()

file(REMOVE "${doc}/LICENSE")
file(COPY "${CPACK_CARRUN_DEBIAN_DIR}/copyright" DESTINATION "${doc}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# -n leaves the time out of the archive, so the same changelog packs the same.
execute_process(COMMAND gzip -9nc "${CPACK_CARRUN_DEBIAN_DIR}/changelog.Debian"
                OUTPUT_FILE "${doc}/changelog.Debian.gz" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "could not compress changelog.Debian")
endif()
file(CHMOD "${doc}/changelog.Debian.gz" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
