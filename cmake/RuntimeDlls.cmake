# Install-time script (cmake/WindowsPackage.cmake runs it): copies into the install folder the
# DLLs that the programs and plugins import, following the imports of those DLLs in turn. Only
# DLLs whose names match TUMANIKA_DLL_PATTERNS are taken (Qt's and the MinGW runtime's); the
# system's own stay where they are. Expects:
#   TUMANIKA_PROGRAMS       the .exe files
#   TUMANIKA_PLUGINS        plugin DLLs that Qt loads at run time
#   TUMANIKA_DLL_FOLDERS    where the DLLs are found
#   TUMANIKA_DLL_PATTERNS   regular expressions of the names to take
#   TUMANIKA_OBJDUMP        the MinGW objdump that reads the imports
cmake_policy(VERSION 3.25)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${TUMANIKA_OBJDUMP}")

# CMake compares DLL names in lower case, as Windows does; the files of a Linux build machine
# keep their case, so each name is found again among the folders' DLLs.
set(by_lower_name "")
foreach(folder IN LISTS TUMANIKA_DLL_FOLDERS)
    file(GLOB folder_dlls "${folder}/*.dll")
    foreach(dll IN LISTS folder_dlls)
        get_filename_component(name "${dll}" NAME)
        string(TOLOWER "${name}" lower)
        if(NOT DEFINED dll_${lower})
            set(dll_${lower} "${dll}")
        endif()
    endforeach()
endforeach()

set(libraries ${TUMANIKA_PLUGINS})
set(taken "")
while(TRUE)
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES ${TUMANIKA_PROGRAMS}
        LIBRARIES ${libraries}
        DIRECTORIES ${TUMANIKA_DLL_FOLDERS}
        PRE_INCLUDE_REGEXES ${TUMANIKA_DLL_PATTERNS}
        PRE_EXCLUDE_REGEXES ".*"
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved)
    set(found ${resolved})
    foreach(name IN LISTS unresolved)
        string(TOLOWER "${name}" lower)
        if(NOT DEFINED dll_${lower})
            message(FATAL_ERROR "${name} is imported but not found in ${TUMANIKA_DLL_FOLDERS}")
        endif()
        list(APPEND found "${dll_${lower}}")
    endforeach()
    set(new_libraries "")
    foreach(dll IN LISTS found)
        if(NOT dll IN_LIST taken)
            list(APPEND taken "${dll}")
            list(APPEND new_libraries "${dll}")
        endif()
    endforeach()
    if(NOT new_libraries)
        break()
    endif()
    list(APPEND libraries ${new_libraries})
endwhile()

list(SORT taken)
file(INSTALL ${taken} DESTINATION "${CMAKE_INSTALL_PREFIX}")
