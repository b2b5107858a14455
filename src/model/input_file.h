// Opening a model file for reading. Only regular files are taken: a FIFO, a device or a folder
// given as a model would block or stream without end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace faltrix {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

struct InputFile {
  File file;       // positioned at the start
  int64_t length;  // in bytes, taken from the opened file itself
};

// The opened file, or nothing when `path` cannot be opened or is no regular file. Never blocks.
std::optional<InputFile> openRegularFile(const std::string& path);

// The same as a descriptor (close-on-exec, the caller closes it), or -1; `length` gets the file's
// length in bytes.
int openRegularDescriptor(const std::string& path, int64_t& length);

}  // namespace faltrix
