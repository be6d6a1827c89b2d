#include "files/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <variant>

#include "safe_write/replace_file.h"

namespace tessary {
namespace {

using PictureBytes = std::array<std::uint8_t, kCellCount>;

// The bytes of the file the name leads to now, when it is of 768 bytes; otherwise what failed.
std::variant<PictureBytes, ReadResult> ReadPictureBytes(const std::string& path) {
  // Non-blocking, so that something swapped in for the file after its size test cannot hang us.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadResult::CannotRead;
  PictureBytes bytes{};
  std::size_t count = 0;
  struct stat info {};
  ReadResult result = ReadResult::Ok;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) result = ReadResult::CannotRead;
  // Tested on the file opened: another may have taken the name since the size was tested.
  else if (info.st_size != kCellCount)
    result = ReadResult::WrongSize;
  while (result == ReadResult::Ok && count < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + count, bytes.size() - count);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0)
      result = ReadResult::CannotRead;
    else
      count += static_cast<std::size_t>(got);
  }
  close(fd);
  if (result != ReadResult::Ok) return result;
  return bytes;
}

}  // namespace

long long FileSize(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

ReadResult ReadTsyFile(const std::string& path, PictureModel& model) {
  const std::variant<PictureBytes, ReadResult> read = ReadPictureBytes(path);
  if (const ReadResult* failed = std::get_if<ReadResult>(&read)) return *failed;
  const PictureBytes* bytes = &std::get<PictureBytes>(read);
  if (std::any_of(bytes->begin(), bytes->end(), [](std::uint8_t b) { return b >= kPaletteSize; })) {
    return ReadResult::NotTsyFile;
  }
  for (int i = 0; i < kCellCount; ++i) {
    model.Attributes()[i] = AttributeTable[(*bytes)[i]];
    model.CellMap[i] = (*bytes)[i];
  }
  return ReadResult::Ok;
}

ReadResult ReadAtrFile(const std::string& path, PictureModel& model) {
  const std::variant<PictureBytes, ReadResult> read = ReadPictureBytes(path);
  if (const ReadResult* failed = std::get_if<ReadResult>(&read)) return *failed;
  const PictureBytes* bytes = &std::get<PictureBytes>(read);
  for (int i = 0; i < kCellCount; ++i) {
    const std::uint8_t attribute = (*bytes)[i];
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
