#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "files/unique_fd.h"

namespace tessary {

// The file a save writes, reached the way the kernel lets this user reach it: links are
// followed and an existing file is opened for writing only where a shell's `>` would be allowed
// (the kernel's protections of sticky folders included).
struct SaveTarget {
  UniqueFd file;  // the existing file, for reading where allowed and for writing; closed if new
  struct stat info {};     // of the existing file
  UniqueFd folder;         // the folder the name is in once every link is followed; may be closed
  std::string folderPath;  // that folder's path, for messages
  std::string name;        // the name in that folder
  bool readable = false;   // the existing file was opened for reading too

  bool Exists() const { return file.IsOpen(); }
  // The name in the folder is the opened file, so it may be replaced by renaming.
  bool NameIsTheFile() const;
};

// Empty when the kernel refuses the path, or it names something other than a regular file.
std::optional<SaveTarget> OpenSaveTarget(const std::string& path);

}  // namespace tessary
