#include "safe_write/save_target.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/openat2.h>
#include <sys/syscall.h>
#endif

#include <cerrno>
#include <climits>

#include "safe_write/posix_io.h"

namespace tessary {
namespace {

constexpr int kMaxLinkHops = 40;

struct Split {
  std::string folder;
  std::string name;
};

Split SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A folder by a path the kernel resolved itself, opened without following any link, so that a
// link put in its way meanwhile leads nowhere; only for its path where the user may not list it.
UniqueFd OpenResolvedFolder(const std::string& folder) {
  for (const int access : {O_RDONLY, O_PATH}) {
    const int flags = access | O_DIRECTORY | O_CLOEXEC;
#ifdef SYS_openat2
    open_how how{};
    how.flags = static_cast<unsigned>(flags);
    how.resolve = RESOLVE_NO_SYMLINKS;
    long fd = syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how);
    if (fd < 0 && errno == ENOSYS) fd = open(folder.c_str(), flags);
#else
    const int fd = open(folder.c_str(), flags);
#endif
    if (fd >= 0 || errno != EACCES) return UniqueFd(static_cast<int>(fd));
  }
  return {};
}

// Folders along a path the kernel resolves, links and their protections included.
UniqueFd OpenFolder(int from, const std::string& folder) {
  int fd = openat(from, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) {
    fd = openat(from, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);  // write-only folder
  }
  return UniqueFd(fd);
}

// The folder and name the kernel reached the probed file by, found again from the kernel's
// name for the descriptor and checked to hold that very file.
bool LocateFile(int probe, const struct stat& probed, const std::string& path, SaveTarget& target) {
  const Split at = SplitPath(PathOfFd(probe, path));
  if (at.name.empty()) return false;
  UniqueFd folder = OpenResolvedFolder(at.folder);
  if (!folder.IsOpen() || !NameHolds(folder.fd(), at.name, probed)) return false;
  target.folder = std::move(folder);
  target.folderPath = at.folder;
  target.name = at.name;
  return true;
}

// Opens the located file for writing, and for reading where allowed. O_CREAT, as a shell's
// `>` has it, makes the kernel refuse someone else's file in a sticky folder; it is given
// relative to the file's own folder, where the kernel judges it, and follows no link.
// Non-blocking, so that a FIFO swapped in meanwhile cannot hang us.
bool OpenForWriting(SaveTarget& target) {
  const auto open = [&](int access) {
    constexpr int kFlags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    return UniqueFd(openat(target.folder.fd(), target.name.c_str(), access | kFlags, 0600));
  };
  target.file = open(O_RDWR);
  target.readable = target.file.IsOpen();
  if (!target.file.IsOpen() && errno == EACCES) target.file = open(O_WRONLY);
  return target.file.IsOpen() && fstat(target.file.fd(), &target.info) == 0;
}

// Where a name that does not exist yet would be created by a shell's `>`: links are followed
// one at a time, each only after the kernel has shown it would follow that very link itself.
bool FindNewName(const std::string& path, SaveTarget& target) {
  Split at = SplitPath(path);
  target.folder = OpenFolder(AT_FDCWD, at.folder);
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (!target.folder.IsOpen() || at.name.empty() || at.name == "." || at.name == "..") {
      return false;
    }
    const int folder = target.folder.fd();
    const UniqueFd link(openat(folder, at.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!link.IsOpen()) {
      target.name = at.name;
      return errno == ENOENT;
    }
    struct stat linked {};
    if (fstat(link.fd(), &linked) != 0 || !S_ISLNK(linked.st_mode)) return false;
    char text[PATH_MAX];
    const ssize_t length = readlinkat(link.fd(), "", text, sizeof text - 1);
    if (length <= 0) return false;
    // The kernel follows this link and finds nothing behind it; refused links end here.
    const UniqueFd followed(openat(folder, at.name.c_str(), O_PATH | O_CLOEXEC));
    if (followed.IsOpen() || errno != ENOENT || !NameHolds(folder, at.name, linked)) return false;
    const Split next = SplitPath(std::string(text, static_cast<std::size_t>(length)));
    if (next.folder != ".") {
      target.folder = OpenFolder(folder, next.folder);
    }
    at.name = next.name;
  }
  return false;
}

}  // namespace

bool SaveTarget::NameIsTheFile() const {
  return folder.IsOpen() && NameHolds(folder.fd(), name, info);
}

bool SaveTarget::PathLeadsTo(int fd) const {
  const UniqueFd reached(open(path.c_str(), O_PATH | O_CLOEXEC));
  return reached.IsOpen() && SameFile(reached.fd(), fd);
}

std::optional<SaveTarget> OpenSaveTarget(const std::string& path) {
  SaveTarget target;
  target.path = path;
  // The kernel follows the links and applies its link protections, creating nothing.
  const UniqueFd probe(open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!probe.IsOpen()) {
    if (errno != ENOENT || !FindNewName(path, target)) return std::nullopt;
  } else {
    struct stat probed {};
    if (fstat(probe.fd(), &probed) != 0 || !S_ISREG(probed.st_mode)) return std::nullopt;
    // A file the kernel's name does not lead to again has been moved meanwhile.
    if (!LocateFile(probe.fd(), probed, path, target) || !OpenForWriting(target)) {
      return std::nullopt;
    }
    // Opening for writing may copy a file up from a lower layer, under a new number: the
    // probe, asked again, tells whether it is still the same file.
    if (fstat(probe.fd(), &probed) != 0 || !SameInode(probed, target.info)) {
      // The name went meanwhile and O_CREAT made an empty file in its place: it goes again.
      if (target.NameIsTheFile() && target.info.st_size == 0 && target.info.st_nlink == 1 &&
          target.info.st_uid == geteuid()) {
        unlinkat(target.folder.fd(), target.name.c_str(), 0);
      }
      return std::nullopt;
    }
  }
  if (target.folder.IsOpen()) target.folderPath = PathOfFd(target.folder.fd(), target.folderPath);
  return target;
}

}  // namespace tessary
