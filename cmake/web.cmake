# The browser build, with Debian's Emscripten (scripts/web configures it with emcmake): the
# game compiled to WebAssembly on its own backend (src/platform/web_*), the page around it in
# site/, and vantel-sim for Node, whose digests must equal the desktop's. No SDL: Emscripten's
# ports cannot be fetched, and the page talks to the browser itself.

# The canvas's drawing, and the page's backend turning the picture into the page's byte order,
# use WebAssembly's SIMD; the game's own code is compiled as on the desktop.
set(VANTEL_SIMD_SOURCES src/render/canvas.cpp src/render/fixed_circles.cpp
                        src/platform/web_backend.cpp)
list(TRANSFORM VANTEL_SIMD_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
# A file moved away would silently lose the flag and draw without SIMD: stop instead.
foreach(source IN LISTS VANTEL_SIMD_SOURCES)
    if(NOT EXISTS ${source})
        message(FATAL_ERROR "${source} is named for WebAssembly SIMD but is not there")
    endif()
endforeach()
set_source_files_properties(${VANTEL_SIMD_SOURCES} PROPERTIES COMPILE_OPTIONS -msimd128)

# The page: index.html, vantel.js and vantel.wasm with the images inside, its manifest, icons
# and service worker, in one folder that any static host serves.
set(VANTEL_SITE_DIR ${PROJECT_BINARY_DIR}/site)
# The page calls the functions of web_main.cpp; the tests and measurements (tests/web,
# bench/web) also those of web_test_hooks.cpp, and _malloc and _free to hand them keys.
add_executable(vantel src/app/web_main.cpp src/app/web_game.cpp src/app/web_game.h
                      src/app/web_test_hooks.cpp)
target_link_libraries(vantel PRIVATE vantel_game)
set_target_properties(vantel PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${VANTEL_SITE_DIR})
set(VANTEL_WEB_EXPORTS
    _main _vantel_start _vantel_frame _vantel_key _vantel_release_keys _vantel_layout
    _vantel_replay_size _vantel_replay_data _vantel_watch _vantel_message _vantel_watch_title
    _vantel_wait_for_player _vantel_waiting _vantel_play _vantel_finger _vantel_repaint _vantel_actions
    _malloc _free _vantel_test_keys _vantel_test_pause_after _vantel_test_run
    _vantel_test_frames _vantel_test_draw_ms _vantel_test_ship_x _vantel_test_ship_y
    _vantel_test_last_keys _vantel_test_dropped_frames _vantel_test_present_ms
    _vantel_test_bullets)
list(JOIN VANTEL_WEB_EXPORTS "," VANTEL_WEB_EXPORTS)
target_link_options(vantel PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_FUNCTIONS=${VANTEL_WEB_EXPORTS}
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/data/img@/data/img")
list(TRANSFORM VANTEL_IMAGE_FILES PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE embedded_images)
set_property(TARGET vantel APPEND PROPERTY LINK_DEPENDS ${embedded_images})
add_custom_command(OUTPUT ${VANTEL_SITE_DIR}/index.html
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different
                           ${PROJECT_SOURCE_DIR}/web/index.html ${VANTEL_SITE_DIR}/index.html
                   DEPENDS ${PROJECT_SOURCE_DIR}/web/index.html)
add_custom_command(OUTPUT ${VANTEL_SITE_DIR}/manifest.webmanifest
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different
                           ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest
                           ${VANTEL_SITE_DIR}/manifest.webmanifest
                   DEPENDS ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)

# The icons an installed page shows: the ship, each pixel a sharp block, drawn by vantel-icon
# built for Node. Run by the machine's node: the toolchain's own way of running it asks for an
# option that Debian's Node no longer takes.
find_program(VANTEL_NODE node REQUIRED)
add_executable(vantel-icon tools/icon/main.cpp)
target_link_libraries(vantel-icon PRIVATE vantel_render)
set_target_properties(vantel-icon PROPERTIES SUFFIX .js)
target_link_options(vantel-icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set(site_icons)
foreach(size 192 512)
    add_custom_command(OUTPUT ${VANTEL_SITE_DIR}/icon-${size}.png
                       COMMAND ${VANTEL_NODE} $<TARGET_FILE:vantel-icon>
                               ${PROJECT_SOURCE_DIR}/data/img/Unit.png ${size}
                               ${VANTEL_SITE_DIR}/icon-${size}.png
                       DEPENDS vantel-icon ${PROJECT_SOURCE_DIR}/data/img/Unit.png
                       COMMENT "Drawing the page's ${size} x ${size} icon")
    list(APPEND site_icons ${VANTEL_SITE_DIR}/icon-${size}.png)
endforeach()
add_custom_target(vantel-page ALL DEPENDS ${VANTEL_SITE_DIR}/index.html
                                          ${VANTEL_SITE_DIR}/manifest.webmanifest ${site_icons})
add_dependencies(vantel vantel-page)

# The service worker, named by a hash of the whole site once everything else of it is built.
# It runs on every build and rewrites the worker only when the site changed.
add_custom_target(vantel-offline ALL
                  COMMAND ${CMAKE_COMMAND} -DSITE=${VANTEL_SITE_DIR}
                          -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service-worker.js
                          "-DFILES=index.html|vantel.js|vantel.wasm|manifest.webmanifest|icon-192.png|icon-512.png"
                          -P ${PROJECT_SOURCE_DIR}/cmake/site_version.cmake
                  DEPENDS ${PROJECT_SOURCE_DIR}/web/service-worker.js
                  VERBATIM)
add_dependencies(vantel-offline vantel vantel-page)

# vantel-sim under Node, reading and writing the real file system. Compiled synchronously:
# the asynchronous way fetches the .wasm, which Node 18 and 20's fetch cannot do from a path.
set_target_properties(vantel-sim PROPERTIES SUFFIX .js)
target_link_options(vantel-sim PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
                    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
