# Builds the 64-bit Windows program on a Debian build machine with Debian's mingw-w64 (the posix
# thread flavour: the framework's headers use std::mutex, which the win32 flavour lacks).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries and headers from the mingw-w64 tree and the image libraries built from Debian's
# sources (scripts/build-windows-libs.sh, which names its prefix in ORLO_WINDOWS_LIBS);
# programs that run during the build from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${ORLO_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# JUCE's CMake package and module sources are the build machine's own; nothing in them is run.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
list(APPEND CMAKE_PREFIX_PATH "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake")
# The prefix travels to try-compiles too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORLO_WINDOWS_LIBS)
