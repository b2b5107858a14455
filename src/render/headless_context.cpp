/*
 * Creates and drives an offscreen OpenGL context on Mesa's EGL surfaceless platform. create() goes
 * step by step: display, configuration, pbuffer, API, context. It stops at the first failure with
 * error_ naming the step, and whatever it made before stays in the members for the destructor to
 * free. release() and makeCurrent() pass the context between threads, and readPixels() returns the
 * drawn picture.
 */
#include "render/headless_context.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <cstring>

namespace faltrix {

HeadlessContext::~HeadlessContext() {
  // A null display means create() never initialised one; the surface and context are only made
  // after it.
  if (!display_) return;
  // The context is detached first, so destroying it and its surface is not deferred until it stops
  // being current.
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context_) eglDestroyContext(display_, context_);
  if (surface_) eglDestroySurface(display_, surface_);
  // The display stays initialised until the process ends (a second context reuses it):
  // eglTerminate would unload Mesa's driver, and what the driver keeps would then show as leaks.
}

bool HeadlessContext::create(int width, int height) {
  const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // A query on EGL_NO_DISPLAY returns the client extensions, which is where the surfaceless
  // platform is listed.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!getPlatformDisplay || !extensions ||
      !std::strstr(extensions, "EGL_MESA_platform_surfaceless")) {
    error_ = "EGL without the surfaceless platform (Mesa's libegl-mesa0 is needed)";
    return false;
  }
  display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  if (!display_ || !eglInitialize(display_, nullptr, nullptr)) {
    // Reset so that the destructor does not treat a display that failed to initialise as usable.
    display_ = nullptr;
    error_ = "the EGL display cannot be initialised";
    return false;
  }
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                     EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_ALPHA_SIZE,
                                     8,
                                     EGL_DEPTH_SIZE,
                                     24,
                                     EGL_STENCIL_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configCount = 0;
  // One matching configuration is enough; a count of 0 means none has the requested buffers.
  if (!eglChooseConfig(display_, configAttributes, &config, 1, &configCount) || configCount < 1) {
    error_ = "no EGL configuration for an RGBA pbuffer with depth buffer";
    return false;
  }
  // The pbuffer has the picture's size, so one surface holds the whole picture.
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
  if (surface_ == EGL_NO_SURFACE) {
    surface_ = nullptr;
    error_ = "no pbuffer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    return false;
  }
  // Fixed-function drawing needs desktop OpenGL with its compatibility profile (EGL's default).
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error_ = "EGL offers no desktop OpenGL";
    return false;
  }
  // eglCreateContext creates a context for the API bound just before, so eglBindAPI must come
  // first.
  context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, nullptr);
  if (context_ == EGL_NO_CONTEXT) {
    context_ = nullptr;
    error_ = "the OpenGL context cannot be created";
    return false;
  }
  // The size is stored only after every step has succeeded; readPixels reads exactly this many
  // rows and columns.
  width_ = width;
  height_ = height;
  return makeCurrent();
}

void HeadlessContext::release() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool HeadlessContext::makeCurrent() {
  if (eglMakeCurrent(display_, surface_, surface_, context_)) return true;
  error_ = "the OpenGL context cannot be made current";
  return false;
}

std::vector<uint8_t> HeadlessContext::readPixels() const {
  const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
  std::vector<uint8_t> pixels(rowBytes * static_cast<std::size_t>(height_));
  // glFinish waits for all drawing to complete before any pixel is read.
  glFinish();
  // Alignment 1 matches the tightly packed rows of the vector. Result row y reads GL row height −
  // 1 − y: with a height of 480, y = 0 takes row 479, the top.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // OpenGL's rows run bottom up: read each into its top-down place.
  for (int y = 0; y < height_; ++y)
    glReadPixels(0, height_ - 1 - y, width_, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data() + static_cast<std::size_t>(y) * rowBytes);
  return pixels;
}

}  // namespace faltrix
