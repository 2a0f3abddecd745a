# The Debian package (cpack in the build directory): what a package holds besides the installed
# commands, pages and examples (copyright, changelog, lintian's overrides), and its control data.
set(ORVEX_PACKAGING ${CMAKE_CURRENT_LIST_DIR})

# The changelog's latest entry is the version being built.
file(STRINGS ${ORVEX_PACKAGING}/changelog ORVEX_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT ORVEX_CHANGELOG_TOP MATCHES "^orvex \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog: its latest entry must be \"orvex (${PROJECT_VERSION}) ...\", "
                      "the project's version; it starts \"${ORVEX_CHANGELOG_TOP}\"")
endif()
add_custom_command(OUTPUT changelog.gz
                   COMMAND gzip -9 -n -c ${ORVEX_PACKAGING}/changelog > changelog.gz
                   DEPENDS ${ORVEX_PACKAGING}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(orvex_changelog ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
install(FILES ${ORVEX_PACKAGING}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${ORVEX_PACKAGING}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME orvex)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ORVEX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu-driven help file viewers for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION [[KOMBIX, PLIVANT and ORVEX show menu-driven plain-text help files (*.HLP)
in a terminal, on a fixed 80 x 25 text screen: the menu of the help file,
one section or all sections a screenful at a time, or printed with a cover
page and page headers. hlpcheck tells help file authors what is wrong
in a file, and where, and hlp-language-server tells them in any editor with
a Language Server Protocol client as they type; hlpexport writes a help file
as a web page or as plain text.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORVEX developers <orvex@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The dependencies (the C library, the terminfo library, ...) with the versions the built programs need, as
# dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The PDF writer's font, which no library dependency brings.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
