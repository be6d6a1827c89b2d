#pragma once

#include <string>

namespace tessary {

// What the Open and Save commands remember for the run.
struct FileState {
  int OpenPatternIndex = 0;
  int SavePatternIndex = 0;
  // The Save dialog's default path, as the dialog last returned it.
  std::string LastSavePath;
};

// The working directory, ending with a path separator.
std::string WorkingDirectory();

// Start values: both patterns 0, the save path the working directory.
FileState MakeFileState();

}  // namespace tessary
