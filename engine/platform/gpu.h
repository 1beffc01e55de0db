#pragma once

namespace eng {

// Whether a GPU may be there to draw with. False when any GL would run on the CPU: a desktop without a
// direct rendering device, or a browser whose WebGL is missing or is a software implementation (Chromium
// without a GPU runs it on SwiftShader). A renderer is then not even tried: on a desktop it would load a CPU
// driver for nothing, and a page's canvas that once had a WebGL context can never be drawn in 2D.
bool MayHaveGpu();

}  // namespace eng
