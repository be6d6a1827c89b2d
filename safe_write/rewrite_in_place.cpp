#include "safe_write/rewrite_in_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "safe_write/posix_io.h"
#include "safe_write/run_to_completion.h"
#include "safe_write/stale_temporaries.h"

namespace tessary {
namespace {

// Room for metadata beyond the bytes themselves.
constexpr unsigned long long kSpareRoom = 1 << 20;

enum ChildExit { kWritten = 0, kUnchanged = 1, kKeptAt = 10 };

// A folder that may hold the copy of the old bytes, with everything the child needs prepared,
// as the child may not allocate.
struct CopyPlace {
  int folderFd = -1;                   // open already, or -1 to be made and opened by the child
  std::vector<std::string> makeFirst;  // folders to create, outermost first
  std::string folderPath;
  std::string name;    // of the complete copy: whose it is and what it holds
  std::string hidden;  // of the copy while it is made, where unnamed files cannot be had

  std::string Path() const { return folderPath + "/" + name; }
};

std::vector<std::string> FolderChain(const std::string& folder) {
  std::vector<std::string> chain;
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
       slash = folder.find('/', slash + 1)) {
    chain.push_back(folder.substr(0, slash));
  }
  chain.push_back(folder);
  return chain;
}

std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && state[0] == '/') return std::string(state) + "/tessary-painter";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.local/state/tessary-painter";
  return {};
}

std::vector<CopyPlace> CopyPlaces(const SaveTarget& target) {
  const std::string name = NameBeside(target.name, "old");
  const std::string hidden = UniqueName(kTemporaryPrefix);
  std::vector<CopyPlace> places;
  if (target.folder.IsOpen()) {
    places.push_back({target.folder.fd(), {}, target.folderPath, name, hidden});
  }
  if (const std::string state = StateFolder(); !state.empty()) {
    places.push_back({-1, FolderChain(state), state, name, hidden});
  }
  places.push_back({-1, {}, "/var/tmp", name, hidden});
  return places;
}

// Everything below runs in the rewrite's child: system calls only.

