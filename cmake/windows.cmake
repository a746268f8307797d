# The Windows build, cross-compiled with cmake/mingw-w64-x86_64.cmake (scripts/windows sets it
# up): SDL2 static from VANTEL_MINGW_PREFIX, stb_image's headers from the machine's libstb-dev,
# programs run under Wine where the build or CTest runs them, and one self-contained vantel.exe
# shipped in a zip.
#
# Included where the Linux build looks for SDL2 through pkg-config; vantel_windows_package(),
# called in place of the Linux install rules, finishes the game's executable and packages it.

if(NOT CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "The Windows build is cross-compiled: "
                        "-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake (see scripts/windows)")
endif()

find_package(SDL2 2.26 CONFIG REQUIRED)
set(VANTEL_SDL_LIBRARIES SDL2::SDL2-static)

# Windows programs of the build (tests, the icon) run under Wine, in a prefix of this build
# tree, quietly: no debug chatter, no offer to install Mono or Gecko.
find_program(VANTEL_WINE NAMES wine wine64 REQUIRED)
set(VANTEL_WINE_PREFIX ${PROJECT_BINARY_DIR}/wine)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/wine-run CONTENT [[#!/bin/sh
# Runs a Windows program of this build under Wine: wine-run PROGRAM.exe [ARGS...]
export WINEPREFIX="${WINEPREFIX:-@VANTEL_WINE_PREFIX@}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
exec "@VANTEL_WINE@" "$@"
]] @ONLY)
file(CHMOD ${PROJECT_BINARY_DIR}/wine-run PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)

# The game's executable for Windows players: a windowed program (no console), with the ship
# as its icon, version information and a manifest, and the zip that ships it.
function(vantel_windows_package)
    set(dir ${PROJECT_BINARY_DIR}/windows)
    # The ship, each pixel a sharp square block, at the sizes Explorer and the task bar ask for.
    find_program(VANTEL_CONVERT convert REQUIRED)
    set(icon ${dir}/vantel.ico)
    add_custom_command(OUTPUT ${icon}
                       COMMAND ${VANTEL_CONVERT} ${PROJECT_SOURCE_DIR}/data/img/Unit.png
                               -filter point -define icon:auto-resize=256,128,64,48,32,16 ${icon}
                       DEPENDS ${PROJECT_SOURCE_DIR}/data/img/Unit.png
                       COMMENT "Drawing the Windows icon")
    string(REPLACE "." "," VANTEL_VERSION_COMMAS "${PROJECT_VERSION}.0")
    set(VANTEL_ICON_FILE ${icon})
    set(VANTEL_MANIFEST_FILE ${PROJECT_SOURCE_DIR}/cmake/windows/vantel.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/vantel.rc.in ${dir}/vantel.rc @ONLY)
    set_source_files_properties(${dir}/vantel.rc PROPERTIES
                                OBJECT_DEPENDS "${icon};${VANTEL_MANIFEST_FILE}")
    target_sources(vantel PRIVATE ${dir}/vantel.rc)
    set_target_properties(vantel PROPERTIES WIN32_EXECUTABLE TRUE)

    # The zip: vantel.exe with data\img beside it, a README for players and the licences.
    # Its text files get Windows line ends, which every Windows editor shows.
    foreach(text README.txt)
        file(READ ${PROJECT_SOURCE_DIR}/cmake/windows/${text} content)
        string(REPLACE "\n" "\r\n" content "${content}")
        string(REPLACE "@VERSION@" "${PROJECT_VERSION}" content "${content}")
        file(WRITE ${dir}/${text} "${content}")
    endforeach()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PROJECT_SOURCE_DIR}/cmake/windows/README.txt)
    if(NOT EXISTS ${VANTEL_MINGW_PREFIX}/share/licenses/SDL2.txt)
        message(FATAL_ERROR "No licence of SDL2 in ${VANTEL_MINGW_PREFIX}/share/licenses: "
                            "build the prefix with scripts/windows-deps")
    endif()
    install(TARGETS vantel RUNTIME DESTINATION .)
    install(FILES ${VANTEL_IMAGE_FILES} DESTINATION data/img)
    install(FILES ${dir}/README.txt DESTINATION .)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME Vantel.txt)
    install(FILES ${VANTEL_MINGW_PREFIX}/share/licenses/SDL2.txt DESTINATION licenses)
    # stb_image and stb_image_write, compiled into the executable: public domain, or MIT for
    # whoever needs a licence, as Debian's copyright file for them says.
    install(FILES /usr/share/doc/libstb-dev/copyright DESTINATION licenses RENAME stb.txt)
    # The MinGW-w64 runtime linked into the executable (its thread library asks for its notice
    # to go with binaries).
    install(FILES /usr/share/doc/mingw-w64-x86-64-dev/copyright DESTINATION licenses
            RENAME MinGW-w64.txt)

    # The unit tests' few POSIX calls, as Windows has them.
    foreach(suite math platform render shell collision player stage replay app sim)
        if(TARGET ${suite}_tests)
            target_compile_options(${suite}_tests PRIVATE
                                   -include ${PROJECT_SOURCE_DIR}/tests/windows/posix_calls.h)
        endif()
    endforeach()

    set(CPACK_GENERATOR ZIP PARENT_SCOPE)
    set(CPACK_PACKAGE_NAME vantel PARENT_SCOPE)
    set(CPACK_PACKAGE_VENDOR "Vantel developers" PARENT_SCOPE)
    set(CPACK_PACKAGE_FILE_NAME vantel-${PROJECT_VERSION}-win64 PARENT_SCOPE)
    set(CPACK_STRIP_FILES ON PARENT_SCOPE)
endfunction()
