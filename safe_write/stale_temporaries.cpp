#include "safe_write/stale_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

#include "safe_write/posix_io.h"

namespace tessary {
namespace {

bool IsTemporaryName(const char* name) {
  const std::size_t prefix = std::strlen(kTemporaryPrefix);
  if (std::strncmp(name, kTemporaryPrefix, prefix) != 0 ||
      std::strlen(name) != prefix + kUniqueLetters) {
    return false;
  }
  for (const char* c = name + prefix; *c != '\0'; ++c) {
    const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
    if (!letter && !(*c >= '0' && *c <= '9')) return false;
  }
  return true;
}

}  // namespace

void RemoveStaleTemporaries(int folder) {
  DIR* entries = fdopendir(openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!entries) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(entries)) {
    struct stat info {};
    if (IsTemporaryName(entry->d_name) &&
        fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == geteuid() && now - info.st_mtime > kStaleSeconds) {
      unlinkat(folder, entry->d_name, 0);
    }
  }
  closedir(entries);
}

}  // namespace tessary