// A complete, flushed copy of the first size bytes of file under place's name, or -1.
int MakeCopy(int file, off_t size, int folder, const CopyPlace& place) {
  // Unnamed, or hidden, until complete, so that the name only ever holds the old bytes whole.
  int fd = OpenUnnamedFile(folder, O_RDWR | O_CLOEXEC, 0600);
  const bool unnamed = fd >= 0;
  const char* hidden = place.hidden.c_str();
  if (!unnamed) fd = openat(folder, hidden, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  if (CopyFileBytes(file, fd, size) && fsync(fd) == 0 &&
      (unnamed ? NameUnnamedFile(fd, folder, place.name.c_str())
               : renameat(folder, hidden, folder, place.name.c_str()) == 0)) {
    fsync(folder);
    return fd;
  }
  close(fd);
  if (!unnamed) unlinkat(folder, hidden, 0);
  return -1;
}

// Room, counted before the copy is made, for each byte the rewrite may claim once: the copy
// where it shares the file's disk, and the new bytes. A copy-on-write file system needs new
// blocks even to overwrite, and blocks a failed write has claimed stay claimed, so there it
// needs room for the new bytes and for putting the old ones back; any other only for growth.
bool HasRoomFor(int file, int copyFolder, std::size_t newSize, off_t oldSize) {
  struct statvfs room {};
  struct stat fileInfo {
  }, folderInfo{};
  if (fstatvfs(file, &room) != 0 || fstat(file, &fileInfo) != 0 ||
      fstat(copyFolder, &folderInfo) != 0) {
    return true;  // nothing known: the writes will tell
  }
  const auto oldBytes = static_cast<unsigned long long>(oldSize);
  const unsigned long long newBytes = newSize;
  unsigned long long need = kSpareRoom;
  if (folderInfo.st_dev == fileInfo.st_dev) need += oldBytes;
  if (OverwritesByCopying(file)) {
    need += newBytes + oldBytes;
  } else if (newBytes > oldBytes) {
    need += newBytes - oldBytes;
  }
  return static_cast<unsigned long long>(room.f_bavail) * room.f_frsize >= need;
}

bool WriteNewBytes(int file, std::span<const std::uint8_t> bytes) {
  const auto size = static_cast<off_t>(bytes.size());
  // Claiming the space first turns a full disk into a failure before anything is touched.
  if (!ReserveRoom(file, size)) return false;
  return WriteAllAt(file, bytes) && ftruncate(file, size) == 0 && fsync(file) == 0;
}

bool PutBack(int file, int copy, off_t size) {
  return CopyFileBytes(copy, file, size) && ftruncate(file, size) == 0 && fsync(file) == 0 &&
         SameFileBytes(copy, file, size);
}

// The new bytes written behind a complete copy of the old ones, which goes again unless a
// failed write could not put the old bytes back.
int RewriteBehindCopy(int file, std::span<const std::uint8_t> bytes, off_t oldSize, int copy,
                      int folder, const char* copyName, int keptCode) {
  int result = kUnchanged;
  if (WriteNewBytes(file, bytes)) {
    result = kWritten;
  } else if (!PutBack(file, copy, oldSize)) {
    return keptCode;
  }
  unlinkat(folder, copyName, 0);
  fsync(folder);
  return result;
}

int Rewrite(const SaveTarget& target, std::span<const std::uint8_t> bytes,
            const std::vector<CopyPlace>& places) {
  const int file = target.file.fd();
  const off_t oldSize = target.info.st_size;
  for (std::size_t i = 0; i < places.size(); ++i) {
    const CopyPlace& place = places[i];
    int folder = place.folderFd;
    if (folder < 0) {
      for (const std::string& make : place.makeFirst) mkdir(make.c_str(), 0700);
      folder = open(place.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    int result = -1;
    // Without room here, a copy on another disk may still leave room for the rewrite.
    const int copy = folder < 0 || !HasRoomFor(file, folder, bytes.size(), oldSize)
                         ? -1
                         : MakeCopy(file, oldSize, folder, place);
    if (copy >= 0) {
      result = RewriteBehindCopy(file, bytes, oldSize, copy, folder, place.name.c_str(),
                                 kKeptAt + static_cast<int>(i));
      close(copy);
    }
    // Closed here too, for a rewrite that runs in the painter itself.
    if (folder >= 0 && folder != place.folderFd) close(folder);
    if (result >= 0) return result;
  }
  return kUnchanged;  // no copy could be made anywhere: nothing was touched
}

// Removes a regular file of this user by name.
void RemoveOwn(int folder, const std::string& name) {
  struct stat info {};
  if (fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
      info.st_uid == geteuid()) {
    unlinkat(folder, name.c_str(), 0);
  }
}

// A child that was killed did not say how far it came: the file, read back, and the copy it
// may have left say it. The copy is kept only while the file holds neither picture.
WriteResult WhatTheChildLeft(const SaveTarget& target, std::span<const std::uint8_t> bytes,
                             const std::vector<CopyPlace>& places) {
  const int file = target.file.fd();
  const bool written = FileHoldsBytes(file, bytes);
  std::string kept;
  for (const CopyPlace& place : places) {
    const UniqueFd folder(place.folderFd >= 0
                              ? dup(place.folderFd)
                              : open(place.folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen()) continue;
    RemoveOwn(folder.fd(), place.hidden);  // a copy cut short
    const UniqueFd copy(openat(folder.fd(), place.name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!copy.IsOpen()) continue;
    struct stat info {
    }, now{};
    const bool unchanged = fstat(copy.fd(), &info) == 0 && fstat(file, &now) == 0 &&
                           info.st_size == now.st_size &&
                           SameFileBytes(copy.fd(), file, info.st_size);
    if (written || unchanged) {
      RemoveOwn(folder.fd(), place.name);
    } else {
      kept = place.Path();
    }
  }
  return {written, kept};
}

}  // namespace

WriteResult RewriteInPlace(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
  if (!target.readable || target.info.st_size > kLargestRewrittenFile) return {};
  const std::vector<CopyPlace> places = CopyPlaces(target);

  const int code = RunToCompletion([&] { return Rewrite(target, bytes, places); });
  if (code == kStepDidNotFinish) return WhatTheChildLeft(target, bytes, places);
  if (code == kWritten) return {true, {}};
  if (code >= kKeptAt && code - kKeptAt < static_cast<int>(places.size())) {
    return {false, places[static_cast<std::size_t>(code - kKeptAt)].Path()};
  }
  return {};
}

}  // namespace tessary
