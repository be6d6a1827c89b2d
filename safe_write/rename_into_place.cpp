#include "safe_write/rename_into_place.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "safe_write/posix_io.h"
#include "safe_write/run_to_completion.h"
#include "safe_write/stale_temporaries.h"

namespace tessary {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr int kNameTries = 100;

// The new bytes before they take the file's name: unnamed where the file system allows, so
// that a kill leaves nothing behind, otherwise under a fixed-length hidden name that is
// removed unless it was placed, and that a later save removes once it is stale.
class Temporary {
 public:
  Temporary(int folder, mode_t mode) : folder_(folder) {
    fd_ = UniqueFd(OpenUnnamedFile(folder, O_WRONLY | O_CLOEXEC, mode));
    if (!fd_.IsOpen()) RemoveStaleTemporaries(folder);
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
    if (!WriteAllAt(fd_.fd(), bytes) || fsync(fd_.fd()) != 0) return false;
    return name_.empty() || HoldsOnceClosed(bytes);
  }

  // Gives the temporary the name, only if no file has it.
  bool PlaceAsNew(const std::string& name) {
    if (name_.empty()) return NameUnnamedFile(fd_.fd(), folder_, name.c_str());
    if (RenameIfFree(folder_, name_.c_str(), name.c_str())) return Placed();
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a second name, which fails where the name is taken.
    if (linkat(folder_, name_.c_str(), folder_, name.c_str(), 0) == 0) {
      unlinkat(folder_, name_.c_str(), 0);
      return Placed();
    }
    if (errno == EEXIST) return false;
    return ClaimAndPlace(name);
  }

  // Takes a placed temporary's name away again, while the name still holds it.
  void Withdraw(const std::string& name) {
    struct stat placed {};
    if (fstat(fd_.fd(), &placed) == 0 && NameHolds(folder_, name, placed)) {
      unlinkat(folder_, name.c_str(), 0);
    }
  }

  // Gives the temporary the name of the file it replaces, in one step.
  bool PlaceOver(const std::string& name) {
    if (!name_.empty()) {
      return renameat(folder_, name_.c_str(), folder_, name.c_str()) == 0 && Placed();
    }
    // An unnamed file cannot take a name that is in use: it is named for a moment, under a
    // name that says what it holds, in a child that nothing but a kill aimed at it stops
    // between the naming and the renaming.
    const std::string linked = NameBeside(name, "new");
    const int code = RunToCompletion([&] {
      if (!NameUnnamedFile(fd_.fd(), folder_, linked.c_str())) return 1;
      if (renameat(folder_, linked.c_str(), folder_, name.c_str()) == 0) return 0;
      unlinkat(folder_, linked.c_str(), 0);
      return 1;
    });
    if (code != kStepDidNotFinish) return code == 0;
    // The child was killed: where the new file is tells how far it came.
    struct stat made {};
    if (fstat(fd_.fd(), &made) == 0 && NameHolds(folder_, name, made)) return true;
    Withdraw(linked);
    return false;
  }

 private:
  // A file system without unnamed files may be one in user space that takes bytes past the
  // room it has and says they were written (fusefat on a nearly full disk): the bytes are
  // read back through the name once the file is closed, where such a file system keeps them.
  bool HoldsOnceClosed(std::span<const std::uint8_t> bytes) {
    struct stat written {};
    if (fstat(fd_.fd(), &written) != 0) return false;
    // A umask may leave the owner no right to read a new file: it has one for the reading.
    const mode_t mode = written.st_mode & 07777;
    const bool unreadable = (mode & S_IRUSR) == 0;
    if (unreadable && fchmod(fd_.fd(), mode | S_IRUSR) != 0) return false;
    fd_.Close();
    // Whatever now has the name is opened without waiting: a FIFO put there waits for no writer.
    fd_ = UniqueFd(
        openat(folder_, name_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd_.IsOpen()) return false;
    struct stat reopened {};
    if (fstat(fd_.fd(), &reopened) != 0 || !SameInode(reopened, written) ||
        !FileHoldsBytes(fd_.fd(), bytes)) {
      return false;
    }
    return !unreadable || fchmod(fd_.fd(), mode) == 0;
  }

  bool Placed() {
    name_.clear();
    return true;
  }

  // Where the file system has no links either, the name is claimed by creating it exclusively
  // and the temporary renamed over the claim, in a child, so that no kill of the painter
  // leaves the empty claim in the name's place.
  bool ClaimAndPlace(const std::string& name) {
    struct stat claim {};
    const int code = RunToCompletion([&] {
      const int fd = openat(folder_, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
      if (fd < 0) return 1;
      const bool known = fstat(fd, &claim) == 0;
      close(fd);
      if (known && renameat(folder_, name_.c_str(), folder_, name.c_str()) == 0) return 0;
      if (NameHolds(folder_, name, claim)) unlinkat(folder_, name.c_str(), 0);
      return 1;
    });
    if (code == 0) return Placed();
    if (code == kStepDidNotFinish) {
      struct stat made {};
      if (fstat(fd_.fd(), &made) == 0 && NameHolds(folder_, name, made)) return Placed();
      if (claim.st_ino != 0 && NameHolds(folder_, name, claim)) {
        unlinkat(folder_, name.c_str(), 0);
      }
    }
    return false;
  }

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
