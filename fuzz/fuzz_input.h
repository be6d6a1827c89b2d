#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

namespace tessary {

// Takes values off the front of a fuzzer's input; past its end every value is zero.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}

  bool Empty() const { return rest_.empty(); }

  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t byte = rest_.front();
    rest_ = rest_.subspan(1);
    return byte;
  }

  std::int32_t Int() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | Byte();
    std::int32_t result;
    std::memcpy(&result, &value, sizeof result);
    return result;
  }

  // A coordinate: mostly near the canvas, sometimes anywhere in int.
  int Coordinate() {
    const std::uint8_t kind = Byte();
    if (kind < 200) return static_cast<int>(Byte()) * 3 - 100;
    return Int();
  }

  std::span<const std::uint8_t> Bytes(std::size_t count) {
    const std::size_t taken = std::min(count, rest_.size());
    const std::span<const std::uint8_t> bytes = rest_.first(taken);
    rest_ = rest_.subspan(taken);
    return bytes;
  }

  std::span<const std::uint8_t> All() { return Bytes(rest_.size()); }

 private:
  std::span<const std::uint8_t> rest_;
};

// One scratch file for the whole fuzzing run, rewritten for every input.
class ScratchFile {
 public:
  ScratchFile() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/tessary-fuzz-XXXXXX";
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) std::abort();
  }
  ~ScratchFile() {
    close(fd_);
    unlink(path_.c_str());
  }

  const std::string& path() const { return path_; }

  const std::string& Write(std::span<const std::uint8_t> bytes) {
    if (ftruncate(fd_, 0) != 0) std::abort();
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n =
          pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
      if (n <= 0) std::abort();
      done += static_cast<std::size_t>(n);
    }
    return path_;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace tessary
