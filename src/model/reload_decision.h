// When to read the open model's file again after it changed on disk: a change is noticed by the
// file's identity, not by its time and size alone, and the file is read only once it is whole,
// so a writer that pauses does not make the viewer read half a file, report it and read again.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace faltrix {

// What the file system says about a file. A copy that keeps the modification time and the size
// (cp -p, rsync -t, unpacking an archive) still moves the status-change time (ctime) or, written
// to a new file and renamed into place, the inode.
struct FileStamp {
  bool exists = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0;  // modification time, nanoseconds since the epoch
  int64_t changedNs = 0;   // status-change time, likewise
  bool operator==(const FileStamp&) const = default;
};

// The stamp of `path` (following a symbolic link); exists is false when it cannot be had.
FileStamp stampOf(const std::string& path);

enum class FileCompleteness {
  Complete,    // binary STL whose length is 84 + 50 × its count (≥ 1); ASCII STL whose last
               // non-blank line begins with "endsolid"
  Incomplete,  // empty, shorter than a binary header, binary STL shorter than its count says, or
               // ASCII STL not yet ended
  Unknown,     // anything else: its own content cannot tell
};

// Reads the head and the tail of the file at `path`; Unknown when it cannot be read.
FileCompleteness completenessOf(const std::string& path);

enum class ReloadAction {
  None,  // nothing to read: unchanged since it was read, or gone (the folder tells when it is back)
  Wait,  // changed but perhaps not finished: look again after a while
  Reload,  // read it now
};

// Checks an incomplete file must find it unchanged before it is read all the same: its writer has
// given up or wrote it broken, and the load then tells the user what is wrong with it.
inline constexpr int kQuietChecksBeforeReadingIncomplete = 10;

struct ReloadCheck {
  FileStamp loaded;  // when the model was read
  FileStamp current;
  FileCompleteness completeness = FileCompleteness::Unknown;  // of the current file
  int quietChecks = 0;  // checks in a row before this one that found `current` as it is
};

// Changed and complete: Reload. Changed and Unknown: Reload once two checks in a row saw it alike.
// Changed and Incomplete: Wait until kQuietChecksBeforeReadingIncomplete checks saw it alike.
ReloadAction decideReload(const ReloadCheck& check);

// Whether the file at `path` can take the place of the model on screen: an STL file that a reader
// takes and whose own content does not show it unfinished. Anything else (a text written over it,
// half a file, a file gone) keeps the model that was read last.
bool isReadableNow(const std::string& path);

// A model read again whose bounding box has a diagonal more than kRefitFactor times longer or
// shorter than before is fitted into the view again; a smaller change keeps the view the user
// chose. Boxes are given as minimum and maximum corners.
inline constexpr double kRefitFactor = 2.0;
bool needsRefitAfterReload(const std::array<float, 3>& oldMin, const std::array<float, 3>& oldMax,
                           const std::array<float, 3>& newMin, const std::array<float, 3>& newMax);

}  // namespace faltrix
