#include "files/file_state.h"

#include <filesystem>
#include <system_error>

namespace tessary {

std::string WorkingDirectory() {
  std::error_code error;
  std::string directory = std::filesystem::current_path(error).string();
  if (directory.empty() || directory.back() != '/') directory += '/';
  return directory;
}

FileState MakeFileState() {
  return {0, 0, WorkingDirectory()};
}

}  // namespace tessary
