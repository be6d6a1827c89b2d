#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessary {

// Loops over short writes and EINTR; false on any other failure. Safe in the save's child.
bool WriteAllAt(int fd, std::span<const std::uint8_t> bytes, off_t offset = 0);
// Copies the first size bytes of one file into another from offset 0, through a buffer on the
// stack, so that memory does not grow with the size. Safe in the save's child.
bool CopyFileBytes(int from, int to, off_t size);
// Whether both files hold the same first size bytes. Safe in the save's child.
bool SameFileBytes(int a, int b, off_t size);
// Whether the file holds exactly these bytes.
bool FileHoldsBytes(int fd, std::span<const std::uint8_t> bytes);
// Whether the file system writes even an overwrite into new blocks (copy on write), so that
// rewriting a file needs room for the whole new content. Safe in the save's child.
bool OverwritesByCopying(int fd);
// "/proc/self/fd/N" for a descriptor, written into a buffer of its own. Safe in the save's child
// (no allocation).
struct FdPath {
  explicit FdPath(int fd);
  char text[32];
};
// An unnamed file in folder, opened with flags and mode, where the file system has them and
// the file can be given a name later; -1 otherwise. A kill before NameUnnamedFile leaves
// nothing behind. Safe in the save's child.
int OpenUnnamedFile(int folder, int flags, mode_t mode);
// Gives a file from OpenUnnamedFile a name in folder; fails where the name is taken. Safe
// between fork and _exit.
bool NameUnnamedFile(int fd, int folder, const char* name);
// The file system holds no such bits or attributes (ENOSYS, EPERM, EOPNOTSUPP): not a reason
// to give a save up.
bool CannotHold(int error);
// How many random letters and digits UniqueName puts after its prefix.
inline constexpr std::size_t kUniqueLetters = 6;
// prefix followed by kUniqueLetters random letters and digits, for a name that no other file
// has.
std::string UniqueName(const std::string& prefix);
// A name for what a save may leave beside a file, that says whose it is and what it holds:
// "pic.tsy.old-" and six random letters and digits, the file's name shortened to fit.
std::string NameBeside(const std::string& name, const std::string& what);
// Renames from to to within folder only where no file has that name yet; fails with EINVAL or
// ENOSYS where the file system cannot promise it (FAT).
bool RenameIfFree(int folder, const char* from, const char* to);
// Claims room for size bytes without changing the file's length, so that a full disk shows
// before anything is written; true where the file system cannot claim room ahead. Safe in the
// save's child.
bool ReserveRoom(int fd, off_t size);

// The file's extended attributes (ACLs among them), by name; none where the file system, or a
// browser's, holds none.
std::vector<std::string> ExtendedAttributeNames(int fd);
bool CopyExtendedAttribute(int from, int to, const std::string& name);
// False only when an attribute that is there could not be removed.
bool RemoveExtendedAttribute(int fd, const std::string& name);

// Whether two descriptors are open on the same file.
bool SameFile(int a, int b);
// Whether both describe the same file.
bool SameInode(const struct stat& a, const struct stat& b);
// Whether name in folder is that very file, not a link to it.
bool NameHolds(int folder, const std::string& name, const struct stat& file);

// The path a descriptor was opened with as the kernel knows it, or fallback when it cannot say.
std::string PathOfFd(int fd, const std::string& fallback);

}  // namespace tessary
