// ReplaceFile over any old file: missing or present, any size, mode, second name or link in
// front, with any new bytes. Afterwards every name holds the new bytes, or, where the save was
// refused, the old ones, and nothing else is in the folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "safe_write/replace_file.h"
#include "fuzz_input.h"
#include "temp_dir.h"

using namespace tessary;

namespace {

enum class Front { None, HardLink, RelativeLink, AbsoluteLink };

void Fail(const char* what) {
  std::fprintf(stderr, "replace fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once and kept for the run; the folders inside it are emptied for each input instead.
  static const TempDir scratch;
  // A static initialiser, so the variable is set on the first input only, after scratch exists.
  static const bool stateSet = setenv("XDG_STATE_HOME", (scratch / "state").c_str(), 1) == 0;
  (void)stateSet;
  FuzzInput input(data, size);
  const bool exists = input.Byte() % 4 != 0;
  const auto front = static_cast<Front>(input.Byte() % 4);
  const mode_t mode = std::array<mode_t, 4>{0600, 0644, 0666, 0400}[input.Byte() % 4];
  // A multiple of 3 from 0 to 196605, so the old file may be empty, shorter or longer than the new
  // bytes.
  const std::size_t oldSize = (std::size_t{input.Byte()} << 8 | input.Byte()) * 3;
  const std::vector<std::uint8_t> old(oldSize, input.Byte());
  const std::span<const std::uint8_t> bytes = input.All();

  const std::filesystem::path folder = scratch / "folder";
  // Leftovers of the previous input would upset the entry count at the end.
  std::filesystem::remove_all(folder);
  std::filesystem::remove_all(scratch / "state");
  std::filesystem::create_directory(folder);
  const std::string file = folder / "pic.tsy";
  std::string path = file;
  std::vector<std::string> names{file};
  if (exists) {
    WriteBytes(file, old);
    // Only after the write, since mode 0400 could refuse it; chmod also ignores the umask.
    chmod(file.c_str(), mode);
  }
  // A hard link needs a file to point at, so without one this case runs as None.
  if (front == Front::HardLink && exists) {
    names.push_back(folder / "other");
    std::filesystem::create_hard_link(file, names.back());
  }
  // The link is made even when pic.tsy is missing, which tests saving through a dangling link.
  if (front == Front::RelativeLink || front == Front::AbsoluteLink) {
    path = folder / "link.tsy";
    std::filesystem::create_symlink(front == Front::RelativeLink ? "pic.tsy" : file, path);
  }

  const WriteResult result = ReplaceFile(path, bytes);
  if (!result.keptCopy.empty()) Fail("a copy was kept where nothing failed");
  for (const std::string& name : names) {
    if (result.written && ReadBytes(name) != std::vector(bytes.begin(), bytes.end())) {
      Fail("a name does not hold the new bytes");
    }
    // With no old file, a refused save has no contents to compare; the entry count covers that
    // case.
    if (!result.written && exists && ReadBytes(name) != old) Fail("a refused save changed it");
  }
  if (exists && result.written) {
    struct stat info {};
    stat(file.c_str(), &info);
    if ((info.st_mode & 07777) != mode) Fail("the mode changed");
    // Writing a new file over one name would leave the other on the old inode; the count must stay
    // 2 with a hard link, 1 without.
    if (info.st_nlink != names.size()) Fail("a hard link was cut");
  }
  if (path != file && !std::filesystem::is_symlink(path)) Fail("the link was replaced");
  // A missing file and a refused save leave one name fewer: with a symbolic link that is 1 + 1 - 1
  // = 1, the link alone.
  const std::size_t expected =
      names.size() + (path != file ? 1 : 0) - (result.written || exists ? 0 : 1);
  if (static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                             std::filesystem::directory_iterator())) != expected) {
    Fail("something else was left in the folder");
  }
  return 0;
}
