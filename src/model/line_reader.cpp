#include "model/line_reader.h"

#include <unistd.h>

namespace faltrix {

namespace {
bool beginsWantedLine(unsigned char byte) {
  switch (byte) {
    case 'F':
    case 'S':
    case 'V':
    case 'f':
    case 's':
    case 'v':
      return true;
    default:
      return false;
  }
}
}  // namespace

std::size_t StlLineReader::fillBlock() {
  if (file_) return std::fread(block_.data(), 1, block_.size(), file_);
  const ssize_t got = ::pread(descriptor_, block_.data(), block_.size(), offset_);
  if (got <= 0) return 0;
  offset_ += got;
  return static_cast<std::size_t>(got);
}

bool StlLineReader::readLine(char* destination, std::size_t capacity) {
  std::size_t length = 0;
  bool atSeparator = true;
  bool skipping = false;
  for (;;) {
    if (position_ >= fill_) {
      fill_ = fillBlock();
      position_ = 0;
      if (fill_ == 0) {
        atEnd_ = true;
        return false;
      }
    }
    if (length + 1 >= capacity) break;  // the byte stays for the next call
    const unsigned char byte = block_[position_++];
    ++bytesConsumed_;
    if (byte == '\n' || byte == 0) {
      if (!skipping) break;
      length = 0;
      atSeparator = true;
      skipping = false;
      continue;
    }
    if (skipping || byte == '\r') continue;
    if (byte == ' ' || byte == '\t' || byte == ',') {
      if (!atSeparator) {
        destination[length++] = ' ';
        atSeparator = true;
      }
      continue;
    }
    if (length == 0) {
      if (!beginsWantedLine(byte)) {
        skipping = true;
        continue;
      }
      lineStart_ = bytesConsumed_ - 1;
    }
    destination[length++] = static_cast<char>(byte);
    atSeparator = false;
  }
  if (length > 0 && atSeparator) --length;
  destination[length] = '\0';
  return true;
}

}  // namespace faltrix
