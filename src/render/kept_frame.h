// A copy of the colour pixels of a drawn frame, put back in place of drawing the frame again: a
// change that only touches what is painted on top (the blinking caption) then costs a copy
// instead of drawing every triangle. Needs a current OpenGL context with a single-sampled RGBA
// colour buffer; the depth buffer is left as the kept frame's drawing left it.
#pragma once

#include <cstdint>
#include <vector>

namespace faltrix {

class KeptFrame {
 public:
  // Copies the colour pixels of the viewport (x, y, width, height) of the bound framebuffer.
  void keep(int x, int y, int width, int height);
  // Puts the kept pixels back when a frame of this viewport is kept; false (nothing drawn)
  // otherwise. Leaves the matrices as they were and the depth test, blending, texturing and
  // shader programs off.
  bool restore(int x, int y, int width, int height) const;
  void forget();
  bool kept() const { return !pixels_.empty(); }

 private:
  std::vector<uint8_t> pixels_;
  int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
};

}  // namespace faltrix
