# The Debian package of the installed tree. Its dependencies are the shared libraries the program
# actually links, as dpkg-shlibdeps finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvek)
set(CPACK_PACKAGE_VENDOR "Zarvek")
set(ZR_PACKAGE_MAINTAINER "Zarvek developers <zarvek@example.org>" CACHE STRING "The Debian package's Maintainer field")
set(CPACK_PACKAGE_CONTACT "${ZR_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Drag-racing game won by timing the launch and every shift")
set(CPACK_PACKAGE_DESCRIPTION
    "Rev through the countdown, launch on the green and shift each gear in
the rev meter's perfect zone. A career of street, ranking and boss races
and most-wanted chases, and a garage of cars to buy, upgrade and paint.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens EGL at run time rather than linking it, and GL ES needs a driver no library links to.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libegl-mesa0, libgl1-mesa-dri")
include(CPack)
