# The page's folder, site/ in the build folder: the page, its script and style, the core's module
# with its .wasm, the icons, the web app manifest and the service worker (its cache named by the
# version). Beside it, tumanika.html: the same page in one file, the .wasm inside, for opening
# from disk. Any static web server can serve site/ as it is.
set(site_dir "${CMAKE_CURRENT_BINARY_DIR}/site")
set(page_dir "${CMAKE_CURRENT_SOURCE_DIR}/page")
set(TUMANIKA_PAGE_SOURCES index.html style.css core.js alarm.js page.js events.js)
set(TUMANIKA_PAGE_ICONS tumanika.svg tumanika-128.png tumanika-256.png)
set(TUMANIKA_PROGRAM_TITLE "Туманика")

set(site_files ./ ${TUMANIKA_PAGE_SOURCES} tumanika_core.js tumanika_core.wasm
    manifest.webmanifest)
foreach(icon IN LISTS TUMANIKA_PAGE_ICONS)
    list(APPEND site_files "icons/${icon}")
endforeach()
list(TRANSFORM site_files PREPEND "'")
list(TRANSFORM site_files APPEND "'")
list(JOIN site_files ", " TUMANIKA_SITE_FILE_LIST)
configure_file(page/sw.js.in "${site_dir}/sw.js" @ONLY)
configure_file(page/manifest.webmanifest.in "${site_dir}/manifest.webmanifest" @ONLY)

set(copied)
foreach(file IN LISTS TUMANIKA_PAGE_SOURCES)
    add_custom_command(OUTPUT "${site_dir}/${file}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${page_dir}/${file}" "${site_dir}/${file}"
        DEPENDS "${page_dir}/${file}")
    list(APPEND copied "${site_dir}/${file}")
endforeach()
foreach(icon IN LISTS TUMANIKA_PAGE_ICONS)
    add_custom_command(OUTPUT "${site_dir}/icons/${icon}"
        COMMAND "${CMAKE_COMMAND}" -E copy "${PROJECT_SOURCE_DIR}/data/icons/${icon}"
                "${site_dir}/icons/${icon}"
        DEPENDS "${PROJECT_SOURCE_DIR}/data/icons/${icon}")
    list(APPEND copied "${site_dir}/icons/${icon}")
endforeach()
add_custom_command(OUTPUT "${site_dir}/tumanika_core.js" "${site_dir}/tumanika_core.wasm"
    COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:tumanika_core>"
            "$<TARGET_FILE_DIR:tumanika_core>/tumanika_core.wasm" "${site_dir}"
    DEPENDS tumanika_core)

set(page_sources)
foreach(file IN LISTS TUMANIKA_PAGE_SOURCES)
    list(APPEND page_sources "${page_dir}/${file}")
endforeach()
add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/tumanika.html"
    COMMAND "${CMAKE_COMMAND}" -D "PAGE_DIR=${page_dir}"
            -D "CORE=$<TARGET_FILE:tumanika_core_single>"
            -D "ICON=${PROJECT_SOURCE_DIR}/data/icons/tumanika.svg"
            -D "OUTPUT=${CMAKE_CURRENT_BINARY_DIR}/tumanika.html"
            -P "${page_dir}/SingleFile.cmake"
    DEPENDS tumanika_core_single ${page_sources} "${page_dir}/SingleFile.cmake"
            "${PROJECT_SOURCE_DIR}/data/icons/tumanika.svg")

add_custom_target(tumanika_site ALL DEPENDS ${copied} "${site_dir}/tumanika_core.js"
    "${CMAKE_CURRENT_BINARY_DIR}/tumanika.html")
