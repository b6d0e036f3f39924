# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared part of the MinGW-w64 toolchain files: FAJL_MINGW_TRIPLET names
# the target, FAJL_WINEARCH the kind of Wine prefix that runs its programs.
# The posix-thread compilers are the ones with std::thread and std::mutex,
# which GoogleTest uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${FAJL_MINGW_TRIPLET})

set(CMAKE_C_COMPILER   ${FAJL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FAJL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${FAJL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${FAJL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime (libstdc++, libgcc, winpthread) goes into each .exe, so it
# runs under Wine or on a bare Windows without DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Test programs run under Wine when ctest starts them, with the Wine
# prefix inside the build tree.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh ${FAJL_WINEARCH} ${CMAKE_BINARY_DIR}/wineprefix)
