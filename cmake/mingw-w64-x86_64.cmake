# Cross-builds the Windows x86-64 program and its tests with Debian's mingw-w64.
# The POSIX thread model is needed: the win32 one lacks std::thread and
# std::mutex, which GoogleTest uses.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER /usr/bin/${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER /usr/bin/${mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
# A Qt built for mingw, when the caller names its unpacked folder (qt5-mingw).
set(VORN_QT_MINGW "" CACHE PATH "Qt 5 built for mingw-w64; empty: the program is not built")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORN_QT_MINGW)
if(VORN_QT_MINGW)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VORN_QT_MINGW})
  list(APPEND CMAKE_PREFIX_PATH ${VORN_QT_MINGW})
endif()
# Qt's translation tools run here, on the build machine: the host's.
set(Qt5LinguistTools_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt5LinguistTools CACHE PATH "The host's Qt translation tools")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without -static an exe needs the mingw runtime DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests run through Wine; WINEPREFIX comes from the caller's environment.
find_program(VORN_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(VORN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VORN_WINE})
endif()
