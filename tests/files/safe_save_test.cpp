// Saving never destroys the file it replaces and reports every failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <chrono>

#include <csignal>

#include "file_test_support.h"
#include "files/picture_files.h"
#include "safe_write/stale_temporaries.h"
#include "safe_write/unique_fd.h"

namespace tessary {
namespace {

using Messages = std::vector<FakeToolkit::Message>;

// Indexed by the pattern number, which is also the parameter of the suite below.
constexpr std::array<const char*, 6> kExtensions = {"tsy", "atr", "scr", "bmp", "png", "tap"};

// Expects the path with its extension, since the message names the file that was to be written.
Messages CannotWrite(const std::string& path) {
  return {{"File error", "cannot write\r\n" + path}};
}

// Lists hidden names too, so a temporary left behind is seen. Sorted because a directory is read
// in no fixed order.
std::vector<std::string> FolderEntries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::ranges::sort(names);
  return names;
}

// Files may grow no larger than limit bytes while it lives; writes past it fail.
class FileSizeLimit {
 public:
  // The limit holds for the whole process, so a test keeps this object in a block around the save
  // alone. SIGXFSZ is ignored before the limit drops, because by default it ends the process;
  // ignored, the write fails with an error instead.
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    // Only the soft limit is lowered, so an ordinary user can raise it again.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() {
    // Lifted before the signal handler returns, so no write can meet the small limit with the
    // default action in force.
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

struct Ownership {
  uid_t owner;
  mode_t mode;
  nlink_t links;
  bool operator==(const Ownership&) const = default;
};

Ownership OwnershipOf(const std::string& path) {
  struct stat info {};
  stat(path.c_str(), &info);
  // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
  // bits.
  return {info.st_uid, info.st_mode & 07777, info.st_nlink};
}

class SafeSaveTest : public FileCommandsFixture, public testing::WithParamInterface<int> {
 protected:
  // Includes the extension of the tested pattern, so Save keeps the name as it stands.
  std::string Target(const std::string& stem) const {
    return dir / (stem + "." + kExtensions[GetParam()]);
  }

