# Install rules and the Debian package: the game, its manual page, desktop entry, AppStream
# metadata and icons, and for the package its copyright file and changelog.
#
# The binary's folder depends on who installs:
# - a plain `cmake --install` (to ~/.local, or to /usr/local by default) puts the game in bin/,
#   which is on the user's PATH there, while ~/.local/games is on nobody's;
# - the Debian package puts it in /usr/games, where Debian keeps its games (Debian's PATH has
#   /usr/games and /usr/local/games).
# The package's binary, copyright file and changelog form the install component `debian`, which a
# plain install leaves out (EXCLUDE_FROM_ALL); the files both share form the component `data`.
# CPack packages exactly the components `data` and `debian` (CPACK_INSTALL_CMAKE_PROJECTS below).
include(GNUInstallDirs)

# The version lives in project(); the documents that repeat it must agree, or the package would
# describe another release than the one it holds.
set(WEDGORA_VERSIONED_FILES
    "data/debian/changelog|^wedgora \\(([^)]+)\\)"
    "data/example.wedgora.Wedgora.metainfo.xml|<release version=\"([^\"]+)\""
    "data/wedgora.6|\"Wedgora ([^\"]+)\"")
foreach(entry IN LISTS WEDGORA_VERSIONED_FILES)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 file)
  list(GET entry 1 pattern)
  file(STRINGS ${PROJECT_SOURCE_DIR}/${file} lines REGEX "${pattern}" LIMIT_COUNT 1)
  string(REGEX MATCH "${pattern}" found "${lines}")
  if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${file} names version '${CMAKE_MATCH_1}', the project is ${PROJECT_VERSION}")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${file})
endforeach()

# Debian builds its packages with hardening flags (dpkg-buildflags): libc calls checked for
# overflows where the sizes are known (_FORTIFY_SOURCE), and every symbol bound at start-up so
# the relocation table can be read-only (-z now). The game's own code gets the same in Release.
foreach(target wedgora_core wedgora_sdl wedgora)
  target_compile_definitions(${target} PRIVATE $<$<CONFIG:Release>:_FORTIFY_SOURCE=2>)
endforeach()
target_link_options(wedgora PRIVATE $<$<CONFIG:Release>:LINKER:-z,relro,-z,now>)

# The manual page and the changelog are installed compressed the reproducible way: gzip -n
# stores neither the file's name nor its time.
find_program(WEDGORA_GZIP gzip REQUIRED)
set(WEDGORA_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${WEDGORA_DOC_DIR})
add_custom_command(
  OUTPUT ${WEDGORA_DOC_DIR}/wedgora.6.gz ${WEDGORA_DOC_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/data/wedgora.6
          ${PROJECT_SOURCE_DIR}/data/debian/changelog ${WEDGORA_DOC_DIR}
  COMMAND ${WEDGORA_GZIP} -9nf wedgora.6 changelog
  WORKING_DIRECTORY ${WEDGORA_DOC_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/wedgora.6 ${PROJECT_SOURCE_DIR}/data/debian/changelog
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(wedgora_docs ALL DEPENDS ${WEDGORA_DOC_DIR}/wedgora.6.gz
                                           ${WEDGORA_DOC_DIR}/changelog.gz)

install(TARGETS wedgora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT bin)
install(TARGETS wedgora RUNTIME DESTINATION games COMPONENT debian EXCLUDE_FROM_ALL)
# The package's binary carries no compiler notes either: its .comment section (the compiler's
# name and version, from every object) goes, as Debian's own packaging strips it.
install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/wedgora\" COMMAND_ERROR_IS_FATAL ANY)"
        COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${WEDGORA_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wedgora COMPONENT debian EXCLUDE_FROM_ALL)

install(FILES ${WEDGORA_DOC_DIR}/wedgora.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
        COMPONENT data)
install(FILES ${PROJECT_SOURCE_DIR}/data/wedgora.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT data)
install(FILES ${PROJECT_SOURCE_DIR}/data/example.wedgora.Wedgora.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT data)
foreach(size 48 64 128 256)
  install(FILES ${WEDGORA_ICON_DIR}/wedgora-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME wedgora.png COMPONENT data)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};wedgora;data;/"
                                 "${CMAKE_BINARY_DIR};wedgora;debian;/")
set(CPACK_PACKAGE_NAME wedgora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Wedgora developers")
set(CPACK_PACKAGE_CONTACT "The Wedgora developers <maintainers@wedgora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade puzzle game: fill the pies with coloured segments")
# The long description: each line within 80 columns, as Debian's tools show it.
set(CPACK_PACKAGE_DESCRIPTION
    "Six pies stand in a ring around a centre pie that shows the next segment.\n\
Click a pie to drop the segment into its slot and score for every segment of\n\
that colour the pie holds, before the turn timer runs out. Full pies,\n\
one-colour pies and three bonus powers.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are what dpkg-shlibdeps reads off the binary: each library it links, at the
# version that has every symbol it uses (SDL 2.26 for SDL_GetWindowSizeInPixels, say).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://wedgora.example/1")
set(CPACK_STRIP_FILES ON)
# Reproducible: every time in the package (the files' and the archives') is SOURCE_DATE_EPOCH,
# which is the date of the changelog's latest entry unless it is set when cpack runs, as Debian
# sets it. Two packages made from the same commit are then the same bytes.
# (dpkg-parsechangelog and dpkg-shlibdeps come with dpkg-dev, which scripts/deps.sh installs.)
find_program(WEDGORA_PARSECHANGELOG dpkg-parsechangelog)
if(WEDGORA_PARSECHANGELOG)
  execute_process(COMMAND ${WEDGORA_PARSECHANGELOG} -l ${PROJECT_SOURCE_DIR}/data/debian/changelog
                          -STimestamp
                  OUTPUT_VARIABLE WEDGORA_CHANGELOG_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(WEDGORA_CPACK_CONFIG ${CMAKE_BINARY_DIR}/WedgoraCPackOptions.cmake)
  file(WRITE ${WEDGORA_CPACK_CONFIG}
       "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
       "  set(ENV{SOURCE_DATE_EPOCH} ${WEDGORA_CHANGELOG_TIME})\n"
       "endif()\n")
  set(CPACK_PROJECT_CONFIG_FILE ${WEDGORA_CPACK_CONFIG})
endif()
include(CPack)
