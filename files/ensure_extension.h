#pragma once

#include <string>

namespace tessary {

// True when name ends in "." + extension in any letter case. Names are UTF-8; characters, not
// bytes, are compared.
bool HasExtension(const std::string& name, const std::string& extension);

// name unchanged when it has the extension, else name with "." + extension added.
std::string EnsureExtension(const std::string& name, const std::string& extension);

}  // namespace tessary
