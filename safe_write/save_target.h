#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "safe_write/unique_fd.h"

namespace tessary {

// The file a save writes, reached the way the kernel lets this user reach it: links are
// followed and an existing file is opened for writing only where a shell's `>` would be allowed
// (the kernel's protections of sticky folders included). The folder and name are the ones the
// kernel's own lookup reached, never a second walk of the path that could be led elsewhere.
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
  // The kernel's lookup of path, links and their protections included, now ends at fd's file.
  bool PathLeadsTo(int fd) const;
};

// Empty when the kernel refuses the path, or it names something other than a regular file.
std::optional<SaveTarget> OpenSaveTarget(const std::string& path);

}  // namespace tessary
