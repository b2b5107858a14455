#include "convert/token_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace faltrix {

bool TokenReader::open(const std::string& path, std::string_view separators,
                       std::string_view singleCharTokens, std::string_view commentChars) {
  close();
  setCharacterSets(separators, singleCharTokens, commentChars);
  if (path.size() > kMaxPathLength) return false;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  struct stat status {};
  if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
    close();
    return false;
  }
  fileSize_ = static_cast<std::uint64_t>(status.st_size);
  return true;
}

void TokenReader::setCharacterSets(std::string_view separators, std::string_view singleCharTokens,
                                   std::string_view commentChars) {
  separators_ = separators.substr(0, kMaxSeparators);
  if (separators_.empty()) separators_.assign(1, ' ');
  singles_ = singleCharTokens.substr(0, kMaxSingleCharTokens);
  comments_ = commentChars.substr(0, kMaxCommentChars);
}

void TokenReader::rewind() {
  if (fd_ < 0) return;
  if (lseek(fd_, 0, SEEK_SET) != 0) {
    ended_ = true;
    return;
  }
  ended_ = false;
  consumed_ = 0;
  next_ = filled_ = 0;
}

void TokenReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ended_ = false;
  fileSize_ = consumed_ = 0;
  next_ = filled_ = 0;
}

bool TokenReader::fill() {
  ssize_t got;
  do {
    got = ::read(fd_, buffer_, kBufferSize);
  } while (got < 0 && errno == EINTR);
  next_ = 0;
  filled_ = got > 0 ? static_cast<std::size_t>(got) : 0;
  return filled_ > 0;
}

int TokenReader::peek() {
  if (!isOpen()) return -1;
  if (next_ == filled_ && !fill()) {
    ended_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[next_]);
}

std::size_t TokenReader::nextToken(char* buffer, std::size_t capacity) {
  std::size_t length = 0;
  int c;
  while ((c = peek()) >= 0) {
    if (isSeparator(static_cast<char>(c))) {
      consume();
    } else if (isComment(static_cast<char>(c))) {
      while ((c = peek()) >= 0) {
        consume();
        if (c == '\n') break;
      }
    } else {
      break;
    }
  }
  if (c >= 0 && isSingle(static_cast<char>(c))) {
    consume();
    if (capacity > 1) buffer[length++] = static_cast<char>(c);
  } else {
    while ((c = peek()) >= 0) {
      const char ch = static_cast<char>(c);
      if (isSeparator(ch) || isSingle(ch) || isComment(ch)) break;
      consume();
      if (length + 1 < capacity) buffer[length++] = ch;
    }
  }
  if (capacity > 0) buffer[length] = '\0';
  return length;
}

std::size_t TokenReader::restOfLine(char* buffer, std::size_t capacity) {
  std::size_t length = 0;
  int c;
  while ((c = peek()) >= 0) {
    consume();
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
    next_ += chunk;
    consumed_ += chunk;
    copied += chunk;
  }
  return copied;
}

}  // namespace faltrix
