# The Windows packages: a portable ZIP (unpack anywhere and run) and an installer made with
# NSIS, both from the same install rules: the two programs at the top of the folder, beside
# them the Qt and MinGW runtime DLLs that they need (found by reading the programs' imports,
# nothing more), the Qt plugins that Qt loads at run time (the window system, the offscreen
# drawing of the handbook, the native style) and the licences.
#
#   cpack -G ZIP    tumanika-<version>-win64.zip
#   cpack -G NSIS   tumanika-<version>-win64.exe (Debian package nsis)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core)

set(TUMANIKA_QT_PREFIX "${QT6_INSTALL_PREFIX}")
set(TUMANIKA_QT_PLUGINS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
set(TUMANIKA_QT_BIN "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}")

# The window program (the command-line tool installs itself, cli/).
install(TARGETS tumanika RUNTIME DESTINATION .)

# Plugins, in the folders below the programs where Qt looks for them.
install(FILES "${TUMANIKA_QT_PLUGINS}/platforms/qwindows.dll"
              "${TUMANIKA_QT_PLUGINS}/platforms/qoffscreen.dll"
        DESTINATION platforms)
install(FILES "${TUMANIKA_QT_PLUGINS}/styles/qwindowsvistastyle.dll" DESTINATION styles)

# The DLLs that the programs and plugins import, found in Qt's bin/ (which holds the MinGW
# runtime too) and in the compiler's own folders; the system's DLLs stay where they are.
execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE compiler_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(compiler_dll_folder "${compiler_dll}" DIRECTORY)
set(dll_folders "${TUMANIKA_QT_BIN}" "${compiler_dll_folder}")
foreach(root IN LISTS CMAKE_FIND_ROOT_PATH)
    list(APPEND dll_folders "${root}/bin" "${root}/lib")
endforeach()
install(CODE "
    set(TUMANIKA_PROGRAMS \"$<TARGET_FILE:tumanika>\" \"$<TARGET_FILE:tumanika-calc>\")
    set(TUMANIKA_PLUGINS \"${TUMANIKA_QT_PLUGINS}/platforms/qwindows.dll\"
                         \"${TUMANIKA_QT_PLUGINS}/platforms/qoffscreen.dll\"
                         \"${TUMANIKA_QT_PLUGINS}/styles/qwindowsvistastyle.dll\")
    set(TUMANIKA_DLL_FOLDERS \"${dll_folders}\")
    set(TUMANIKA_DLL_PATTERNS \"^qt6\" \"^lib(stdc\\\\+\\\\+|gcc_s|winpthread)\")
    set(TUMANIKA_OBJDUMP \"${CMAKE_OBJDUMP}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/RuntimeDlls.cmake\")
")

# The licences: the program's own, the handbook's font, Qt's and the MinGW runtime's (from the
# Debian packages that the build uses, when it runs on Debian).
install(FILES "${PROJECT_SOURCE_DIR}/data/copyright" DESTINATION licences RENAME tumanika.txt)
install(FILES "${PROJECT_SOURCE_DIR}/cli/pdf/fonts/OFL.txt" DESTINATION licences
        RENAME liberation-fonts.txt)
foreach(licence IN ITEMS "qt6:/usr/share/doc/libqt6core6/copyright"
                         "lgpl-3:/usr/share/common-licenses/LGPL-3"
                         "gcc-runtime:/usr/share/doc/gcc-mingw-w64-base/copyright"
                         "mingw-w64:/usr/share/doc/mingw-w64-common/copyright")
    string(REPLACE ":" ";" licence "${licence}")
    list(GET licence 0 name)
    list(GET licence 1 file)
    if(EXISTS "${file}")
        install(FILES "${file}" DESTINATION licences RENAME "${name}.txt")
    endif()
endforeach()
# Where the Qt's own licence files are kept (a Qt from the Qt Company or MSYS2).
foreach(folder IN ITEMS "${TUMANIKA_QT_PREFIX}/licenses" "${TUMANIKA_QT_PREFIX}/share/licenses/qt6-base")
    if(IS_DIRECTORY "${folder}")
        install(DIRECTORY "${folder}/" DESTINATION licences/qt6)
    endif()
endforeach()

set(CPACK_PACKAGE_FILE_NAME "tumanika-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tumanika")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/data/copyright")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "ZIP;NSIS")

# The installer: a Start-menu entry for the window, an uninstaller (also in "Apps"), for the
# user alone or for all users of the computer, as the user chooses.
set(CPACK_NSIS_PACKAGE_NAME "Tumanika ${TUMANIKA_VERSION_SHORT}")
set(CPACK_NSIS_DISPLAY_NAME "Tumanika ${TUMANIKA_VERSION_SHORT}")
set(CPACK_NSIS_INSTALLED_ICON_NAME "tumanika.exe")
set(CPACK_NSIS_MENU_LINKS "tumanika.exe" "Tumanika")
# The Start menu's folder is "Tumanika", whatever the version.
set(CPACK_NSIS_DEFINES "!define MUI_STARTMENUPAGE_DEFAULTFOLDER Tumanika")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_UNINSTALL_NAME "Uninstall")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
# The programs are 64-bit, and so is the installer: it installs under the 64-bit Program Files
# and needs no 32-bit layer on the computer that builds or tests it.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# For all users of the computer (under Program Files) when started by an administrator, for the
# user alone (under %LOCALAPPDATA%\Programs, no administrator's rights asked) otherwise: CMake's
# installer script, with the rights it asks for and the user's own folder changed.
set(nsis_template "${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in")
file(READ "${nsis_template}" template)
string(REPLACE "  !define VERSION" "  Target amd64-unicode\n  !define VERSION" template "${template}")
string(REPLACE "RequestExecutionLevel admin" "RequestExecutionLevel highest" template "${template}")
string(REPLACE "StrCpy $INSTDIR \"$DOCUMENTS\\" "StrCpy $INSTDIR \"$LOCALAPPDATA\\Programs\\"
       template "${template}")
file(WRITE "${PROJECT_BINARY_DIR}/nsis/NSIS.template.in" "${template}")
list(PREPEND CPACK_MODULE_PATH "${PROJECT_BINARY_DIR}/nsis")
