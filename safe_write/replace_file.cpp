#include "safe_write/replace_file.h"

#include <unistd.h>

#include <optional>

#include "safe_write/held_signals.h"
#include "safe_write/rename_into_place.h"
#include "safe_write/rewrite_in_place.h"
#include "safe_write/save_target.h"

namespace tessary {

WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const HeldSignals held;
  const std::optional<SaveTarget> target = OpenSaveTarget(path);
  if (!target) return {};
  if (!target->Exists()) return {CreateNewFile(*target, bytes), {}};

  // Renaming over a file with other names would cut the links; over someone else's file, only
  // root can hand the new one back to its owner.
  const struct stat& info = target->info;
  const bool renamable =
      info.st_nlink == 1 && (info.st_uid == geteuid() || geteuid() == 0) && target->NameIsTheFile();
  if (renamable) {
    switch (RenameOverFile(*target, bytes)) {
      case RenameOutcome::Written:
        return {true, {}};
      case RenameOutcome::Failed:
        return {};
      case RenameOutcome::NotHere:
        break;
    }
  }
  return RewriteInPlace(*target, bytes);
}

}  // namespace tessary
