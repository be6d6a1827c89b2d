#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <vector>

namespace tessary {
namespace {

constexpr int kMaxLinkHops = 40;

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The path a chain of symbolic links ends at, which need not exist yet.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
      return errno == ENOENT ? std::optional(path) : std::nullopt;
    }
    if (!S_ISLNK(info.st_mode)) return path;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length < 0) return std::nullopt;
    const std::string link(target, static_cast<std::size_t>(length));
    path = (link.front() == '/') ? link : Folder(path) + "/" + link;
  }
  return std::nullopt;
}

mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The temporary file in the target's folder; removed unless it was renamed over the target.
// Its name has a fixed length, so that any name the folder accepts can be replaced.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& folder) : path_(folder + "/.tessary-XXXXXX") {
    fd_ = mkostemp(path_.data(), O_CLOEXEC);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!renamed_) unlink(path_.c_str());
  }

  bool IsOpen() const { return fd_ >= 0; }
  int Fd() const { return fd_; }

  bool CloseAndRename(const std::string& target) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) return false;
    renamed_ = rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
    offset += written;
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> ReadAll(int fd, off_t size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    got += static_cast<std::size_t>(n);
  }
  return bytes;
}

// Rewrites the file itself, so that its owner, mode and every hard link to it stay. The old
// content is held in memory and written back if any step fails.
bool RewriteInPlace(const std::string& target, const struct stat& expected,
                    std::span<const std::uint8_t> bytes) {
  const int fd = open(target.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  const bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    info.st_dev == expected.st_dev && info.st_ino == expected.st_ino;
  const std::optional<std::vector<std::uint8_t>> old =
      same ? ReadAll(fd, info.st_size) : std::nullopt;
  // Claiming the space first turns a full disk into a failure before anything is touched.
  const auto newSize = static_cast<off_t>(bytes.size());
  const bool reserved = old && (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, newSize) == 0 ||
                                errno == EOPNOTSUPP || errno == ENOSYS);
  if (!reserved) {
    close(fd);
    return false;
  }
  if (WriteAllAt(fd, bytes) && ftruncate(fd, newSize) == 0 && fsync(fd) == 0) {
    return close(fd) == 0;
  }
  WriteAllAt(fd, *old);
  [[maybe_unused]] const int ignored = ftruncate(fd, static_cast<off_t>(old->size()));
  fsync(fd);
  close(fd);
  return false;
}

bool IsSharedOrForeign(const struct stat& info) {
  return info.st_nlink > 1 || info.st_uid != geteuid();
}

}  // namespace

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return false;

  struct stat existing {};
  const bool exists = stat(target->c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && (!S_ISREG(existing.st_mode) || access(target->c_str(), W_OK) != 0)) return false;
  // Renaming over a file with other names, or someone else's, would cut the links or take
  // the file from its owner.
  if (exists && IsSharedOrForeign(existing)) return RewriteInPlace(*target, existing, bytes);

  const std::string folder = Folder(*target);
  {
    TemporaryFile temporary(folder);
    if (temporary.IsOpen()) {
      const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
      if (!WriteAll(temporary.Fd(), bytes) || fchmod(temporary.Fd(), mode) != 0 ||
          fsync(temporary.Fd()) != 0) {
        return false;
      }
      if (temporary.CloseAndRename(*target)) {
        SyncFolder(folder);
        return true;
      }
    }
  }
  // A folder the user may not write to (or a sticky one) still lets a writable file be
  // rewritten.
  return exists && RewriteInPlace(*target, existing, bytes);
}

}  // namespace tessary
