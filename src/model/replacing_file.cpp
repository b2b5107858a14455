#include "model/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace faltrix {

namespace {
constexpr std::size_t kBufferSize = 1 << 20;
constexpr int kMaxLinkHops = 40;  // as the kernel allows
std::atomic<unsigned> temporaryCounter{0};

// The file a chain of symbolic links ends in, whether it exists or not: saving through a link
// writes the linked file and keeps the link, also when the link dangles. A chain still unresolved
// after kMaxLinkHops ends on a link.
std::string resolvedTarget(const std::string& path) {
  std::filesystem::path target(path);
  std::error_code error;
  for (int hop = 0; hop < kMaxLinkHops && std::filesystem::is_symlink(target, error); ++hop) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target.string();
}

// An existing target without write permission is refused as an editor would refuse it, although
// the rename would replace it (it needs only the folder's permission) and root may write anyway.
bool isReadOnly(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return false;
  return (status.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}
}  // namespace

ReplacingFile::ReplacingFile(const std::string& targetPath) : target_(resolvedTarget(targetPath)) {
  // Past a file-size limit (ulimit -f) the signal would kill the process and leave the temporary
  // file behind; ignored, the write fails with EFBIG and is reported.
  ::signal(SIGXFSZ, SIG_IGN);
  std::error_code error;
  if (std::filesystem::is_symlink(target_, error)) {
    fail(ELOOP);
    return;
  }
  if (isReadOnly(target_)) {
    failWith(kReadOnlyReason);
    return;
  }
  const std::filesystem::path target(target_);
  std::string hidden(1, '.');  // appended, not prefixed with +: GCC 12 warns falsely on that
  hidden += target.filename().string();
  const std::string stem = (target.parent_path() / hidden).string();
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temporary_ = stem + ".tmp" + std::to_string(getpid()) + "-" +
                 std::to_string(temporaryCounter.fetch_add(1));
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    temporary_.clear();
    fail(errno);
    return;
  }
  buffer_.reserve(kBufferSize);
}

ReplacingFile::~ReplacingFile() {
  discard();
}

void ReplacingFile::fail(int errorNumber) {
  failWith(std::strerror(errorNumber));
}

void ReplacingFile::failWith(const std::string& reason) {
  if (error_.empty()) error_ = reason;
}

void ReplacingFile::write(std::string_view bytes) {
  if (!ok()) return;
  // A large block goes to the file as it is: copying it through the buffer gains nothing.
  if (bytes.size() >= kBufferSize / 2) {
    flushBuffer();
    writeAll(bytes);
    return;
  }
  while (!bytes.empty()) {
    const std::size_t room = kBufferSize - buffer_.size();
    const std::size_t part = std::min(room, bytes.size());
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.begin() + part);
    bytes.remove_prefix(part);
    if (buffer_.size() == kBufferSize) flushBuffer();
    if (!ok()) return;
  }
}

void ReplacingFile::flushBuffer() {
  writeAll(std::string_view(buffer_.data(), buffer_.size()));
  buffer_.clear();
}

void ReplacingFile::writeAll(std::string_view bytes) {
  while (!bytes.empty() && ok()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno != EINTR) fail(errno);
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void ReplacingFile::patch(std::uint64_t offset, std::string_view bytes) {
  if (!ok()) return;
  flushBuffer();
  while (!bytes.empty() && ok()) {
    const ssize_t written = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (written < 0) {
      if (errno != EINTR) fail(errno);
      continue;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += static_cast<std::uint64_t>(written);
  }
}

bool ReplacingFile::commit() {
  if (!ok()) return false;
  flushBuffer();
  if (ok()) {
    struct stat existing {};
    if (::stat(target_.c_str(), &existing) == 0) keepOwnerAndMode(existing);
    if (::fsync(fd_) != 0) fail(errno);
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) fail(errno);
  if (ok() && ::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
  if (!ok()) {
    discard();
    return false;
  }
  temporary_.clear();
  return true;
}

void ReplacingFile::keepOwnerAndMode(const struct stat& existing) {
  // Owner and group where the saver may set them (root; or a group the saver belongs to), ignored
  // otherwise. Before the mode: changing the owner clears the set-id bits.
  if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid);
  }
  ::fchmod(fd_, existing.st_mode & 07777);
}

void ReplacingFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

}  // namespace faltrix
