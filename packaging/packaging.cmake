# Installing the game (cmake --install) and packaging it as a .deb (cpack).
#
# The installed game reads its images from <prefix>/share/vantel/data/img, found from the
# executable's own place, so the tree can be installed under any prefix or unpacked anywhere.

include(GNUInstallDirs)

# Installing and packaging take what the build made, without building everything again first
# (cmake --build comes before cmake --install or cpack).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(VANTEL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/vantel)
# The data directory as seen from the installed executable's directory.
file(RELATIVE_PATH VANTEL_DATA_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${VANTEL_DATA_DIR})
target_compile_definitions(vantel_platform PRIVATE VANTEL_DATA_FROM_BIN="${VANTEL_DATA_FROM_BIN}")

# The desktop icon: the ship, each pixel a 4 x 4 block.
add_executable(vantel-icon tools/icon/main.cpp)
target_link_libraries(vantel-icon PRIVATE vantel_platform)
set(VANTEL_ICON ${PROJECT_BINARY_DIR}/vantel.png)
add_custom_command(OUTPUT ${VANTEL_ICON}
                   COMMAND vantel-icon ${PROJECT_SOURCE_DIR}/data/img/Unit.png 128 ${VANTEL_ICON}
                   DEPENDS vantel-icon ${PROJECT_SOURCE_DIR}/data/img/Unit.png
                   COMMENT "Drawing the desktop icon")
add_custom_target(vantel-desktop-icon ALL DEPENDS ${VANTEL_ICON})

install(TARGETS vantel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/img/Score.png data/img/HighScore.png data/img/Number.png data/img/Unit.png
        DESTINATION ${VANTEL_DATA_DIR}/data/img)
install(FILES packaging/vantel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VANTEL_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantel)
set(CPACK_PACKAGE_VENDOR "Vantel developers")
set(CPACK_PACKAGE_CONTACT "Vantel developers <vantel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small horizontal shooting game: one ship against one boss")
set(CPACK_PACKAGE_DESCRIPTION "Vantel is a small single-player horizontal shooting game. \
You fly one ship against one boss that fights in three phases, with the keyboard or a game \
controller.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the exact libraries the binary links (libc, libstdc++, SDL2, ...).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
