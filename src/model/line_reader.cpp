#include "model/line_reader.h"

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

bool StlLineReader::readLine(char* destination, std::size_t capacity) {
  std::size_t length = 0;
  bool atSeparator = true;
  bool skipping = false;
  for (;;) {
    if (position_ >= fill_) {
      fill_ = std::fread(block_.data(), 1, block_.size(), file_);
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
    if (length == 0 && !beginsWantedLine(byte)) {
      skipping = true;
      continue;
    }
    destination[length++] = static_cast<char>(byte);
    atSeparator = false;
  }
  if (length > 0 && atSeparator) --length;
  destination[length] = '\0';
  return true;
}

}  // namespace faltrix
