# Writes the page as one file (OUTPUT) that works opened from disk: the style and the scripts of
# PAGE_DIR/index.html put inside it, the core's script (CORE) the one that holds its .wasm, and
# the icon (ICON) inside as a data address. The manifest and the service worker are left out: a
# page from disk can have neither.
file(READ "${PAGE_DIR}/index.html" page)

file(READ "${PAGE_DIR}/style.css" style)
string(REPLACE "<link rel=\"stylesheet\" href=\"style.css\">" "<style>\n${style}</style>" page
       "${page}")
string(REPLACE "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "" page "${page}")

# An SVG in a data address: only "#", "%" and the quotes need escaping there.
file(READ "${ICON}" icon)
string(REGEX REPLACE "<\\?xml[^>]*>\n?|<!--[^>]*-->\n?" "" icon "${icon}")
string(REPLACE "%" "%25" icon "${icon}")
string(REPLACE "#" "%23" icon "${icon}")
string(REPLACE "\"" "'" icon "${icon}")
string(REPLACE "\n" " " icon "${icon}")
string(REPLACE "icons/tumanika.svg" "data:image/svg+xml,${icon}" page "${page}")

string(REGEX MATCHALL "<script src=\"[^\"]+\"></script>" scripts "${page}")
foreach(tag IN LISTS scripts)
    string(REGEX REPLACE "<script src=\"([^\"]+)\"></script>" "\\1" name "${tag}")
    if(name STREQUAL "tumanika_core.js")
        file(READ "${CORE}" script)
    else()
        file(READ "${PAGE_DIR}/${name}" script)
    endif()
    # A script inside the page must not end the script element early.
    string(REPLACE "</script" "<\\/script" script "${script}")
    string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
file(WRITE "${OUTPUT}" "${page}")
