# Cross-building for 64-bit Windows on Debian with the MinGW-w64 compilers of the package
# g++-mingw-w64-x86-64-posix (the posix thread model, which Qt's std::thread needs).
#
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64.cmake \
#         -DCMAKE_PREFIX_PATH=<Qt 6 for MinGW> -DQT_HOST_PATH=/usr \
#         -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
#
# or the preset "windows" with TUMANIKA_QT_MINGW set to the Qt folder. Programs (moc, rcc, the
# compilers) come from the build machine; libraries, headers and CMake packages only from the
# MinGW sysroot and the folders of CMAKE_PREFIX_PATH (the Qt for MinGW).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TUMANIKA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TUMANIKA_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TUMANIKA_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TUMANIKA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${TUMANIKA_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${TUMANIKA_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")
set(CMAKE_STRIP ${TUMANIKA_MINGW_TRIPLET}-strip CACHE FILEPATH "Strip")
set(CMAKE_OBJDUMP ${TUMANIKA_MINGW_TRIPLET}-objdump CACHE FILEPATH "Objdump")

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${TUMANIKA_MINGW_TRIPLET})
# The Qt for MinGW is found through CMAKE_PREFIX_PATH; its folders are roots as well, so that
# the ONLY modes below still see them.
foreach(prefix IN LISTS CMAKE_PREFIX_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${prefix}")
endforeach()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's host tools (moc, rcc, uic) of the same version, from Debian's qt6-base-dev-tools.
if(NOT DEFINED QT_HOST_PATH)
    set(QT_HOST_PATH /usr CACHE PATH "Qt host tools prefix")
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Qt host tools' CMake packages")
endif()


# GCC 12 warns of overlapping copies inside std::string that cannot happen (GCC bug 105329);
# MinGW's optimised string code meets it where Linux's does not.
set(CMAKE_CXX_FLAGS_INIT "-Wno-restrict")
