# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Platform files. A header X.h whose body differs by platform is
# implemented beside it by XWin32.cpp, XLinux.cpp, XPosix.cpp, XX11.cpp,
# XWayland.cpp or XNone.cpp, the suffix naming what the file needs:
# Windows, Linux itself, any Unix, an X server through xcb, a Wayland
# compositor through libwayland-client, or nothing (where the platform
# lacks the facility). X11 and Wayland join the list below where a folder
# finds their libraries. `ls *Win32.cpp` lists what differs on Windows.

# The suffixes this build can use, most specific first.
if(WIN32)
    set(FAJL_PLATFORMS Win32 None)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(FAJL_PLATFORMS Linux Posix None)
else()
    set(FAJL_PLATFORMS Posix None)
endif()

# Adds to TARGET, for each NAME, the first NAME<suffix>.cpp of the calling
# folder in the order of FAJL_PLATFORMS; fails when there is none.
# Usage: fajl_platform_sources(TARGET NAME...)
function(fajl_platform_sources target)
    foreach(name IN LISTS ARGN)
        set(found)
        foreach(platform IN LISTS FAJL_PLATFORMS)
            if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${name}${platform}.cpp)
                set(found ${name}${platform}.cpp)
                break()
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "${name}.h has no file for ${CMAKE_SYSTEM_NAME} "
                                "(none of ${name}{${FAJL_PLATFORMS}}.cpp)")
        endif()
        target_sources(${target} PRIVATE ${found})
    endforeach()
endfunction()
