#include "safe_write/save_target.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>

#include "safe_write/posix_io.h"

namespace tessary {
namespace {

constexpr int kMaxLinkHops = 40;

// A link on the way is followed only where this user or root made it. The kernel follows any
// other: one that another user put in a folder they may write (a shared folder, their own)
// would lead the save onto a file of this user's that the other may not write themselves. The
// kernel guards against that only in sticky folders, and only where it is set to.
bool MayFollow(const struct stat& link) {
  return link.st_uid == geteuid() || link.st_uid == 0;
}

// The parts of a path, without the empty ones and ".".
std::deque<std::string> PartsOf(const std::string& path) {
  std::deque<std::string> parts;
  std::size_t from = 0;
  while (from <= path.size()) {
    const std::size_t slash = std::min(path.find('/', from), path.size());
    std::string part = path.substr(from, slash - from);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    from = slash + 1;
  }
  return parts;
}

struct Split {
  std::string folder;  // "." where the path has no "/"
  std::string name;    // the part after the last "/"
};

Split SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A last part that names a folder, not a file in it.
bool NamesAFolder(const std::string& name) {
  return name.empty() || name == "." || name == "..";
}

UniqueFd WalkStart(const std::string& path) {
  return UniqueFd(open(path.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Where a walk of a path ends: its last part's folder and name, and what the name holds now
// (closed where it holds nothing yet).
struct Walked {
  UniqueFd folder;
  std::string name;
  UniqueFd held;
};

// Walks a path one part at a time as the kernel would, each part opened without following it,
// and a link followed only where MayFollow. A path that ends in a folder ends nowhere.
std::optional<Walked> Walk(const std::string& path) {
  if (NamesAFolder(SplitPath(path).name)) return std::nullopt;
  std::deque<std::string> parts = PartsOf(path);
  UniqueFd folder = WalkStart(path);
  for (int hops = 0; folder.IsOpen() && !parts.empty();) {
    const std::string part = std::move(parts.front());
    parts.pop_front();
    UniqueFd reached(openat(folder.fd(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!reached.IsOpen()) {
      if (parts.empty() && errno == ENOENT) return Walked{std::move(folder), part, {}};
      return std::nullopt;
    }
    if (fstat(reached.fd(), &info) != 0) return std::nullopt;
    if (S_ISLNK(info.st_mode)) {
      char text[PATH_MAX];
      const ssize_t length = readlinkat(reached.fd(), "", text, sizeof text - 1);
      if (!MayFollow(info) || ++hops > kMaxLinkHops || length <= 0) return std::nullopt;
      const std::string to(text, static_cast<std::size_t>(length));
      // A link the path ends at leads to a name, not to a folder.
      if (parts.empty() && NamesAFolder(SplitPath(to).name)) return std::nullopt;
      const std::deque<std::string> linked = PartsOf(to);
      parts.insert(parts.begin(), linked.begin(), linked.end());
      if (to.front() == '/') folder = WalkStart(to);
      continue;
    }
    if (parts.empty()) return Walked{std::move(folder), part, std::move(reached)};
    if (!S_ISDIR(info.st_mode)) return std::nullopt;
    folder = std::move(reached);
  }
  return std::nullopt;
}

// The folder a walk ended in, opened again for reading, so that it can be flushed; only for
// its path where the user may not list it.
UniqueFd ReadableFolder(UniqueFd walked) {
  UniqueFd readable(openat(walked.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return readable.IsOpen() ? std::move(readable) : std::move(walked);
}

// Opens the found file for writing, and for reading where allowed. O_CREAT, as a shell's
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

}  // namespace

bool SaveTarget::NameIsTheFile() const {
  return folder.IsOpen() && NameHolds(folder.fd(), name, info);
}

bool SaveTarget::PathLeadsTo(int fd) const {
  const std::optional<Walked> walked = Walk(path);
  return walked && walked->held.IsOpen() && SameFile(walked->held.fd(), fd);
}

std::optional<SaveTarget> OpenSaveTarget(const std::string& path) {
  std::optional<Walked> walked = Walk(path);
  if (!walked) return std::nullopt;
  SaveTarget target;
  target.path = path;
  target.folder = ReadableFolder(std::move(walked->folder));
  target.name = walked->name;
  target.folderPath = PathOfFd(target.folder.fd(), SplitPath(path).folder);
  if (!walked->held.IsOpen()) return target;  // a new name
  const int probe = walked->held.fd();
  struct stat probed {};
  if (fstat(probe, &probed) != 0 || !S_ISREG(probed.st_mode) || !OpenForWriting(target)) {
    return std::nullopt;
  }
  // Opening for writing may copy a file up from a lower layer, under a new number: the
  // probe, asked again, tells whether it is still the same file.
  if (fstat(probe, &probed) != 0 || !SameInode(probed, target.info)) {
    // The name went meanwhile and O_CREAT made an empty file in its place: it goes again.
    if (target.NameIsTheFile() && target.info.st_size == 0 && target.info.st_nlink == 1 &&
        target.info.st_uid == geteuid()) {
      unlinkat(target.folder.fd(), target.name.c_str(), 0);
    }
    return std::nullopt;
  }
  return target;
}

}  // namespace tessary
