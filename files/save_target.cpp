#include "files/save_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "files/posix_io.h"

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

// Opens a folder relative to another, as the kernel resolves it (".." included).
UniqueFd OpenFolder(int from, const std::string& folder) {
  return UniqueFd(openat(from, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Follows links from the folder of path to the folder that holds the final name, one hop at a
// time relative to descriptors, so that a link's ".." means what it means to the kernel.
bool FindFinalName(const std::string& path, SaveTarget& target) {
  Split at = SplitPath(path);
  target.folder = OpenFolder(AT_FDCWD, at.folder);
  target.folderPath = at.folder;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    if (!target.folder.IsOpen() || at.name.empty() || at.name == "." || at.name == "..") {
      return false;
    }
    struct stat info {};
    if (fstatat(target.folder.fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      target.name = at.name;
      return errno == ENOENT;
    }
    if (!S_ISLNK(info.st_mode)) {
      target.name = at.name;
      return true;
    }
    char link[PATH_MAX];
    const ssize_t length = readlinkat(target.folder.fd(), at.name.c_str(), link, sizeof link - 1);
    if (length <= 0) return false;
    const Split next = SplitPath(std::string(link, static_cast<std::size_t>(length)));
    const bool absolute = link[0] == '/';
    target.folderPath =
        absolute ? next.folder
                 : (next.folder == "." ? target.folderPath : target.folderPath + "/" + next.folder);
    if (next.folder != ".") target.folder = OpenFolder(target.folder.fd(), next.folder);
    at.name = next.name;
  }
  return false;
}

}  // namespace

bool SaveTarget::NameIsTheFile() const {
  struct stat named {};
  return folder.IsOpen() && fstatat(folder.fd(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         named.st_dev == info.st_dev && named.st_ino == info.st_ino;
}

std::optional<SaveTarget> OpenSaveTarget(const std::string& path) {
  SaveTarget target;
  // The kernel follows the links and applies its link protections, creating nothing.
  const UniqueFd probe(open(path.c_str(), O_PATH | O_CLOEXEC));
  if (!probe.IsOpen() && errno != ENOENT) return std::nullopt;
  if (probe.IsOpen()) {
    struct stat probed {};
    if (fstat(probe.fd(), &probed) != 0 || !S_ISREG(probed.st_mode)) return std::nullopt;
    // O_CREAT, as a shell's `>` has it, makes the kernel refuse someone else's file in a
    // sticky folder; the file exists, so nothing is created. Non-blocking, so that a FIFO
    // swapped in meanwhile cannot hang us.
    constexpr int kFlags = O_CREAT | O_NONBLOCK | O_CLOEXEC;
    target.file = UniqueFd(open(path.c_str(), O_RDWR | kFlags, 0600));
    target.readable = target.file.IsOpen();
    if (!target.file.IsOpen() && errno == EACCES) {
      target.file = UniqueFd(open(path.c_str(), O_WRONLY | kFlags, 0600));
    }
    if (!target.file.IsOpen() || fstat(target.file.fd(), &target.info) != 0 ||
        target.info.st_dev != probed.st_dev || target.info.st_ino != probed.st_ino) {
      return std::nullopt;
    }
  }
  // A new file's place is wherever its links lead; an existing file may still be rewritten
  // where its name cannot be found again.
  if (!FindFinalName(path, target) && !target.Exists()) return std::nullopt;
  if (target.folder.IsOpen()) target.folderPath = PathOfFd(target.folder.fd(), target.folderPath);
  return target;
}

}  // namespace tessary
