/*
 * Reads ASCII STL text block by block, by fread on a stream or pread on a descriptor, into one
 * buffer with a zero after the bytes read. readNext first works on the bytes already in the block:
 * skipOtherLines drops lines readLine would drop too, and readPlainLine parses a facet or vertex
 * line in place. Everything else goes to readLine, including every call on an empty block and any
 * line that reaches past the block's end. readLine's refills then feed the fast path of later
 * calls.
 */
#include "model/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "model/plain_decimal.h"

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

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

const char* skipBlanks(const char* p) {
  while (isBlank(*p)) ++p;
  return p;
}

const char* skipSeparators(const char* p) {
  while (isSeparator(*p)) ++p;
  return p;
}

// `word` in lower case, matched in either case.
bool startsWithWord(const char* p, const char* word, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    // OR-ing 0x20 lowers an ASCII capital, and the terminating zero becomes a space, which matches
    // no letter of `word`, so the comparison stops there.
    if ((p[i] | 0x20) != word[i]) return false;
  }
  return true;
}

// Three separated plain numbers and the end of the line; the position after its line feed, or
// nullptr.
const char* parseThreeNumbers(const char* p, Point3f& numbers) {
  for (float& number : numbers) {
    // A number needs a separator before it: "1.5-2" fails here and goes to readLine.
    if (!isSeparator(*p)) return nullptr;
    p = parsePlainDecimal(skipSeparators(p), number);
    if (!p) return nullptr;
  }
  // A carriage return vanishes from readLine's text, so one between two words would join them.
  while (isSeparator(*p) || *p == '\r') ++p;
  if (*p != '\n') return nullptr;
  return p + 1;
}

}  // namespace

bool StlLineReader::readNext(StlLine& line) {
  if (atEnd()) return false;
  skipOtherLines();
  if (readPlainLine(line)) return true;
  line.kind = StlLine::Kind::Text;
  return readLine(line.text, sizeof line.text);
}

// The scans below stop at the zero after the block at the latest.
void StlLineReader::skipOtherLines() {
  const char* const begin = reinterpret_cast<const char*>(block_.data());
  const char* const end = begin + fill_;
  const char* p = begin + position_;
  for (;;) {
    const char* first = skipBlanks(p);
    if (beginsWantedLine(*first)) break;
    const char c = *first;
    // readLine drops a comma or carriage return at the start of a line, so a wanted byte may still
    // follow; an empty line is one that readLine returns.
    if (c == ',' || c == '\r' || c == '\n' || c == '\0') break;
    while (*first != '\n' && *first != '\0') ++first;
    // A line not ended within the block stays for readLine, which joins it across the refill.
    if (first >= end) break;
    p = first + 1;
  }
  bytesConsumed_ += p - (begin + position_);
  position_ = static_cast<std::size_t>(p - begin);
}

bool StlLineReader::readPlainLine(StlLine& line) {
  const char* const begin = reinterpret_cast<const char*>(block_.data());
  const char* const start = skipBlanks(begin + position_);
  const char* p = start;
  if (startsWithWord(p, "vertex", 6)) {
    line.kind = StlLine::Kind::Vertex;
    p += 6;
  } else if (startsWithWord(p, "facet", 5)) {
    line.kind = StlLine::Kind::Facet;
    p += 5;
    if (!isSeparator(*p)) return false;
    p = skipSeparators(p);
    if (!startsWithWord(p, "normal", 6)) return false;
    p += 6;
  } else {
    return false;
  }
  p = parseThreeNumbers(p, line.numbers);
  if (!p) return false;
  lineStart_ = bytesConsumed_ + (start - (begin + position_));
  bytesConsumed_ += p - (begin + position_);
  position_ = static_cast<std::size_t>(p - begin);
  return true;
}

std::size_t StlLineReader::fillBlock() {
  const std::size_t wanted =
      static_cast<std::size_t>(std::clamp<int64_t>(limit_ - readEnd_, 0, kBlockSize));
  std::size_t got = 0;
  if (wanted == 0) {
    stop_ = Stop::Limit;
  } else if (file_) {
    got = std::fread(block_.data(), 1, wanted, file_);
  } else {
    const ssize_t read = ::pread(descriptor_, block_.data(), wanted, readEnd_);
    if (read > 0) got = static_cast<std::size_t>(read);
  }
  readEnd_ += static_cast<int64_t>(got);
  if (got == 0 && stop_ == Stop::None) stop_ = Stop::FileEnd;
  block_[got] = 0;
  return got;
}

bool StlLineReader::readLine(char* destination, std::size_t capacity) {
  if (atEnd()) return false;
  std::size_t length = 0;
  bool atSeparator = true;
  bool skipping = false;
  for (;;) {
    if (position_ >= fill_) {
      fill_ = fillBlock();
      position_ = 0;
      if (fill_ == 0) return false;
    }
    // Capacity 1024 keeps at most 1023 bytes; a line of exactly 1023 leaves its line feed behind,
    // and the next call returns an empty line.
    if (length + 1 >= capacity) break;  // the byte stays for the next call
    const unsigned char byte = block_[position_++];
    ++bytesConsumed_;
    if (byte == '\n' || byte == 0) {
      // Leading separators and carriage returns leave length at 0, so a zero after them still ends
      // the text; inside a skipped line a zero only ends that line.
      if (byte == 0 && length == 0 && !skipping) {
        stop_ = Stop::ZeroByte;
        return false;
      }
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
  // Without this, "vertex 1 2 3 ," would keep the space before its end.
  if (length > 0 && atSeparator) --length;
  destination[length] = '\0';
  return true;
}

}  // namespace faltrix
