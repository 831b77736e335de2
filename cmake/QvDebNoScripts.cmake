# Run by cpack once it has made the Debian package (CPACK_POST_BUILD_SCRIPTS).
# CPack gives every package with libraries under usr/lib a postinst and a
# postrm that run ldconfig. The program's libraries are private, found through
# the run path, so the scripts are taken out; the package then has none (the
# file type, desktop entry and icon caches are updated by the package
# system's triggers).
#
# The package is made again with dpkg-deb's xz, at its default level 6, or
# at the level that "cpack -D QV_DEB_XZ_LEVEL=N" names: a package that is
# only checked (tests/install/debian_package_test.cpp) is made at level 0,
# in a tenth of the time.
if(NOT CPACK_TOPLEVEL_DIRECTORY)
  message(FATAL_ERROR "QvDebNoScripts.cmake runs inside cpack (CPACK_POST_BUILD_SCRIPTS)")
endif()
if(NOT DEFINED QV_DEB_XZ_LEVEL)
  set(QV_DEB_XZ_LEVEL 6)
endif()
if(NOT QV_DEB_XZ_LEVEL MATCHES "^[0-9]$")
  message(FATAL_ERROR "QV_DEB_XZ_LEVEL is ${QV_DEB_XZ_LEVEL}: a level of xz from 0 to 9")
endif()
foreach(package ${CPACK_PACKAGE_FILES})
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/without-scripts)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -z${QV_DEB_XZ_LEVEL} --build ${tree} ${package}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
