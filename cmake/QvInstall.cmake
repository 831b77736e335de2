# Installing the program as a Linux desktop program, and its Debian package.
#
#   P/lib/quillvane/          the program folder: the programs, their libraries
#                             (found through the run path $ORIGIN), the language
#                             bundles, help pages, templates, runtime files and
#                             the default picture folder Images/
#   P/bin/quillvane, bundlery relative links into the program folder; the
#                             programs find their folder from /proc/self/exe,
#                             which names the link's target
#   P/share/applications/     the desktop entry      } all named by one id,
#   P/share/mime/packages/    the page file type     } QV_APP_ID
#   P/share/metainfo/         the AppStream metadata }
#   P/share/icons/hicolor/    the program's and the page file's icons
#   P/share/man/man1/         the manual pages of the commands
#   P/share/doc/quillvane/    the copyright file and the changelog
#   P/share/doc/quillvane/examples/
#                             the sample pages (pages/) and their PLC project
#                             (plant/), as Debian keeps a package's examples
#
# Included by the top-level CMakeLists.txt once every target of the program
# folder is declared.

include(GNUInstallDirs)

set(QV_APP_ID cz.korvessa.Quillvane)
set(QV_PAGE_MIME_TYPE application/x-quillvane-page)
set(QV_INSTALL_PROGRAM_DIR lib/quillvane)

# The package's version is the one the program shows.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/shell/program_version.h qv_version_line REGEX "kQuillvaneVersion")
string(REGEX MATCH "\"([0-9.]+)\"" qv_version_match "${qv_version_line}")
set(QV_PACKAGE_VERSION ${CMAKE_MATCH_1})
if(NOT QV_PACKAGE_VERSION)
  message(FATAL_ERROR "no version in src/shell/program_version.h")
endif()

# The windows of the program belong to the desktop entry of that id.
target_compile_definitions(quillvane PRIVATE QV_DESKTOP_ID="${QV_APP_ID}")

# The sample pages and their PLC project, kept together so that the pages
# find their project and pictures by their relative paths. --help names the
# folder, found from the program folder (the prefix can move).
set(QV_INSTALL_EXAMPLES_DIR ${CMAKE_INSTALL_DATADIR}/doc/quillvane/examples)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/samples/pages ${CMAKE_SOURCE_DIR}/samples/plant
  DESTINATION ${QV_INSTALL_EXAMPLES_DIR})
cmake_path(RELATIVE_PATH QV_INSTALL_EXAMPLES_DIR BASE_DIRECTORY ${QV_INSTALL_PROGRAM_DIR}
  OUTPUT_VARIABLE qv_examples_from_program)
target_compile_definitions(quillvane PRIVATE QV_EXAMPLES_FROM_PROGRAM="${qv_examples_from_program}")

# qv_program_folder_targets(OUT_VAR DIR): the programs and shared libraries
# declared under DIR (and its sub-folders) that the build puts into the
# program folder.
function(qv_program_folder_targets out_var dir)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      get_target_property(output ${target} RUNTIME_OUTPUT_DIRECTORY)
    elseif(type STREQUAL "SHARED_LIBRARY")
      get_target_property(output ${target} LIBRARY_OUTPUT_DIRECTORY)
    else()
      continue()
    endif()
    if(output STREQUAL QV_PROGRAM_DIR)
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    qv_program_folder_targets(sub_found ${subdir})
    list(APPEND found ${sub_found})
  endforeach()
  set(${out_var} ${found} PARENT_SCOPE)
endfunction()

qv_program_folder_targets(QV_PROGRAM_FOLDER_TARGETS ${CMAKE_SOURCE_DIR})

# The files of the program folder that ship, each where the build put it:
# language bundles, icons, help pages, class code templates, runtime files,
# the common symbol list and the sample pictures. Whatever else lies in the
# build's folder (a stray file, a program the build no longer makes) stays
# there.
get_property(qv_program_folder_files GLOBAL PROPERTY QV_PROGRAM_FOLDER_FILES)
foreach(file ${qv_program_folder_files})
  cmake_path(IS_PREFIX QV_PROGRAM_DIR ${file} NORMALIZE inside)
  if(NOT inside)
    message(FATAL_ERROR "${file} is not in the program folder ${QV_PROGRAM_DIR}")
  endif()
  cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${QV_PROGRAM_DIR} OUTPUT_VARIABLE relative)
  cmake_path(GET relative PARENT_PATH folder)
  install(FILES ${file} DESTINATION ${QV_INSTALL_PROGRAM_DIR}/${folder})
endforeach()

# Programs and libraries: the installed copies find the libraries beside
# themselves and keep no path of the build folder. The libraries go by their
# real names; libarkhive.so, the link name, only serves linking.
set_target_properties(${QV_PROGRAM_FOLDER_TARGETS} PROPERTIES INSTALL_RPATH "\$ORIGIN")
install(TARGETS ${QV_PROGRAM_FOLDER_TARGETS}
  RUNTIME DESTINATION ${QV_INSTALL_PROGRAM_DIR}
  LIBRARY DESTINATION ${QV_INSTALL_PROGRAM_DIR} NAMELINK_SKIP)

