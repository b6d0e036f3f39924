# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross build for 32-bit Windows with Debian's MinGW-w64 (posix threads).
set(FAJL_MINGW_TRIPLET i686-w64-mingw32)
set(FAJL_WINEARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
