// Token reader of the converters: streams a file and cuts it into tokens by three character sets.
// A file that starts with the gzip magic bytes is read decompressed. All sizes and positions are
// 64-bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace faltrix {

class TokenReader {
 public:
  // Token buffers of the converters hold this many bytes: tokens are cut to 2047 characters.
  static constexpr std::size_t kBufferSize = 2048;
  static constexpr std::size_t kMaxSeparators = 27;
  static constexpr std::size_t kMaxSingleCharTokens = 27;
  static constexpr std::size_t kMaxCommentChars = 11;

  TokenReader() = default;
  ~TokenReader() { close(); }
  TokenReader(const TokenReader&) = delete;
  TokenReader& operator=(const TokenReader&) = delete;

  // Opens `path` for binary reading, through zlib when it starts with the gzip magic bytes. False
  // when the file cannot be opened, is no regular file (a FIFO is refused at once, not waited for)
  // or is empty. Paths may be as long as the system allows. The character sets are as for
  // setCharacterSets.
  bool open(const std::string& path, std::string_view separators, std::string_view singleCharTokens,
            std::string_view commentChars);

  // Replaces the sets: separators (an empty set means a single blank; at most 27), characters
  // returned alone as one-character tokens (at most 27), and comment characters that skip up to
  // and including the next '\n' (at most 11). Longer sets are cut.
  void setCharacterSets(std::string_view separators, std::string_view singleCharTokens,
                        std::string_view commentChars);

  // Skips separators and comments and copies the next token, zero-terminated, into `buffer`. A
  // single-character token comes alone; any other token runs up to the next separator,
  // single-character token or comment character, which stays for the next call. At most
  // capacity - 1 characters are copied; the rest of a longer token is consumed and dropped.
  // Returns the length copied; 0 at end of file.
  std::size_t nextToken(char* buffer, std::size_t capacity);

  // Copies the characters up to the next '\r' or '\n' (zero-terminated, at most capacity - 1, the
  // rest consumed) and consumes that one line-end character. Returns the number copied.
  std::size_t restOfLine(char* buffer, std::size_t capacity);

  // Copies min(count, capacity) raw bytes; fewer only at end of file.
  std::size_t readBytes(std::size_t count, char* buffer, std::size_t capacity);

  // The next byte without consuming it; -1 at the end of the file.
  int peekByte() { return peek(); }

  // Reading starts again at the first byte, also after the end of file was reached.
  void rewind();

  void close();

  // A read that finds the end of the file ends reading: from then on every read returns 0 until
  // rewind.
  bool isOpen() const { return fd_ >= 0 && !ended_; }

  // Bytes of the file as stored (compressed for a gzip file).
  std::uint64_t fileSize() const { return fileSize_; }
  // Bytes of the file read so far, comparable with fileSize(): consumed bytes of a plain file, the
  // compressed bytes taken in by zlib for a gzip file.
  std::uint64_t position() const;
  // The line, counted from 1, on which the last token of nextToken began; after the end of the
  // file the line the end lies on. Line ends are '\n' bytes.
  std::uint64_t line() const { return tokenLine_; }

 private:
  static constexpr std::size_t kReadSize = 1 << 16;
  enum CharacterClass : unsigned char { kSeparator = 1, kComment = 2, kSingle = 4 };

  // The next unconsumed byte, or -1 at end of file (which also ends reading).
  int peek() {
    if (next_ == filled_ && !fill()) return -1;
    return static_cast<unsigned char>(buffer_[next_]);
  }
  void consume() {
    if (buffer_[next_] == '\n') ++lineEnds_;
    ++next_;
    ++consumed_;
  }
  // Refills the buffer; false (and reading ended) at the end of the file or a read error.
  bool fill();
  unsigned char classOf(char c) const { return classes_[static_cast<unsigned char>(c)]; }

  int fd_ = -1;
  void* gzip_ = nullptr;  // the zlib stream of a gzip file
  bool ended_ = false;
  std::uint64_t fileSize_ = 0;
  std::uint64_t consumed_ = 0;
  std::uint64_t lineEnds_ = 0;
  std::uint64_t tokenLine_ = 1;
  std::size_t next_ = 0;
  std::size_t filled_ = 0;
  unsigned char classes_[256] = {};
  char buffer_[kReadSize];
};

}  // namespace faltrix
