/*
 * Saves the colour pixels of one viewport rectangle and draws them back later. keep() reads them
 * into an RGBA byte vector and records the rectangle. restore() draws them only for that exact
 * rectangle. forget() empties the vector, which is all kept() tests. Because keep() calls forget()
 * first, a keep with zero or negative size leaves nothing kept.
 */
#include "render/kept_frame.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace faltrix {

void KeptFrame::keep(int x, int y, int width, int height) {
  forget();
  if (width <= 0 || height <= 0) return;
  // Four bytes per pixel, multiplied in size_t so that the product is not computed in int.
  pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Each row of 4-byte pixels is a multiple of 4 bytes, so alignment 4 adds no row padding and the
  // read fills exactly the vector's size.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  x_ = x, y_ = y, width_ = width, height_ = height;
}

bool KeptFrame::restore(int x, int y, int width, int height) const {
  if (!kept() || x != x_ || y != y_ || width != width_ || height != height_) return false;
  // Whatever drew on top last (a painter's shaders and textures) must not touch the pixels.
  glUseProgram(0);
  for (GLenum capability : {GL_DEPTH_TEST, GL_BLEND, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_FOG,
                            GL_TEXTURE_2D, GL_SCISSOR_TEST, GL_COLOR_LOGIC_OP, GL_DITHER})
    glDisable(capability);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glPixelZoom(1.0f, 1.0f);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  // The viewport is left at the kept rectangle afterwards; only the two matrices are pushed and
  // popped.
  glViewport(x, y, width, height);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glRasterPos2f(-1.0f, -1.0f);  // the viewport's lower left corner
  glDrawPixels(width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  return true;
}

void KeptFrame::forget() {
  // Only the vector and the size are cleared; x_ and y_ stay, which is harmless since restore()
  // checks kept() first.
  pixels_ = {};
  width_ = height_ = 0;
}

}  // namespace faltrix
