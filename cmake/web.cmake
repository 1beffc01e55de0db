# The browser build (the `web` preset, driven by scripts/web): Emscripten, no threads, the libraries that
# scripts/web-deps built from Debian's sources under the prefix the preset names.

# Native WebAssembly exceptions: the scene reader and the flag parser report bad input by throwing.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# Debian's Emscripten has C++20 coroutines only under their experimental header.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)

# Those libraries install static targets only; the engine links the names a desktop's packages give.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
    list(GET pair 0 wanted)
    list(GET pair 1 static)
    if(NOT TARGET ${wanted} AND TARGET ${static})
        add_library(${wanted} ALIAS ${static})
    endif()
endforeach()

# The page's files, packed at the paths the game reads them from: the scenes where an installed game keeps
# them (../share/games/recoil-road from the executable's folder, which is / in a page), the fonts at their
# own.
set(RR_WEB_DATA_ROOT /share/games/recoil-road)
set(RR_WEB_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

function(rr_web_page target)
    set(page ${CMAKE_BINARY_DIR}/page)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page} SUFFIX ".js")
    # SHELL: keeps each flag with its value (CMake would merge repeated flags).
    set(preload "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@${RR_WEB_DATA_ROOT}")
    foreach(font ${RR_WEB_FONTS})
        list(APPEND preload "SHELL:--preload-file ${font}@${font}")
    endforeach()
    target_link_options(${target} PRIVATE
        ${preload}
        -lidbfs.js
        # The leaderboard server's client calls through the page's fetch.
        -sFETCH=1
        "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
        -sENVIRONMENT=web
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=64MB
        -sEXIT_RUNTIME=0
        # The runtime helpers SDL's audio and timers call, named in a file: their names begin with '$',
        # which no quoting carries through CMake, Ninja and the shell.
        @${CMAKE_SOURCE_DIR}/web/runtime-helpers.rsp)
    # The page's own files too: the step after the link copies them, so a change of one links again.
    file(GLOB page_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.webmanifest
         ${CMAKE_SOURCE_DIR}/web/*.png ${CMAKE_SOURCE_DIR}/web/*.txt ${CMAKE_SOURCE_DIR}/web/sw.js.in)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js
                                                               ${CMAKE_SOURCE_DIR}/assets ${page_files}
                                                               ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake)
    # The service worker names its cache after the page's files, so a new build replaces the cached one.
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/web -DPAGE=${page}
                -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
        VERBATIM)
endfunction()
