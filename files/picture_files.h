#pragma once

#include <string>

#include "picture/picture_model.h"
#include "safe_write/replace_file.h"

namespace tessary {

enum class ReadResult {
  Ok,
  CannotRead,  // not opened, or fewer than 768 bytes read
  WrongSize,   // the file opened is not of 768 bytes
  NotTsyFile,  // a byte names no palette entry
};

// Size in bytes of a regular file; negative for a missing file, a directory or anything else
// that is not a regular file (so that a FIFO is never opened).
long long FileSize(const std::string& path);

// Both read the whole file before touching the model: on any failure the model is unchanged.
ReadResult ReadTsyFile(const std::string& path, PictureModel& model);
// Bytes are taken as they are; a byte no palette entry holds leaves its cell's index alone.
ReadResult ReadAtrFile(const std::string& path, PictureModel& model);

WriteResult WriteTsyFile(const std::string& path, const PictureModel& model);
WriteResult WriteAtrFile(const std::string& path, const PictureModel& model);
WriteResult WriteScrFile(const std::string& path, const PictureModel& model);

}  // namespace tessary
