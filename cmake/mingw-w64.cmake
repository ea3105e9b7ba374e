# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers (POSIX threads, as
# Qt needs std::thread). The libraries built for Windows lie in VELTARIS_WINDOWS_PREFIX
# (scripts/windows sets it); the host's headers and libraries stay out of sight, or Qt's
# Gui would pick up the host's Vulkan headers.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTARIS_WINDOWS_ZIEL x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELTARIS_WINDOWS_ZIEL}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELTARIS_WINDOWS_ZIEL}-g++-posix)
set(CMAKE_RC_COMPILER ${VELTARIS_WINDOWS_ZIEL}-windres)

# try_compile reads this file again without the cache: the prefix comes from the
# environment as well.
if(NOT VELTARIS_WINDOWS_PREFIX AND DEFINED ENV{VELTARIS_WINDOWS_PREFIX})
  set(VELTARIS_WINDOWS_PREFIX $ENV{VELTARIS_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${VELTARIS_WINDOWS_ZIEL} ${VELTARIS_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
if(VELTARIS_WINDOWS_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${VELTARIS_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${VELTARIS_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# Test programs run through Wine (Debian's wine64 keeps its loader out of PATH); the build
# wraps it with its own Wine prefix (cmake/VeltarisWindows.cmake).
find_program(VELTARIS_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
