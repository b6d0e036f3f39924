# Shared part of the MinGW-w64 toolchain files; FAJL_MINGW_TRIPLET names
# the target. The posix-thread compilers are the ones GoogleTest needs
# (std::mutex and friends).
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

# Test programs run through Wine when ctest starts them.
find_program(FAJL_WINE NAMES wine)
if(FAJL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${FAJL_WINE})
endif()
