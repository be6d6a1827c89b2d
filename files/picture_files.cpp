#include "files/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "safe_write/replace_file.h"
#include "safe_write/unique_fd.h"

namespace tessary {
namespace {

using PictureBytes = std::array<std::uint8_t, kCellCount>;

// Reads the bytes of the file the name leads to now, which is to be of 768 bytes.
ReadResult ReadPictureBytes(const std::string& path, PictureBytes& bytes) {
  // Non-blocking, so that something swapped in for the file after its size test cannot hang us.
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!fd.IsOpen() || fstat(fd.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return ReadResult::CannotRead;
  }
  // Tested on the file opened: another may have taken the name since the size was tested.
  if (info.st_size != kCellCount) return ReadResult::WrongSize;
  for (std::size_t count = 0; count < bytes.size();) {
    const ssize_t got = read(fd.fd(), bytes.data() + count, bytes.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return ReadResult::CannotRead;
    count += static_cast<std::size_t>(got);
  }
  return ReadResult::Ok;
}

}  // namespace

long long FileSize(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

ReadResult ReadTsyFile(const std::string& path, PictureModel& model) {
  PictureBytes bytes{};
  if (const ReadResult read = ReadPictureBytes(path, bytes); read != ReadResult::Ok) return read;
  if (std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b >= kPaletteSize; })) {
    return ReadResult::NotTsyFile;
  }
  for (int i = 0; i < kCellCount; ++i) {
    model.Attributes()[i] = AttributeTable[bytes[i]];
    model.CellMap[i] = bytes[i];
  }
  return ReadResult::Ok;
}

ReadResult ReadAtrFile(const std::string& path, PictureModel& model) {
  PictureBytes bytes{};
  if (const ReadResult read = ReadPictureBytes(path, bytes); read != ReadResult::Ok) return read;
  for (int i = 0; i < kCellCount; ++i) {
    const std::uint8_t attribute = bytes[i];
    model.Attributes()[i] = attribute;
    const auto entry = std::find(AttributeTable.begin(), AttributeTable.end(), attribute);
    if (entry != AttributeTable.end()) {
      model.CellMap[i] = static_cast<PaletteIndex>(entry - AttributeTable.begin());
    }
  }
  return ReadResult::Ok;
}

WriteResult WriteTsyFile(const std::string& path, const PictureModel& model) {
  return ReplaceFile(path, model.Cells());
}

WriteResult WriteAtrFile(const std::string& path, const PictureModel& model) {
  return ReplaceFile(path, model.Attributes());
}

WriteResult WriteScrFile(const std::string& path, const PictureModel& model) {
  return ReplaceFile(path, model.ScreenFile());
}

}  // namespace tessary
