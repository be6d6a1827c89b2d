#pragma once

#include <cstdint>
#include <span>

#include "safe_write/replace_file.h"
#include "safe_write/save_target.h"

namespace tessary {

// The largest old file a rewrite in place takes a copy of; a picture is under 1 MB.
inline constexpr off_t kLargestRewrittenFile = 64 << 20;

// Rewrites the opened file itself, so that its every hard link, owner and attribute stay. The
// old bytes are first copied to a file that survives a crash, named after the file ("pic.tsy.
// old-XXXXXX", beside the file where its folder allows, otherwise in the user's state folder
// or /var/tmp); the copy is removed once the new bytes are on the disk, or once the old ones
// are put back and read back whole after a failure. The work runs in a child process, so that
// the painter being killed cannot stop it half-way; when the child is killed itself, the file
// read back tells what to report, and the copy is kept only while the file holds neither.
WriteResult RewriteInPlace(const SaveTarget& target, std::span<const std::uint8_t> bytes);

}  // namespace tessary
