# Cross-compiling for 64-bit Windows with Debian's MinGW-w64:
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DVANTEL_MINGW_PREFIX=DIR ...
# where DIR holds the libraries built for Windows (scripts/windows makes it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VANTEL_MINGW_TRIPLE x86_64-w64-mingw32)

# The posix thread model: the default win32 one has no std::thread.
find_program(CMAKE_C_COMPILER ${VANTEL_MINGW_TRIPLE}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER ${VANTEL_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER ${VANTEL_MINGW_TRIPLE}-windres REQUIRED)

# The prefix of Windows libraries also reaches try_compile projects, which see only the
# variables listed here.
if(NOT VANTEL_MINGW_PREFIX AND DEFINED ENV{VANTEL_MINGW_PREFIX})
    set(VANTEL_MINGW_PREFIX $ENV{VANTEL_MINGW_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTEL_MINGW_PREFIX)

# Headers, libraries and CMake packages only from the MinGW tree and that prefix, never from
# the build machine's /usr; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${VANTEL_MINGW_TRIPLE} ${VANTEL_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config sees only the prefix: nothing of the build machine (its X11) is taken for Windows.
set(ENV{PKG_CONFIG_LIBDIR} "${VANTEL_MINGW_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Fully static: with the posix thread model anything less leaves libwinpthread-1.dll (and
# libstdc++'s and libgcc's DLLs) to ship beside every executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
