# SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program's resources: its icon, made from the PNGs of
# packaging/icons at build time, the version details and the manifest.
enable_language(RC)
find_program(FAJL_ICOTOOL icotool REQUIRED)

function(fajl_add_windows_resources target)
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/windows)
    set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
    set(FAJL_ICO ${dir}/fajlkezeles.ico)
    # Explorer's sizes as bitmaps; the 256-pixel one stays PNG, as Windows
    # stores its large icons.
    set(bitmaps 16 24 32 48 64 128)
    list(TRANSFORM bitmaps APPEND .png)
    list(TRANSFORM bitmaps PREPEND ${icons}/)
    add_custom_command(
        OUTPUT ${FAJL_ICO}
        COMMAND ${FAJL_ICOTOOL} --create --output=${FAJL_ICO} ${bitmaps} --raw=${icons}/256.png
        DEPENDS ${bitmaps} ${icons}/256.png
        COMMENT "Making the program's icon")

    set(FAJL_MANIFEST ${dir}/fajlkezeles.manifest)
    string(REPLACE "." ";" parts "${PROJECT_VERSION}.0.0.0")
    list(SUBLIST parts 0 4 parts)
    list(JOIN parts "," FAJL_VERSION_COMMAS)
    list(JOIN parts "." FAJL_VERSION_DOTS)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/fajlkezeles.manifest.in ${FAJL_MANIFEST}
                   @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/fajlkezeles.rc.in ${dir}/fajlkezeles.rc
                   @ONLY)
    # windres reads neither file through the compiler's dependency scan.
    set_source_files_properties(${dir}/fajlkezeles.rc PROPERTIES OBJECT_DEPENDS
                                                                 "${FAJL_ICO};${FAJL_MANIFEST}")
    target_sources(${target} PRIVATE ${dir}/fajlkezeles.rc)
endfunction()
