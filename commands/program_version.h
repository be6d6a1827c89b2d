#pragma once

namespace tessary {

// The name and version every shell and the package show; a window's title is the name, a
// space and the version.
inline constexpr const char* kProgramName = "Tessary painter";
inline constexpr const char* kProgramVersion = "0.9c";

}  // namespace tessary
