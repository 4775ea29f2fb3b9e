# Cross-building for 64-bit Windows with Debian's MinGW-w64 compiler (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The tests run the .exe files under Wine, through cmake/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTarget x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingwTarget}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingwTarget}-g++-posix)
set(CMAKE_RC_COMPILER ${mingwTarget}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTarget})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
