#include "files/picture_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include "safe_write/replace_file.h"

namespace tessary {
namespace {

using PictureBytes = std::array<std::uint8_t, kCellCount>;

std::optional<PictureBytes> ReadPictureBytes(const std::string& path) {
  // Non-blocking, so that something swapped in for the file after its size test cannot hang us.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  PictureBytes bytes{};
  std::size_t count = 0;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  while (ok && count < bytes.size()) {
    const ssize_t got = read(fd, bytes.data() + count, bytes.size() - count);
    if (got < 0 && errno == EINTR) continue;
    ok = got > 0;
    if (ok) count += static_cast<std::size_t>(got);
  }
  close(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

}  // namespace

long long FileSize(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<long long>(info.st_size);
}

ReadResult ReadTsyFile(const std::string& path, PictureModel& model) {
  const std::optional<PictureBytes> bytes = ReadPictureBytes(path);
  if (!bytes) return ReadResult::CannotRead;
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
  const std::optional<PictureBytes> bytes = ReadPictureBytes(path);
  if (!bytes) return ReadResult::CannotRead;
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
