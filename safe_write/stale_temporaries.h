#pragma once

#include <string>

namespace tessary {

// The hidden names the painter's own temporaries have while a save writes them, where the file
// system has no unnamed files: the prefix and six random letters and digits.
inline constexpr const char* kTemporaryPrefix = ".tessary-";

// A temporary is older than this only when a save that made it was killed.
inline constexpr long kStaleSeconds = 10 * 60;

// Removes from folder what killed saves left there: regular files of this user with a
// temporary's name, older than kStaleSeconds. Nothing else is touched.
void RemoveStaleTemporaries(int folder);

}  // namespace tessary
