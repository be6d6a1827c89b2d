#pragma once

#include <string>

namespace tessary {

// name unchanged when it already ends in "." + extension in any letter case, else name with
// that suffix added. Names are UTF-8; characters, not bytes, are compared.
std::string EnsureExtension(const std::string& name, const std::string& extension);

}  // namespace tessary
