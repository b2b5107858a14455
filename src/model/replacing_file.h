// A file that replaces its target only when it has been written completely: the bytes go to a
// temporary file in the target's folder, which is renamed over the target by commit(). A failed
// write (no permission, disk full, file-size limit, missing folder) leaves an existing target
// untouched and no temporary file behind. Using it makes the process ignore SIGXFSZ.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace faltrix {

// The reason given for an existing target without write permission, which is never replaced.
inline constexpr const char* kReadOnlyReason = "Die Datei ist schreibgeschützt.";

class ReplacingFile {
 public:
  // Creates the temporary file next to `targetPath` (next to the file a chain of symbolic links
  // ends in, existing or not, so that the links survive). A read-only target is refused with
  // kReadOnlyReason. Check ok() before writing.
  explicit ReplacingFile(const std::string& targetPath);
  ~ReplacingFile();  // removes the temporary file unless committed
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Buffered (a large block goes straight to the file); after the first failure further writes
  // are ignored.
  void write(std::string_view bytes);
  void write(const void* bytes, std::size_t size) {
    write(std::string_view(static_cast<const char*>(bytes), size));
  }

  // Overwrites bytes written before at `offset`, e.g. a count known only at the end.
  void patch(std::uint64_t offset, std::string_view bytes);

  // Flushes, syncs and closes the temporary file, then renames it over the target. The target
  // keeps its permissions, and its owner and group where the process may set them; a new one gets
  // the usual ones for a new file.
  bool commit();

  bool ok() const { return error_.empty(); }
  // The reason of the first failure, e.g. "Permission denied" or kReadOnlyReason, empty while all
  // went well.
  const std::string& error() const { return error_; }

 private:
  void fail(int errorNumber);
  void failWith(const std::string& reason);
  void keepOwnerAndMode(const struct stat& existing);
  void flushBuffer();
  void writeAll(std::string_view bytes);  // unbuffered
  void discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  std::vector<char> buffer_;
  std::string error_;
};

}  // namespace faltrix
