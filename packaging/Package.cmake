# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package that `make package` builds into build/deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fajlkezeles)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT
    "Fájlkezelés maintainers <maintainers@users.noreply.c-seed-515482d7.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "split the lines of a file into two lists")
# CPack puts the summary first and indents the rest as Debian wants.
set(CPACK_PACKAGE_DESCRIPTION
    "Fájlkezelés is a small graphical program with a Hungarian interface. It
reads the first 31 lines of 10_D.txt in the folder it works in and splits
them into two lists by their first character. Each list is saved on its
own, without the two-character prefix of its lines, as 10d_1.txt or
10d_2.txt.

Given a folder, or a file in it, it works in that folder.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/deb)
# Known here so that the tests can name the package they check.
execute_process(COMMAND ${DPKG} --print-architecture OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(FAJL_DEB
    ${CPACK_OUTPUT_FILE_PREFIX}/fajlkezeles_${PROJECT_VERSION}_${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}.deb)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Dependencies come from the libraries the binary links (dpkg-shlibdeps),
# and the faces that stand in for the window's Windows fonts: without them
# a caption runs under its control.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-urw-base35")
# Qt's own texts in Hungarian (the command line's help and errors), and
# its Wayland platform, without which Qt runs on XWayland or not at all.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
