#pragma once

#include <cstdint>
#include <span>

#include "safe_write/save_target.h"

namespace tessary {

// Writes a file that does not exist yet: the bytes are complete and flushed before the name
// appears, and a name that appears meanwhile is not replaced.
bool CreateNewFile(const SaveTarget& target, std::span<const std::uint8_t> bytes);

enum class RenameOutcome {
  Written,
  Failed,   // the new bytes could not be written; the file is as it was
  NotHere,  // no replacement with the file's owner, group, mode and attributes could be put
            // in its place; the file is as it was and may still be rewritten in place
};

// Replaces the file's name with a complete new file that has the old one's owner, group, mode,
// ACL and extended attributes, so that every reader sees the old file or the new one.
RenameOutcome RenameOverFile(const SaveTarget& target, std::span<const std::uint8_t> bytes);

}  // namespace tessary