  // What saving the picture writes, made in a folder of its own.
  std::vector<std::uint8_t> SavedBytes() {
    // A folder apart from dir, so the reference file is not counted when a test lists dir for
    // leftovers.
    const TempDir elsewhere;
    const std::string path = elsewhere / (std::string("ref.") + kExtensions[GetParam()]);
    EXPECT_TRUE(Save(path, GetParam()).empty());
    return ReadBytes(path);
  }
};

TEST_P(SafeSaveTest, EveryNameOfAHardLinkedFileSeesTheNewPicture) {
  PaintSample();
  const std::vector<std::uint8_t> expected = SavedBytes();
  const std::string path = Target("linked");
  const std::string other = dir / "other-name";
  // Old bytes left behind the new, shorter content would make the comparison fail.
  WriteBytes(path, std::vector<std::uint8_t>(700000, 0xAB));  // longer than any save
  // Renaming a temporary over one name would leave the other with the old bytes. Both must change
  // and still be two links to one file, so the save has to write into the file itself.
  std::filesystem::create_hard_link(path, other);
  EXPECT_TRUE(Save(path, GetParam()).empty());
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(ReadBytes(other), expected);
  EXPECT_EQ(OwnershipOf(path).links, 2u);
}

TEST_P(SafeSaveTest, AFailedRewriteInPlaceRestoresTheOldBytes) {
  PaintSample();
  const std::string path = Target("linked");
  const std::string other = dir / "other-name";
  const std::vector<std::uint8_t> old(500, 0xAB);
  WriteBytes(path, old);
  std::filesystem::create_hard_link(path, other);
  {
    // The limit is below the 500 old bytes as well, so a save that emptied the file first could
    // not write them all back under it. The block ends before the file is read again.
    const FileSizeLimit limit(300);
    EXPECT_EQ(Save(path, GetParam()), CannotWrite(path));
  }
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(ReadBytes(other), old);
  EXPECT_EQ(FolderEntries(dir).size(), 2u) << "no temporary file is left";
}

TEST_P(SafeSaveTest, AWritableFileIsSavedWhereNoTemporaryMayBeRenamedOverIt) {
  if (geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
  PaintSample();
  const std::vector<std::uint8_t> expected = SavedBytes();
  constexpr uid_t kRoot = 0, kNobody = 65534;
  struct Case {
    const char* what;
    mode_t folderMode;
    uid_t fileOwner;
    mode_t fileMode;
  };
  // In the first case the user owns the file but cannot create anything beside it. In the second a
  // temporary can be created, but the sticky bit forbids renaming it over a file of another owner.
  // Both times the file itself is writable.
  for (const Case& c : {Case{"a folder the user may not write", 0755, kNobody, 0644},
                        Case{"someone else's file in a sticky folder", 01777, kRoot, 0666}}) {
    SCOPED_TRACE(c.what);
    const std::string path = Target("shared");
    WriteBytes(path, {1, 2, 3});
    ASSERT_EQ(chown(path.c_str(), c.fileOwner, c.fileOwner), 0);
    chmod(path.c_str(), c.fileMode);
    chmod(dir.path().c_str(), c.folderMode);
    // Run in a child process, so the parent stays root for the clean-up and the next case. What
    // the child writes remains on disk for the checks below.
    const auto savedAsUser = [&] { return BecomeUnprivileged() && Save(path, GetParam()).empty(); };
    EXPECT_EXIT(std::exit(savedAsUser() ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(path), expected);
    // The same owner and mode as before. A file newly made by the child would belong to the
    // unprivileged user, which the second case would show.
    EXPECT_EQ(OwnershipOf(path), (Ownership{c.fileOwner, c.fileMode, 1}));
    EXPECT_EQ(FolderEntries(dir).size(), 1u) << "no temporary file is left";
    // The next case gives the same name another owner and mode.
    std::filesystem::remove(path);
  }
}

TEST_P(SafeSaveTest, TheLongestNameTheFolderAcceptsIsSaved) {
  // Most Linux file systems allow 255 bytes in a name. Four go to the dot and the three-letter
  // extension, which leaves 251, so a temporary named by adding to the target's name would not
  // fit.
  const std::string path = Target(std::string(255 - 4, 'n'));
  WriteBytes(path, {1, 2, 3});
  EXPECT_TRUE(Save(path, GetParam()).empty());
  EXPECT_GT(ReadBytes(path).size(), 3u);
  EXPECT_TRUE(Save(Target(std::string(255 - 4, 'm')), GetParam()).empty()) << "a new file";
}

TEST_P(SafeSaveTest, AFullDiskIsReportedAndTheOldFileStays) {
  PaintSample();
  const std::string path = Target("pic");
  const std::vector<std::uint8_t> old(500, 0xAB);
  WriteBytes(path, old);
  {
    // Stands in for a full disk: writing fails once the file reaches 300 bytes, after part of the
    // picture may have been written.
    const FileSizeLimit limit(300);
    EXPECT_EQ(Save(path, GetParam()), CannotWrite(path));
  }
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(FolderEntries(dir),
            std::vector<std::string>{std::filesystem::path(path).filename().string()})
      << "no temporary file is left";
}

TEST_P(SafeSaveTest, ATargetThatIsNoRegularFileIsRefusedAndLeftAlone) {
  const std::string folder = Target("folder");
  std::filesystem::create_directory(folder);
  EXPECT_EQ(Save(folder, GetParam()), CannotWrite(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  // Opening a FIFO for writing can wait for a reader, and there is none here, so the save has to
  // refuse it without waiting.
  const std::string fifo = Target("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(Save(fifo, GetParam()), CannotWrite(fifo));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_P(SafeSaveTest, AReplacedFileKeepsItsPermissions) {
  const std::string path = Target("kept");
  WriteBytes(path, {1, 2, 3});
  // Not the 0644 a new file gets under the common umask, so the mode must come from the old file.
  chmod(path.c_str(), 0640);
  EXPECT_TRUE(Save(path, GetParam()).empty());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_GT(info.st_size, 3);
}

TEST_P(SafeSaveTest, ALinkIsWrittenThroughAndStays) {
  const std::string real = dir / "real-target";
  WriteBytes(real, {1, 2, 3});
  const std::string link = Target("link");
  // The target is relative and so counts from the link's folder, not from the working directory of
  // the process.
  std::filesystem::create_symlink("real-target", link);
  EXPECT_TRUE(Save(link, GetParam()).empty());
  // A rename onto the link's own name would have put a regular file in its place.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_GT(ReadBytes(real).size(), 3u);
}

TEST_P(SafeSaveTest, AFileTheUserMayNotWriteIsRefused) {
  const std::string path = Target("readonly");
  WriteBytes(path, {1, 2, 3});
  chmod(path.c_str(), 0444);
  // The folder itself is writable: only the file's own permission stands in the way.
  chmod(dir.path().c_str(), 0777);
  // The user could rename a new file over this one, so the refusal has to come from a check of the
  // file's own mode.
  const auto refusedAsUser = [&] {
    return BecomeUnprivileged() && Save(path, GetParam()) == CannotWrite(path);
  };
  EXPECT_EXIT(std::exit(refusedAsUser() ? 0 : 1), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(path), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_P(SafeSaveTest, ANewFileGetsTheUsualPermissions) {
  // The umask belongs to the process, so it is fixed for the save and then put back. 0666 without
  // 022 gives 0644.
  const mode_t mask = umask(022);
  EXPECT_TRUE(Save(dir / "fresh", GetParam()).empty());
  umask(mask);
  struct stat info {};
  ASSERT_EQ(stat(Target("fresh").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_P(SafeSaveTest, AReplacedFileKeepsItsGroupAclAndExtendedAttributes) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another group needs root";
  constexpr gid_t kUsers = 100;
  const std::string path = Target("grp");
  WriteBytes(path, {1, 2, 3});
  ASSERT_EQ(chown(path.c_str(), 0, kUsers), 0);
  ASSERT_EQ(RunTool("setfacl -m u:nobody:rw " + path).exitCode, 0);
  ASSERT_EQ(setxattr(path.c_str(), "user.note", "kept", 4, 0), 0);
  // With an ACL present the group bits of the mode are the ACL's mask. The chmod therefore comes
  // after setfacl and before the ACL is read for comparison.
  chmod(path.c_str(), 0664);
  const std::string aclBefore = RunTool("getfacl -c " + path).text;

  EXPECT_TRUE(Save(path, GetParam()).empty());
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_GT(info.st_size, 3);
  EXPECT_EQ(info.st_gid, kUsers);
  EXPECT_EQ(info.st_mode & 07777, 0664u);
  // Zeroed and longer than the value, so the four bytes read are followed by the terminator that
  // the string comparison needs.
  char note[8] = {};
  EXPECT_EQ(getxattr(path.c_str(), "user.note", note, sizeof note), 4);
  EXPECT_STREQ(note, "kept");
  EXPECT_EQ(RunTool("getfacl -c " + path).text, aclBefore);
}

TEST_P(SafeSaveTest, ANewFileIsSavedWhereOnlyItsTemporaryWouldPassThePathLimit) {
  // Folders nested to 4082 bytes: "a.tsy" fits within PATH_MAX, ".tessary-XXXXXX" does not.
  std::string folder = dir.path().string();
  while (folder.size() < 4082) {
    // Each step adds a slash and up to 200 letters, and the last is cut to end at 4082: from 4000
    // it adds 1 + 81. Then "/a.tsy" makes 4088 bytes, while "/.tessary-XXXXXX" would make 4098,
    // past the 4096 of PATH_MAX.
    folder += "/" + std::string(std::min<std::size_t>(200, 4082 - folder.size() - 1), 'd');
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0) << folder.size();
  }
  ASSERT_EQ(folder.size(), 4082u);
  const std::string path = folder + "/a." + kExtensions[GetParam()];
  ASSERT_LT(path.size(), static_cast<std::size_t>(PATH_MAX));
  EXPECT_TRUE(Save(folder + "/a", GetParam()).empty());
  EXPECT_EQ(FileSize(path), static_cast<long long>(SavedBytes().size()));
}

TEST_P(SafeSaveTest, AHugeLinkedTargetIsRefusedAtOnceAndLeftAlone) {
  const std::string path = Target("huge");
  const std::string other = dir / "other-name";
  WriteBytes(path, {1, 2, 3});
  constexpr off_t kTerabyte = off_t{1} << 40;
  // Extends the file without writing data, so on a file system with sparse files the terabyte
  // takes up almost no space.
  ASSERT_EQ(truncate(path.c_str(), kTerabyte), 0);
  // The second link rules out a plain rename, and keeping the old bytes for a rewrite in place
  // would mean copying a terabyte. The time limit below shows that this is not tried.
  std::filesystem::create_hard_link(path, other);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Save(path, GetParam()), CannotWrite(path));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(FileSize(other), kTerabyte);
  std::ifstream in(other, std::ios::binary);
  std::array<char, 3> head{};
  // Reads only the three bytes written at first, as loading the whole file would not fit in
  // memory.
  in.read(head.data(), head.size());
  EXPECT_EQ(head, (std::array<char, 3>{1, 2, 3}));
}

// What killed saves left where temporaries need names: only this user's own stale regular
// files with a temporary's name go.
TEST(StaleTemporariesTest, OnlyTheUsersOwnStaleTemporariesAreRemoved) {
  const TempDir dir;
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  struct Entry {
    const char* name;
    bool aged;
    uid_t owner;
    bool removed;
  };
  constexpr uid_t kNobody = 65534;
  // Only root can give a file away. For other users the "Theirs" entry stays their own and is
  // expected to go.
  const bool root = geteuid() == 0;
  // A temporary's name is ".tessary-" and exactly six characters. The kept entries each miss one
  // condition: age, owner, length of the ending, or the beginning of the name.
  const std::vector<Entry> entries = {
      {".tessary-Aged12", true, geteuid(), true},
      {".tessary-Fresh1", false, geteuid(), false},
      {".tessary-Theirs", true, root ? kNobody : geteuid(), !root},
      {".tessary-short", true, geteuid(), false},
      {".tessary-Long123", true, geteuid(), false},
      {"tessary-Aged12", true, geteuid(), false},
      {"pic.tsy.old-Aged12", true, geteuid(), false},
  };
  for (const Entry& entry : entries) {
    const std::string path = dir / entry.name;
    WriteBytes(path, {1});
    if (entry.aged) std::filesystem::last_write_time(path, hourAgo);
    // Done after the time is set, which it does not disturb: chown leaves the modification time
    // alone.
    ASSERT_EQ(chown(path.c_str(), entry.owner, entry.owner), 0);
  }
  const std::string link = dir / ".tessary-Link12";
  std::filesystem::create_symlink(dir / ".tessary-Fresh1", link);
  // Its name and age both fit, so only its being a folder keeps it.
  const std::string folder = dir / ".tessary-Dir123";
  std::filesystem::create_directory(folder);
  std::filesystem::last_write_time(folder, hourAgo);

  const UniqueFd opened(open(dir.path().c_str(), O_RDONLY | O_DIRECTORY));
  RemoveStaleTemporaries(opened.fd());
  for (const Entry& entry : entries) {
    EXPECT_EQ(std::filesystem::exists(dir / entry.name), !entry.removed) << entry.name;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

// The end of the range is excluded, so this runs patterns 0 to 5. Each test's name ends with the
// extension, which shows the format that failed.
INSTANTIATE_TEST_SUITE_P(Formats, SafeSaveTest, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(kExtensions[info.param]);
                         });

}  // namespace
}  // namespace tessary
