# What installing the game puts on a machine, and with MUBRA_PACKAGE the
# Debian package of it, made by CPack. Included at the end of CMakeLists.txt.

# The package's prefix, also for "cmake --install" of its build folder.
if(MUBRA_PACKAGE AND CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "Install path prefix" FORCE)
endif()
include(GNUInstallDirs)

# The version is project()'s. The release's date and maintainer are those of
# the changelog's newest entry, which must be about that version.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/changelog MubraChangelog)
list(GET MubraChangelog 0 MubraChangelogTop)
if(NOT MubraChangelogTop MATCHES "^mubra \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not begin with an entry \"mubra (VERSION) ...\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest entry of packaging/changelog is for ${CMAKE_MATCH_1}, "
                      "the project is ${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} on top")
endif()
set(MubraMonths Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(MUBRA_RELEASE_DATE "")
foreach(line IN LISTS MubraChangelog)
  if(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(MubraMaintainer "${CMAKE_MATCH_1}")
    list(FIND MubraMonths "${CMAKE_MATCH_3}" month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    string(LENGTH "${CMAKE_MATCH_2}" digits)
    set(day "${CMAKE_MATCH_2}")
    if(digits EQUAL 1)
      set(day "0${day}")
    endif()
    if(month LESS 10)
      set(month "0${month}")
    endif()
    set(MUBRA_RELEASE_DATE "${CMAKE_MATCH_4}-${month}-${day}")
    break()
  endif()
endforeach()
if(NOT MUBRA_RELEASE_DATE OR month STREQUAL "00")
  message(FATAL_ERROR "The newest entry of packaging/changelog has no trailer line \" -- NAME <EMAIL>  DATE\"")
endif()

# The package installs the game as a Debian game, started from the menu
# as it is; any other install starts it from the menu through the launcher
# that changes into the data folder.
if(MUBRA_PACKAGE)
  set(MubraProgramDir games)
  set(MUBRA_MENU_COMMAND /usr/games/mubra)
else()
  set(MubraProgramDir ${CMAKE_INSTALL_BINDIR})
  set(MUBRA_MENU_COMMAND mubra-desktop)
  install(PROGRAMS packaging/mubra-desktop DESTINATION ${MubraProgramDir})
endif()
install(TARGETS mubra RUNTIME DESTINATION ${MubraProgramDir})

# The menu entry and the AppStream data in every language of the
# catalogues, written in by gettext's msgfmt, which takes a folder with the
# catalogues and their list (LINGUAS) whole.
set(MubraTexts ${PROJECT_BINARY_DIR}/texts)
file(MAKE_DIRECTORY ${MubraTexts})
set(MubraLinguas "")
set(MubraManCodes "")
set(MubraManList "")
foreach(catalogue ${MUBRA_CATALOGUES})
  get_filename_component(code ${catalogue} NAME_WE)
  file(CREATE_LINK ${catalogue} ${MubraTexts}/${code}.po SYMBOLIC)
  string(APPEND MubraLinguas "${code}\n")
  # The manual page names each language as its catalogue's team does, or
  # by its code alone.
  file(STRINGS ${catalogue} team REGEX "^\"Language-Team: [^<\\ ]")
  string(REGEX REPLACE "^\"Language-Team: ([^<\\]*[^<\\ ]).*" "\\1" team "${team}")
  list(APPEND MubraManCodes ${code})
  if(team)
    list(APPEND MubraManList "\\fB${code}\\fR for ${team}")
  else()
    list(APPEND MubraManList "\\fB${code}\\fR")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${MubraTexts}/LINGUAS CONTENT "${MubraLinguas}")
list(JOIN MubraManCodes " | " MUBRA_MAN_CODES)
list(JOIN MubraManList ",\n" MUBRA_MAN_LANGUAGES)
configure_file(packaging/mubra.6.in packaging/mubra.6 @ONLY)
foreach(file mubra.desktop mubra.metainfo.xml)
  configure_file(packaging/${file}.in packaging/${file}.in @ONLY)
endforeach()
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/mubra.desktop
  COMMAND ${MUBRA_MSGFMT} --desktop --template=${PROJECT_BINARY_DIR}/packaging/mubra.desktop.in -d ${MubraTexts}
          -o ${PROJECT_BINARY_DIR}/packaging/mubra.desktop
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/mubra.desktop.in ${MUBRA_CATALOGUES} VERBATIM)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/mubra.metainfo.xml
  COMMAND ${MUBRA_MSGFMT} --xml --template=${PROJECT_BINARY_DIR}/packaging/mubra.metainfo.xml.in -d ${MubraTexts}
          -o ${PROJECT_BINARY_DIR}/packaging/mubra.metainfo.xml
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/mubra.metainfo.xml.in ${MUBRA_CATALOGUES} VERBATIM)
add_custom_target(mubra-menu ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/mubra.desktop
                                        ${PROJECT_BINARY_DIR}/packaging/mubra.metainfo.xml)
install(FILES ${PROJECT_BINARY_DIR}/packaging/mubra.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/packaging/mubra.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES packaging/icons/${size}x${size}/mubra.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

if(NOT MUBRA_PACKAGE)
  add_custom_target(package
    COMMAND ${CMAKE_COMMAND} -E echo "The Debian package is built in a build folder of its own, configured with -DMUBRA_PACKAGE=ON (see README.md)."
    COMMAND ${CMAKE_COMMAND} -E false VERBATIM)
  return()
endif()

# The installed program is stripped as Debian's own tools strip it: of its
# symbols, and of the compilers' notes.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/mubra\" COMMAND_ERROR_IS_FATAL ANY)")

# The manual page and the changelog, compressed as Debian wants them: at
# the highest level, without a time stamp.
set(MubraCompressed "")
foreach(file ${PROJECT_BINARY_DIR}/packaging/mubra.6 ${PROJECT_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${file} NAME)
  set(copy ${PROJECT_BINARY_DIR}/package/compressed/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${file} VERBATIM)
  list(APPEND MubraCompressed ${copy}.gz)
endforeach()
add_custom_target(mubra_package_docs ALL DEPENDS ${MubraCompressed})
install(FILES ${PROJECT_BINARY_DIR}/package/compressed/mubra.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_BINARY_DIR}/package/compressed/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/mubra)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mubra)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${MubraMaintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of a farmer who waters a thirsty cow")
set(CPACK_PACKAGE_DESCRIPTION [=[A small arcade game for one player, played with the mouse. A farmer with a
bucket walks along the bottom of the field and catches the drops that fall
from the sky. Mubra, the cow at the right edge, gets thirstier all the time:
bring her the water and let her drink before her reserve runs out.

Green drops poison the bucket, so pour it out before the cow drinks. At 500,
1000 and 1500 points the level rises, and from the third level a second cow
waits at the other edge. The best eight results are kept. The game speaks
Slovak, its own language, and every language of its catalogues.]=])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from the program itself; the captions' font is asked
# for by name, so no library names its package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
include(CPack)
