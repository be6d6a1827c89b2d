#include "files/rename_into_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "files/posix_io.h"
#include "files/run_to_completion.h"

namespace tessary {
namespace {

constexpr const char* kTemporaryPrefix = ".tessary-";
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr int kNameTries = 100;

// The new bytes before they take the file's name: unnamed where the file system allows, so
// that a kill leaves nothing behind, otherwise under a fixed-length hidden name that is
// removed unless it was placed.
class Temporary {
 public:
  Temporary(int folder, mode_t mode) : folder_(folder) {
    fd_ = UniqueFd(OpenUnnamedFile(folder, O_WRONLY | O_CLOEXEC, mode));
    for (int i = 0; !fd_.IsOpen() && i < kNameTries; ++i) {
      std::string name = UniqueName(kTemporaryPrefix);
      fd_ = UniqueFd(openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
      if (fd_.IsOpen()) {
        name_ = std::move(name);
      } else if (errno != EEXIST) {
        break;
      }
    }
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    fd_.Close();
    if (!name_.empty()) unlinkat(folder_, name_.c_str(), 0);
  }

  bool IsOpen() const { return fd_.IsOpen(); }
  int fd() const { return fd_.fd(); }

  bool WriteAndFlush(std::span<const std::uint8_t> bytes) {
    return WriteAllAt(fd_.fd(), bytes) && fsync(fd_.fd()) == 0;
  }

  // Gives the temporary the name, only if no file has it.
  bool PlaceAsNew(const std::string& name) {
    if (name_.empty()) return NameUnnamedFile(fd_.fd(), folder_, name.c_str());
#ifdef RENAME_NOREPLACE
    const bool renamed =
        renameat2(folder_, name_.c_str(), folder_, name.c_str(), RENAME_NOREPLACE) == 0;
    if (!renamed && errno != EINVAL && errno != ENOSYS) return false;
#else
    const bool renamed = false;  // a browser's file system: one program, no one else's names
#endif
    // File systems without the flag: the name was free a moment ago.
    if (!renamed && renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

  // Takes a placed temporary's name away again, while the name still holds it.
  void Withdraw(const std::string& name) {
    struct stat placed {
    }, named{};
    if (fstat(fd_.fd(), &placed) == 0 &&
        fstatat(folder_, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        placed.st_dev == named.st_dev && placed.st_ino == named.st_ino) {
      unlinkat(folder_, name.c_str(), 0);
    }
  }

  // Gives the temporary the name of the file it replaces, in one step.
  bool PlaceOver(const std::string& name) {
    if (!name_.empty()) {
      if (renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) return false;
      name_.clear();
      return true;
    }
    // An unnamed file cannot take a name that is in use: it is named for a moment, in a child
    // that a kill of the painter cannot stop between the naming and the renaming.
    const std::string linked = UniqueName(kTemporaryPrefix);
    return RunToCompletion([&] {
             if (!NameUnnamedFile(fd_.fd(), folder_, linked.c_str())) return 1;
             if (renameat(folder_, linked.c_str(), folder_, name.c_str()) == 0) return 0;
             unlinkat(folder_, linked.c_str(), 0);
             return 1;
           }) == 0;
  }

 private:
  int folder_;
  UniqueFd fd_;
  std::string name_;  // empty while unnamed, and once placed
};

// Gives the temporary what the old file had besides its bytes.
bool CarryMetadata(const SaveTarget& target, int temporary) {
  const std::vector<std::string> names = ExtendedAttributeNames(target.file.fd());
  for (const std::string& name : names) {
    if (!CopyExtendedAttribute(target.file.fd(), temporary, name)) return false;
  }
  // A folder's default ACL gives the new file one that the old file did not have.
  const bool oldHasAcl = std::find(names.begin(), names.end(), kAccessAcl) != names.end();
  if (!oldHasAcl && !RemoveExtendedAttribute(temporary, kAccessAcl)) return false;
  struct stat made {};
  if (fstat(temporary, &made) != 0) return false;
  const struct stat& old = target.info;
  if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
      fchown(temporary, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // After the owner: a change of owner clears the set-ID bits.
  if (fchmod(temporary, old.st_mode & 07777) != 0 && !CannotHold(errno)) return false;
  return true;
}

}  // namespace

bool CreateNewFile(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
  // The kernel applies the umask and the folder's default ACL.
  Temporary temporary(target.folder.fd(), 0666);
  if (!temporary.IsOpen() || !temporary.WriteAndFlush(bytes)) return false;
  if (!temporary.PlaceAsNew(target.name)) return false;
  // The new file stays only where the kernel's own lookup of the path now finds it, as a
  // shell's `>` would have put it.
  if (!target.PathLeadsTo(temporary.fd())) {
    temporary.Withdraw(target.name);
    return false;
  }
  fsync(target.folder.fd());
  return true;
}

RenameOutcome RenameOverFile(const SaveTarget& target, std::span<const std::uint8_t> bytes) {
  Temporary temporary(target.folder.fd(), 0600);
  if (!temporary.IsOpen()) return RenameOutcome::NotHere;
  if (!temporary.WriteAndFlush(bytes)) return RenameOutcome::Failed;
  if (!CarryMetadata(target, temporary.fd()) || fsync(temporary.fd()) != 0) {
    return RenameOutcome::NotHere;
  }
  // The name may have been given to another file since it was opened.
  if (!target.NameIsTheFile() || !temporary.PlaceOver(target.name)) {
    return RenameOutcome::NotHere;
  }
  fsync(target.folder.fd());
  return RenameOutcome::Written;
}

}  // namespace tessary
