#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tessary {

struct WriteResult {
  bool written = false;
  // Where the old bytes are kept when a rewrite failed and could not put them back.
  std::string keptCopy;
};

// Writes bytes as the whole content of path so that, under every name of the file, a failure
// or a kill at any moment leaves the old content or the new one, whole, and nothing else.
// Links are followed and files written only where the kernel would let a shell's `>` do it.
// A replaced file keeps its owner, group, mode, ACL, extended attributes and hard links.
// SIGTERM, SIGHUP and SIGINT are held until the save is done.
WriteResult ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace tessary
