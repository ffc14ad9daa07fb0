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
install(FILES "${PROJECT_BINARY_DIR}/nsis/licence.ru.txt" DESTINATION licences RENAME tumanika.txt)
install(FILES "${PROJECT_BINARY_DIR}/nsis/licence.en.txt" DESTINATION licences
        RENAME tumanika-en.txt)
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

# The licence page of the installer, in its two languages: the program's licence and the
# components' (UTF-8 with a byte order mark, which the installer needs; a paragraph a line,
# which the page wraps to its width).
foreach(language IN ITEMS ru en)
    configure_file("${PROJECT_SOURCE_DIR}/data/licence/licence.${language}.txt.in"
                   "${PROJECT_BINARY_DIR}/nsis/licence.${language}.txt" @ONLY)
endforeach()

# One version and one publisher for the packages' names, the uninstall entry and the programs.
set(CPACK_PACKAGE_NAME tumanika)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${TUMANIKA_PUBLISHER}")
set(CPACK_PACKAGE_FILE_NAME "tumanika-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Tumanika")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "Tumanika")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "ZIP;NSIS")

# The installer (cmake/nsis/NSIS.template.in): Russian or English after the system's language,
# the program's icon, wizard picture and version information, the licence page, the Start-menu
# folder «Туманика» with the program, its guide and its uninstaller, and the program started
# from the last page. The variables CPACK_TUMANIKA_* are the template's own. The Russian pages
# decline the name as their sentences need it: «Установка Туманики 2.2», «установит Туманику».
set(CPACK_NSIS_PACKAGE_NAME "Туманика ${TUMANIKA_VERSION_SHORT}")
set(CPACK_TUMANIKA_NAME_GENITIVE "Туманики ${TUMANIKA_VERSION_SHORT}")
set(CPACK_TUMANIKA_NAME_ACCUSATIVE "Туманику ${TUMANIKA_VERSION_SHORT}")
set(CPACK_TUMANIKA_ENGLISH_NAME "Tumanika ${TUMANIKA_VERSION_SHORT}")
set(CPACK_TUMANIKA_WIZARD_PICTURE "${PROJECT_SOURCE_DIR}/data/icons/tumanika-wizard.bmp")
set(CPACK_NSIS_DISPLAY_NAME "Туманика")
set(CPACK_NSIS_URL_INFO_ABOUT "${TUMANIKA_HOME_PAGE}")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_TUMANIKA_START_MENU_FOLDER "Туманика")
set(CPACK_TUMANIKA_GUIDE "${TUMANIKA_GUIDE_NAME}")
set(CPACK_TUMANIKA_ICON "${PROJECT_SOURCE_DIR}/data/icons/tumanika.ico")
set(CPACK_TUMANIKA_COPYRIGHT "${TUMANIKA_COPYRIGHT}")
set(CPACK_TUMANIKA_LICENCE_RU "${PROJECT_BINARY_DIR}/nsis/licence.ru.txt")
set(CPACK_TUMANIKA_LICENCE_EN "${PROJECT_BINARY_DIR}/nsis/licence.en.txt")
list(PREPEND CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/cmake/nsis")
