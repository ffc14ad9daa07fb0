# The resources of a Windows program of Tumanika (cmake/program.rc.in): the icon, the version
# information with the publisher and the copyright, and the manifest (cmake/program.manifest.in:
# UTF-8 as the code page of the system's 8-bit interfaces, per-monitor DPI awareness, the common
# controls of version 6), the same for each program.
#
#   tumanika_windows_resources(TARGET NAME DESCRIPTION ENGLISH_DESCRIPTION ASSEMBLY)
#
#   NAME                 the executable's name without ".exe"
#   DESCRIPTION          the file description in Russian, as Explorer shows it
#   ENGLISH_DESCRIPTION  the manifest's description
#   ASSEMBLY             the manifest's assembly name
function(tumanika_windows_resources target name description english_description assembly)
    set(TUMANIKA_ICON_FILE "${PROJECT_SOURCE_DIR}/data/icons/tumanika.ico")
    set(TUMANIKA_RC_NAME "${name}")
    set(TUMANIKA_RC_DESCRIPTION "${description}")
    set(TUMANIKA_RC_ENGLISH_DESCRIPTION "${english_description}")
    set(TUMANIKA_RC_ASSEMBLY "${assembly}")
    set(TUMANIKA_RC_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${name}.manifest")
    set(rc_file "${CMAKE_CURRENT_BINARY_DIR}/${name}.rc")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/program.manifest.in" "${TUMANIKA_RC_MANIFEST}"
                   @ONLY)
    configure_file("${PROJECT_SOURCE_DIR}/cmake/program.rc.in" "${rc_file}" @ONLY)
    target_sources(${target} PRIVATE "${rc_file}")
    set_source_files_properties("${rc_file}" PROPERTIES
                                OBJECT_DEPENDS "${TUMANIKA_ICON_FILE};${TUMANIKA_RC_MANIFEST}")
endfunction()
