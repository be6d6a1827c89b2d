#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessary {

// Writes bytes as the whole content of path without ever leaving a partly written file: the
// bytes go to a temporary file in the target's folder, which is flushed and renamed over the
// target. A target with other hard links or another owner, or one beside which no temporary
// can be made or renamed, is rewritten in place instead, its old bytes restored on failure.
// A symbolic link is written through and stays; a replaced file keeps its permission bits.
// A target that is not a regular file, or that may not be written, is left alone.
// Returns false on any failure, with the old file as it was.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tessary
