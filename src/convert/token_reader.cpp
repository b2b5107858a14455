/*
 * Reads the file through one 64 KiB buffer filled by read() or, for a gzip file, by zlib; the
 * token, line and raw-byte readers all consume from that buffer, counting '\n' bytes for line
 * numbers and consumed bytes for the plain-file position. Once a refill finds nothing, ended_
 * makes every later read return nothing until rewind() or a new open().
 */
#include "convert/token_reader.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "model/input_file.h"

namespace faltrix {

namespace {

bool startsWithGzipMagic(int fd) {
  unsigned char magic[2] = {};
  // pread leaves the descriptor's file position at the start, so the plain read path still begins
  // at the first byte.
  return pread(fd, magic, sizeof magic, 0) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
}

}  // namespace

bool TokenReader::open(const std::string& path, std::string_view separators,
                       std::string_view singleCharTokens, std::string_view commentChars) {
  close();
  setCharacterSets(separators, singleCharTokens, commentChars);
  int64_t length = 0;
  fd_ = openRegularDescriptor(path, length);
  if (fd_ < 0) return false;
  if (length <= 0) {
    close();
    return false;
  }
  fileSize_ = static_cast<std::uint64_t>(length);
  if (startsWithGzipMagic(fd_)) {
    // zlib takes the descriptor over and closes it with the stream.
    gzip_ = gzdopen(fd_, "rb");
    if (!gzip_) {
      close();
      return false;
    }
    gzbuffer(static_cast<gzFile>(gzip_), kReadSize);
  }
  return true;
}

void TokenReader::setCharacterSets(std::string_view separators, std::string_view singleCharTokens,
                                   std::string_view commentChars) {
  separators = separators.substr(0, kMaxSeparators);
  if (separators.empty()) separators = " ";
  // Each byte value gets a bit mask, so a character may sit in several sets; nextToken tests
  // separator, then comment, then single-character.
  std::fill(std::begin(classes_), std::end(classes_), 0);
  for (char c : separators) classes_[static_cast<unsigned char>(c)] |= kSeparator;
  for (char c : singleCharTokens.substr(0, kMaxSingleCharTokens))
    classes_[static_cast<unsigned char>(c)] |= kSingle;
  for (char c : commentChars.substr(0, kMaxCommentChars))
    classes_[static_cast<unsigned char>(c)] |= kComment;
}

std::uint64_t TokenReader::position() const {
  if (gzip_) {
    const auto offset = gzoffset(static_cast<gzFile>(gzip_));
    return offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
  }
  return consumed_;
}

void TokenReader::rewind() {
  if (fd_ < 0) return;
  const bool rewound =
      gzip_ ? gzrewind(static_cast<gzFile>(gzip_)) == 0 : lseek(fd_, 0, SEEK_SET) == 0;
  // A failed rewind ends reading instead of going on from the old place.
  if (!rewound) {
    ended_ = true;
    return;
  }
  ended_ = false;
  consumed_ = lineEnds_ = 0;
  tokenLine_ = 1;
  next_ = filled_ = 0;
}

void TokenReader::close() {
  if (gzip_) {
    gzclose(static_cast<gzFile>(gzip_));
  } else if (fd_ >= 0) {
    ::close(fd_);
  }
  gzip_ = nullptr;
  fd_ = -1;
  ended_ = false;
  fileSize_ = consumed_ = lineEnds_ = 0;
  tokenLine_ = 1;
  next_ = filled_ = 0;
}

bool TokenReader::fill() {
  next_ = filled_ = 0;
  if (!isOpen()) return false;
  long got;
  if (gzip_) {
    got = gzread(static_cast<gzFile>(gzip_), buffer_, kReadSize);
  } else {
    do {
      got = ::read(fd_, buffer_, kReadSize);
    } while (got < 0 && errno == EINTR);
  }
  // A read error ends reading just as the end of the file does.
  if (got <= 0) {
    ended_ = true;
    return false;
  }
  filled_ = static_cast<std::size_t>(got);
  return true;
}

std::size_t TokenReader::nextToken(char* buffer, std::size_t capacity) {
  std::size_t length = 0;
  const auto finish = [&] {
    // The copy limits keep length at most capacity - 1, so the terminator always fits.
    if (capacity > 0) buffer[length] = '\0';
    tokenLine_ = lineEnds_ + 1;
    return length;
  };
  // Separators and comments.
  for (;;) {
    if (next_ == filled_ && !fill()) return finish();
    const unsigned char kind = classOf(buffer_[next_]);
    if (kind & kSeparator) {
      consume();
    } else if (kind & kComment) {
      for (;;) {
        const char* start = buffer_ + next_;
        // A comment may run across refills; its '\n' is consumed and counted, so the token after
        // it lies on the next line.
        const void* lineEnd = std::memchr(start, '\n', filled_ - next_);
        if (lineEnd) {
          const std::size_t skipped = static_cast<const char*>(lineEnd) - start + 1;
          next_ += skipped;
          consumed_ += skipped;
          ++lineEnds_;
          break;
        }
        consumed_ += filled_ - next_;
        if (!fill()) return finish();
      }
    } else {
      break;
    }
  }
  const std::uint64_t startLine = lineEnds_ + 1;
  // The line is fixed before the token's bytes are read, and finishToken puts it back after
  // finish() has set the current line.
  const auto finishToken = [&] {
    finish();
    tokenLine_ = startLine;
    return length;
  };
  if (classOf(buffer_[next_]) & kSingle) {
    if (capacity > 1) buffer[length++] = buffer_[next_];
    consume();
    return finishToken();
  }
  // The token runs to the next separator, single-character token or comment character.
  for (;;) {
    const std::size_t start = next_;
    while (next_ < filled_ && classOf(buffer_[next_]) == 0) ++next_;
    const std::size_t run = next_ - start;
    consumed_ += run;
    // Example, capacity 8: a 10-character token copies 7 characters; the other 3 still advance
    // next_ and consumed_ and are dropped.
    const std::size_t room = capacity > length ? capacity - length - 1 : 0;
    const std::size_t copied = std::min(run, room);
    std::memcpy(buffer + length, buffer_ + start, copied);
    length += copied;
    // Stopping inside the buffer means a classed byte was hit and stays for the next call;
    // reaching the buffer end refills and goes on with the same token.
    if (next_ < filled_ || !fill()) return finishToken();
  }
}

std::size_t TokenReader::restOfLine(char* buffer, std::size_t capacity) {
  std::size_t length = 0;
  int c;
  while ((c = peek()) >= 0) {
    consume();
    // Only the one line-end character is consumed, so a CR LF pair leaves the LF to be read next.
    if (c == '\r' || c == '\n') break;
    if (length + 1 < capacity) buffer[length++] = static_cast<char>(c);
  }
  if (capacity > 0) buffer[length] = '\0';
  return length;
}

std::size_t TokenReader::readBytes(std::size_t count, char* buffer, std::size_t capacity) {
  const std::size_t wanted = std::min(count, capacity);
  std::size_t copied = 0;
  while (copied < wanted && peek() >= 0) {
    const std::size_t chunk = std::min(wanted - copied, filled_ - next_);
    std::copy_n(buffer_ + next_, chunk, buffer + copied);
    lineEnds_ +=
        static_cast<std::uint64_t>(std::count(buffer_ + next_, buffer_ + next_ + chunk, '\n'));
    next_ += chunk;
    consumed_ += chunk;
    copied += chunk;
  }
  return copied;
}

}  // namespace faltrix
