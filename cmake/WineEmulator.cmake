# Running the Windows build's programs on the build machine: the tests (and GoogleTest's listing
# of them) start every .exe through Wine, in a Wine prefix of the build folder's own, with the
# DLLs of the Qt for MinGW (which include the MinGW runtime) on Wine's PATH and its plugins on
# Qt's plugin path. Without Wine the
# build still works; the tests then cannot run.
find_program(TUMANIKA_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(TUMANIKA_WINE NAMES wine64 wine)
if(NOT TUMANIKA_WINE)
    message(STATUS "Wine not found: the Windows build's tests cannot run here")
    return()
endif()

# The folders of Qt's DLLs and of its plugins (the window system, the offscreen drawing).
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)
set(TUMANIKA_QT_BIN "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")
set(TUMANIKA_QT_PLUGINS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(TUMANIKA_WINE_PREFIX "${PROJECT_BINARY_DIR}/wine-prefix" CACHE PATH
    "The Wine prefix in which the tests run")
configure_file("${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in" "${PROJECT_BINARY_DIR}/wine-run"
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE
               @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/wine-run")