# The commands: relative links, so the prefix can move.
foreach(program quillvane bundlery)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"../${QV_INSTALL_PROGRAM_DIR}/${program}\" \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link} -> ../${QV_INSTALL_PROGRAM_DIR}/${program}\")
  ")
endforeach()

# Desktop integration: the entry, the page file type and the metadata, each
# named by the id.
set(qv_desktop_source ${CMAKE_SOURCE_DIR}/resources/desktop)
set(qv_desktop_build ${CMAKE_BINARY_DIR}/desktop)
configure_file(${qv_desktop_source}/quillvane.desktop.in ${qv_desktop_build}/${QV_APP_ID}.desktop @ONLY)
configure_file(${qv_desktop_source}/quillvane-mime.xml.in ${qv_desktop_build}/${QV_APP_ID}.xml @ONLY)
configure_file(${qv_desktop_source}/quillvane.metainfo.xml.in ${qv_desktop_build}/${QV_APP_ID}.metainfo.xml @ONLY)
install(FILES ${qv_desktop_build}/${QV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${qv_desktop_build}/${QV_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${qv_desktop_build}/${QV_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are the program's own pictures: the main window's and the page's.
string(REPLACE "/" "-" qv_page_icon_name ${QV_PAGE_MIME_TYPE})
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/quillvane_program.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${QV_APP_ID}.svg)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/page_document.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes RENAME ${qv_page_icon_name}.svg)

# The manual pages and the changelog, compressed as Debian keeps them
# (gzip -9n: the same bytes at every build), and the copyright file.
find_program(QV_GZIP gzip REQUIRED)
set(qv_doc_source ${CMAKE_SOURCE_DIR}/resources)
set(qv_doc_build ${CMAKE_BINARY_DIR}/doc)
set(qv_doc_outputs)
foreach(page quillvane.1 bundlery.1)
  configure_file(${qv_doc_source}/man/${page}.in ${qv_doc_build}/${page} @ONLY)
  add_custom_command(
    OUTPUT ${qv_doc_build}/${page}.gz
    COMMAND ${QV_GZIP} -9nkf ${qv_doc_build}/${page}
    DEPENDS ${qv_doc_build}/${page}
    COMMENT "Manual page: ${page}"
    VERBATIM)
  list(APPEND qv_doc_outputs ${qv_doc_build}/${page}.gz)
  install(FILES ${qv_doc_build}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# The package's version is the one of its newest changelog entry, and its
# maintainer the one who signed that entry: a new version needs its entry.
set(qv_changelog ${qv_doc_source}/debian/changelog)
file(READ ${qv_changelog} qv_changelog_text)
if(NOT qv_changelog_text MATCHES "^quillvane \\(([^)]+)\\)")
  message(FATAL_ERROR "${qv_changelog}: the first line names no version of quillvane")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL QV_PACKAGE_VERSION)
  message(FATAL_ERROR "${qv_changelog}: the newest entry is for ${CMAKE_MATCH_1}, the program is "
                      "${QV_PACKAGE_VERSION}; write the entry for ${QV_PACKAGE_VERSION}")
endif()
if(NOT qv_changelog_text MATCHES "\n -- ([^\n<]+ <[^>\n]+>)  ")
  message(FATAL_ERROR "${qv_changelog}: the newest entry is signed by no one with an address")
endif()
set(QV_PACKAGE_MAINTAINER ${CMAKE_MATCH_1})
configure_file(${qv_changelog} ${qv_doc_build}/changelog COPYONLY)
add_custom_command(
  OUTPUT ${qv_doc_build}/changelog.gz
  COMMAND ${QV_GZIP} -9nkf ${qv_doc_build}/changelog
  DEPENDS ${qv_doc_build}/changelog
  COMMENT "Changelog"
  VERBATIM)
list(APPEND qv_doc_outputs ${qv_doc_build}/changelog.gz)
add_custom_target(package_docs ALL DEPENDS ${qv_doc_outputs})
install(FILES ${qv_doc_build}/changelog.gz ${qv_doc_source}/debian/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quillvane)

# The Debian package: "cpack -G DEB" in a build folder (Release for
# shipping). Its dependencies are those dpkg-shlibdeps finds for the programs
# and libraries, and the packages the program uses without linking them.
set(CPACK_PACKAGE_NAME quillvane)
set(CPACK_PACKAGE_VENDOR KORVESSA)
set(CPACK_PACKAGE_VERSION ${QV_PACKAGE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "designer of the web operator-panel pages of PLCs")
# Lines of at most 80 characters, as the package tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Quillvane draws the web operator-panel pages of PLCs, binds them to
the variables of a PLC project, saves them as page files (.qvb) and
exports them as HTML pages for the PLC's web server. The packer
bundlery checks an export and packs it into a verified zip archive.")
set(CPACK_PACKAGE_CONTACT ${QV_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps runs in the package's root; the program folder's libraries
# are the package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS usr/${QV_INSTALL_PROGRAM_DIR})
# They need no ldconfig, so the package has no maintainer scripts.
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/QvDebNoScripts.cmake)
# The page texts' font faces; Qt's own dialog texts in the interface language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
# xdg-open shows the help pages and exported pages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
