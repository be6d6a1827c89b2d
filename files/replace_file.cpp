#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

namespace tessary {
namespace {

constexpr int kMaxLinkHops = 40;

std::string Folder(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

// The temporary file; removed unless it was renamed over the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& target)
      : path_(Folder(target) + "/." + FileName(target) + ".XXXXXX") {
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

}  // namespace

bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> target = FollowLinks(path);
  if (!target) return false;

  struct stat existing {};
  const bool exists = stat(target->c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) return false;
  if (exists && (!S_ISREG(existing.st_mode) || access(target->c_str(), W_OK) != 0)) return false;

  TemporaryFile temporary(*target);
  if (!temporary.IsOpen()) return false;
  if (!WriteAll(temporary.Fd(), bytes)) return false;
  if (exists) {
    // Best effort: only the owner or root may hand the file back to its owner.
    [[maybe_unused]] const int ignored = fchown(temporary.Fd(), existing.st_uid, existing.st_gid);
  }
  const mode_t mode = exists ? (existing.st_mode & 07777) : NewFileMode();
  if (fchmod(temporary.Fd(), mode) != 0 || fsync(temporary.Fd()) != 0) return false;
  if (!temporary.CloseAndRename(*target)) return false;
  SyncFolder(Folder(*target));
  return true;
}

}  // namespace tessary
