# Copies the page's static files next to the built game and stamps the service worker with a hash of
# everything it caches. Run as: cmake -DSOURCE=web -DPAGE=build/web/page -P web_page.cmake
file(GLOB statics RELATIVE ${SOURCE} ${SOURCE}/*.html ${SOURCE}/*.webmanifest ${SOURCE}/*.png ${SOURCE}/*.txt)
set(hashed "")
# The page shows the code's download as a share of its size.
file(SIZE ${PAGE}/recoil-road.wasm RR_WASM_BYTES)
foreach(name ${statics})
    if(name STREQUAL "index.html")
        configure_file(${SOURCE}/${name} ${PAGE}/${name} @ONLY)
    else()
        configure_file(${SOURCE}/${name} ${PAGE}/${name} COPYONLY)
    endif()
endforeach()
foreach(name ${statics} recoil-road.js recoil-road.wasm recoil-road.data)
    file(SHA256 ${PAGE}/${name} hash)
    string(APPEND hashed "${name} ${hash}\n")
endforeach()
string(SHA256 RR_PAGE_VERSION "${hashed}")
string(SUBSTRING ${RR_PAGE_VERSION} 0 16 RR_PAGE_VERSION)
# The page itself is fetched as "./" (the service worker keeps it under both names).
set(cached ${statics})
list(REMOVE_ITEM cached index.html)
list(JOIN cached "', './" RR_PAGE_STATICS)
configure_file(${SOURCE}/sw.js.in ${PAGE}/sw.js @ONLY)
