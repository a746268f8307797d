# Installing the game (cmake --install) and packaging it as a .deb (cpack).
#
# The installed game reads its images from <prefix>/share/vantel/data/img, found from the
# executable's own place, so the tree can be installed under any prefix or unpacked anywhere.

# Windows: the game and its images in one folder, shipped as a zip (cmake/windows.cmake).
if(WIN32)
    vantel_windows_package()
    include(CPack)
    return()
endif()

include(GNUInstallDirs)

# Installing and packaging take what the build made, without building everything again first
# (cmake --build comes before cmake --install or cpack).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# Debian keeps the binaries of games in <prefix>/games (/usr/games, /usr/local/games).
set(VANTEL_GAMES_DIR games)
set(VANTEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vantel)
# The data directory as seen from the installed executable's directory.
file(RELATIVE_PATH VANTEL_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${VANTEL_GAMES_DIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTEL_DATA_DIR})
target_compile_definitions(vantel_platform PRIVATE VANTEL_DATA_FROM_BIN="${VANTEL_DATA_FROM_BIN}")

# The desktop icon: the ship, each pixel a 4 x 4 block.
add_executable(vantel-icon tools/icon/main.cpp)
target_link_libraries(vantel-icon PRIVATE vantel_render)
set(VANTEL_ICON ${PROJECT_BINARY_DIR}/vantel.png)
add_custom_command(OUTPUT ${VANTEL_ICON}
                   COMMAND vantel-icon ${PROJECT_SOURCE_DIR}/data/img/Unit.png 128 ${VANTEL_ICON}
                   DEPENDS vantel-icon ${PROJECT_SOURCE_DIR}/data/img/Unit.png
                   COMMENT "Drawing the desktop icon")
add_custom_target(vantel-desktop-icon ALL DEPENDS ${VANTEL_ICON})

# The changelog and the manual page are shipped gzipped, with no name or time stamp inside,
# so that the same sources give the same package. Done when configuring: packaging needs
# nothing built beyond the game and its icon.
find_program(VANTEL_GZIP gzip REQUIRED)
function(vantel_gzip source output)
    get_filename_component(dir ${output} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${VANTEL_GZIP} -9n -c ${source} OUTPUT_FILE ${output}
                    RESULT_VARIABLE failed ERROR_VARIABLE problem)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}: ${problem}")
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
endfunction()
set(VANTEL_CHANGELOG ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
vantel_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${VANTEL_CHANGELOG})
configure_file(packaging/vantel.6.in ${PROJECT_BINARY_DIR}/packaging/vantel.6 @ONLY)
set(VANTEL_MANPAGE ${PROJECT_BINARY_DIR}/packaging/vantel.6.gz)
vantel_gzip(${PROJECT_BINARY_DIR}/packaging/vantel.6 ${VANTEL_MANPAGE})

# Directories made by installing get the usual modes whatever the umask of whoever packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS vantel RUNTIME DESTINATION ${VANTEL_GAMES_DIR})
install(FILES ${VANTEL_IMAGE_FILES} DESTINATION ${VANTEL_DATA_DIR}/data/img)
install(FILES packaging/vantel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTEL_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)
install(FILES ${VANTEL_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# A native package: its own changelog is changelog.gz, not changelog.Debian.gz.
install(FILES packaging/copyright ${VANTEL_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantel)
set(CPACK_PACKAGE_VENDOR "Vantel developers")
set(CPACK_PACKAGE_CONTACT "The Vantel developers <vantel@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small horizontal shooting game: one ship against one boss")
# Lines of the long description stay within 80 columns: CPack keeps them as they are written.
set(CPACK_PACKAGE_DESCRIPTION [[
Vantel is a small single-player horizontal shooting game. You fly one ship
against one boss that fights in three phases: aimed fans of bullets with two
helpers beside it, a rain of bullets from the top and bottom edges, then
narrower fans while two helpers swing round it. It is played with the keyboard
or a game controller, in a window that scales its picture or fullscreen.]])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# dpkg-shlibdeps names the exact libraries the binary links (libc, libstdc++, SDL2, ...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
