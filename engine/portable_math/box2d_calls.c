/* The float functions Box2D calls (its rotations, the soft constraints' springs), defined here so that they
 * take the place of the platform's: the desktop's Box2D is Debian's shared library, whose calls the
 * program's own definitions answer; the browser's is linked in, where these come before its C library's. */
#include "engine/portable_math/portable_math.h"

float sinf(float x) {
    return rr_sinf(x);
}

float cosf(float x) {
    return rr_cosf(x);
}

/* Compilers join a sinf and a cosf of one angle into this call; it gives the same bits as the two. */
void sincosf(float x, float* sine, float* cosine) {
    *sine = rr_sinf(x);
    *cosine = rr_cosf(x);
}

float atan2f(float y, float x) {
    return rr_atan2f(y, x);
}

float expf(float x) {
    return rr_expf(x);
}
