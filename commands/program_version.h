#pragma once

namespace tessary {

// The version every shell and the package show.
inline constexpr const char* kProgramVersion = "0.9c";

}  // namespace tessary
