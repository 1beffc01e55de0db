#include <emscripten/emscripten.h>

#include "engine/platform/gpu.h"

namespace eng {
namespace {

// Asks a scratch canvas, so that the game's canvas keeps the choice of a 2D context.
// clang-format off
EM_JS(int, ProbeHardwareWebGl, (), {
    var gl = document.createElement('canvas').getContext('webgl');
    if (!gl) {
        return 0;
    }
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    var lost = gl.getExtension('WEBGL_lose_context');
    if (lost) {
        lost.loseContext();
    }
    return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 0 : 1;
});
// clang-format on

}  // namespace

bool MayHaveGpu() {
    return ProbeHardwareWebGl() != 0;
}

}  // namespace eng
