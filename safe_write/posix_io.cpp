#include "safe_write/posix_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/vfs.h>
#include <sys/xattr.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>

namespace tessary {
namespace {

constexpr std::size_t kCopyBuffer = 64 * 1024;
constexpr std::size_t kLongestName = 255;

// Fills buffer from offset, short only at the end of the file; -1 on an error.
ssize_t ReadAt(int fd, std::uint8_t* buffer, std::size_t size, off_t offset) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, buffer + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset) {
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

bool CopyFileBytes(int from, int to, off_t size) {
  std::uint8_t buffer[kCopyBuffer];
  for (off_t offset = 0; offset < size;) {
    const auto want = static_cast<std::size_t>(
        size - offset < static_cast<off_t>(kCopyBuffer) ? size - offset : kCopyBuffer);
    if (ReadAt(from, buffer, want, offset) != static_cast<ssize_t>(want)) return false;
    if (!WriteAllAt(to, {buffer, want}, offset)) return false;
    offset += static_cast<off_t>(want);
  }
  return true;
}

bool SameFileBytes(int a, int b, off_t size) {
  std::uint8_t left[kCopyBuffer / 2];
  std::uint8_t right[kCopyBuffer / 2];
  for (off_t offset = 0; offset < size;) {
    const auto want = static_cast<std::size_t>(
        size - offset < static_cast<off_t>(sizeof left) ? size - offset : sizeof left);
    if (ReadAt(a, left, want, offset) != static_cast<ssize_t>(want) ||
        ReadAt(b, right, want, offset) != static_cast<ssize_t>(want) ||
        std::memcmp(left, right, want) != 0) {
      return false;
    }
    offset += static_cast<off_t>(want);
  }
  return true;
}

bool FileHoldsBytes(int fd, std::span<const std::uint8_t> bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size != static_cast<off_t>(bytes.size())) return false;
  std::uint8_t buffer[kCopyBuffer];
  for (std::size_t offset = 0; offset < bytes.size();) {
    const std::size_t want = std::min(kCopyBuffer, bytes.size() - offset);
    if (ReadAt(fd, buffer, want, static_cast<off_t>(offset)) != static_cast<ssize_t>(want) ||
        std::memcmp(buffer, bytes.data() + offset, want) != 0) {
      return false;
    }
    offset += want;
  }
  return true;
}

FdPath::FdPath(int fd) {
  constexpr char kPrefix[] = "/proc/self/fd/";
  char digits[16];
  int count = 0;
  unsigned value = fd < 0 ? 0u : static_cast<unsigned>(fd);
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  std::size_t at = 0;
  for (const char c : std::span(kPrefix, sizeof kPrefix - 1)) text[at++] = c;
  while (count > 0) text[at++] = digits[--count];
  text[at] = '\0';
}

int OpenUnnamedFile(int folder, int flags, mode_t mode) {
  // An unnamed file is named through the process's own link to it.
  if (access("/proc/self/fd", X_OK) != 0) return -1;
  return openat(folder, ".", O_TMPFILE | flags, mode);
}

bool NameUnnamedFile(int fd, int folder, const char* name) {
  return linkat(AT_FDCWD, FdPath(fd).text, folder, name, AT_SYMLINK_FOLLOW) == 0;
}

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool NameHolds(int folder, const std::string& name, const struct stat& file) {
  struct stat named {};
  return fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameInode(named, file);
}

bool CannotHold(int error) {
  return error == ENOSYS || error == EPERM || error == EOPNOTSUPP;
}

// A browser's file system has neither room to claim nor extended attributes.
#ifdef __EMSCRIPTEN__

bool ReserveRoom(int, off_t) {
  return true;
}
// One program, and no one else's names.
bool RenameIfFree(int folder, const char* from, const char* to) {
  return renameat(folder, from, folder, to) == 0;
}
std::vector<std::string> ExtendedAttributeNames(int) {
  return {};
}
bool CopyExtendedAttribute(int, int, const std::string&) {
  return true;
}
bool RemoveExtendedAttribute(int, const std::string&) {
  return true;
}

// It cannot tell for a file renamed since it was opened, but has no links and no other program
// to rename anything.
bool SameFile(int, int) {
  return true;
}
bool OverwritesByCopying(int) {
  return false;
}

#else

bool SameFile(int a, int b) {
  struct stat first {
  }, second{};
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && SameInode(first, second);
}

bool OverwritesByCopying(int fd) {
  constexpr unsigned long kBtrfs = 0x9123683E, kZfs = 0x2FC12FC1, kBcachefs = 0xCA451A4E;
  struct statfs info {};
  if (fstatfs(fd, &info) != 0) return true;  // nothing known: the larger need
  const auto type = static_cast<unsigned long>(info.f_type);
  return type == kBtrfs || type == kZfs || type == kBcachefs;
}

bool RenameIfFree(int folder, const char* from, const char* to) {
  return renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0;
}

bool ReserveRoom(int fd, off_t size) {
  return fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0 || errno == EOPNOTSUPP || errno == ENOSYS;
}

std::vector<std::string> ExtendedAttributeNames(int fd) {
  const ssize_t size = flistxattr(fd, nullptr, 0);
  if (size <= 0) return {};
  std::vector<char> list(static_cast<std::size_t>(size));
  const ssize_t got = flistxattr(fd, list.data(), list.size());
  std::vector<std::string> names;
  for (std::size_t at = 0; got > 0 && at < static_cast<std::size_t>(got);) {
    names.emplace_back(list.data() + at);
    at += names.back().size() + 1;
  }
  return names;
}

bool CopyExtendedAttribute(int from, int to, const std::string& name) {
  const ssize_t size = fgetxattr(from, name.c_str(), nullptr, 0);
  if (size < 0) return false;
  std::vector<char> value(static_cast<std::size_t>(size));
  const ssize_t got = fgetxattr(from, name.c_str(), value.data(), value.size());
  return got >= 0 &&
         fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) == 0;
}

bool RemoveExtendedAttribute(int fd, const std::string& name) {
  return fremovexattr(fd, name.c_str()) == 0 || errno == ENODATA || CannotHold(errno);
}

#endif

std::string UniqueName(const std::string& prefix) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
  std::string name = prefix;
  for (std::size_t i = 0; i < kUniqueLetters; ++i) name += kLetters[pick(random)];
  return name;
}

std::string NameBeside(const std::string& name, const std::string& what) {
  const std::string tail = "." + what + "-";
  std::size_t keep = std::min(name.size(), kLongestName - tail.size() - kUniqueLetters);
  // Never half a character of a UTF-8 name.
  while (keep > 0 && keep < name.size() && (name[keep] & 0xC0) == 0x80) --keep;
  return UniqueName(name.substr(0, keep) + tail);
}

std::string PathOfFd(int fd, const std::string& fallback) {
  char target[PATH_MAX];
  const ssize_t length = readlink(FdPath(fd).text, target, sizeof target - 1);
  if (length <= 0 || target[0] != '/') return fallback;
  return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace tessary
