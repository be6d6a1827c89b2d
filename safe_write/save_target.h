#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "safe_write/unique_fd.h"

namespace tessary {

// The file a save writes, reached by a walk of the path one part at a time that follows only
// the links this user or root made, so that no other user can lead the save elsewhere; an
// existing file is opened for writing only where a shell's `>` would be allowed (the kernel's
// protections of sticky folders included). The folder and name are the ones that walk reached.
struct SaveTarget {
  std::string path;        // as the user gave it
  UniqueFd file;           // the existing file, for reading where allowed and for writing
  struct stat info {};     // of the existing file
  UniqueFd folder;         // the folder that holds the name; closed where it cannot be known
  std::string folderPath;  // that folder's path, for messages
  std::string name;        // the name in that folder
  bool readable = false;   // the existing file was opened for reading too

  bool Exists() const { return file.IsOpen(); }
  // The name in the folder is the opened file, so it may be replaced by renaming.
  bool NameIsTheFile() const;
  // The same walk of path now ends at fd's file.
  bool PathLeadsTo(int fd) const;
};

// Empty when the walk or the kernel refuses the path, or it names something other than a
// regular file.
std::optional<SaveTarget> OpenSaveTarget(const std::string& path);

}  // namespace tessary
