# The elementary functions of the simulation and of Box2D, compiled from one source into every build so that
# the desktop builds (release, -O3, the sanitizers) and the browser compute the same bits: a platform's own
# libm (glibc's, Emscripten's) differs from another's in the last bits. The source is musl's, from the copy
# inside Debian's Emscripten package: the very code the browser's C library is made of, in the version that
# build uses. Its names get our prefix (engine/portable_math/musl_names.h) so that it sits beside the
# platform's libm; engine/portable_math/portable_math.h is how C++ calls it.
enable_language(C)
set(RR_MUSL_DIR /usr/share/emscripten/system/lib/libc/musl CACHE PATH
    "musl's source tree (Debian's emscripten package has it)")
if(NOT EXISTS ${RR_MUSL_DIR}/src/math/sin.c)
    message(FATAL_ERROR "musl's math sources are not in ${RR_MUSL_DIR}: install Debian's emscripten package "
                        "(scripts/deps) or name another copy with -DRR_MUSL_DIR=")
endif()
set(RR_MUSL_MATH
    # double
    sin cos tan asin atan atan2 pow exp __sin __cos __tan __rem_pio2 __rem_pio2_large pow_data exp_data
    __math_oflow __math_uflow __math_xflow __math_invalid __math_divzero
    # float
    sinf cosf tanf asinf atanf atan2f powf expf __sindf __cosdf __tandf __rem_pio2f powf_data exp2f_data
    __math_oflowf __math_uflowf __math_xflowf __math_invalidf __math_divzerof)
list(TRANSFORM RR_MUSL_MATH PREPEND ${RR_MUSL_DIR}/src/math/)
list(TRANSFORM RR_MUSL_MATH APPEND .c)
add_library(portablemath STATIC ${RR_MUSL_MATH} engine/portable_math/box2d_calls.c)
set_source_files_properties(${RR_MUSL_MATH} PROPERTIES COMPILE_OPTIONS
    "-include;${CMAKE_SOURCE_DIR}/engine/portable_math/musl_names.h;-w")
# musl's own headers only (those of its Emscripten target: float and double as everywhere, long double
# unused here), built as musl builds itself: no built-in folding, no contraction.
target_include_directories(portablemath SYSTEM BEFORE PRIVATE ${RR_MUSL_DIR}/arch/emscripten
                           ${RR_MUSL_DIR}/arch/generic ${RR_MUSL_DIR}/src/include ${RR_MUSL_DIR}/src/internal
                           ${RR_MUSL_DIR}/include)
target_compile_options(portablemath PRIVATE -std=c99 -D_XOPEN_SOURCE=700 -nostdinc -ffreestanding -ffp-contract=off)
target_include_directories(portablemath PUBLIC ${CMAKE_SOURCE_DIR})
# fabs, floor, sqrt: exact in every libm.
target_link_libraries(portablemath PUBLIC m)
# Box2D's own calls (engine/portable_math/box2d_calls.c) are taken from here by every program: the linker is
# told to look for them, so it takes them from this library before it reaches the platform's libm.
target_link_options(portablemath INTERFACE
    "LINKER:--undefined=sinf,--undefined=cosf,--undefined=sincosf,--undefined=atan2f,--undefined=expf")
