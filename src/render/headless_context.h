// An OpenGL context without a window or display: Mesa's EGL surfaceless platform with a pbuffer
// of the picture's size (RGBA 8 bits each, 24-bit depth, 8-bit stencil as the view's window).
// Works with no X server, no Wayland and no GPU (software rasterizer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace faltrix {

class HeadlessContext {
 public:
  HeadlessContext() = default;
  HeadlessContext(const HeadlessContext&) = delete;
  HeadlessContext& operator=(const HeadlessContext&) = delete;
  ~HeadlessContext();

  // Creates the context and its width × height pbuffer and makes it current. On failure returns
  // false and error() says which step failed.
  bool create(int width, int height);
  const std::string& error() const { return error_; }

  // Hands the context over between threads: release() on the thread where it is current, then
  // makeCurrent() on the thread that draws next. makeCurrent() returns false and sets error() when
  // the context cannot be made current.
  void release();
  bool makeCurrent();

  // The finished picture, top row first: width × height × 4 bytes RGBA.
  std::vector<uint8_t> readPixels() const;

 private:
  void* display_ = nullptr;
  void* surface_ = nullptr;
  void* context_ = nullptr;
  int width_ = 0, height_ = 0;
  std::string error_;
};

}  // namespace faltrix
