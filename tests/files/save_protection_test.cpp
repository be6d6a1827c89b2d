// A save in a sticky folder follows links and writes into files only where the kernel lets a
// shell's `>` do the same.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <fstream>

#include "file_test_support.h"
#include "safe_write/unique_fd.h"

namespace tessary {
namespace {

constexpr uid_t kNobody = 65534;
constexpr uid_t kAttacker = 4242;

// Turns the kernel's protections of sticky folders on, as Debian has them, and puts the
// settings back afterwards. A lock on the first setting keeps other tests that set them (the
// save race trial, another build's tests) out meanwhile.
class StickyProtections {
 public:
  StickyProtections() : lock_(open(File("protected_symlinks").c_str(), O_RDONLY | O_CLOEXEC)) {
    ok_ = lock_.IsOpen() && flock(lock_.fd(), LOCK_EX) == 0 &&
          Set("protected_symlinks", "1", &symlinks_) && Set("protected_regular", "2", &regular_);
  }
  ~StickyProtections() {
    if (!symlinks_.empty()) Write("protected_symlinks", symlinks_);
    if (!regular_.empty()) Write("protected_regular", regular_);
  }
  bool Ok() const { return ok_; }

 private:
  static std::string File(const std::string& name) { return "/proc/sys/fs/" + name; }
  static bool Write(const std::string& name, const std::string& value) {
    std::ofstream out(File(name));
    out << value;
    out.flush();
    return static_cast<bool>(out);
  }
  static bool Set(const std::string& name, const std::string& value, std::string* saved) {
    std::ifstream in(File(name));
    std::string old;
    if (!(in >> old)) return false;
    *saved = old;
    return Write(name, value);
  }

  UniqueFd lock_;
  std::string symlinks_, regular_;
  bool ok_ = false;
};

// The sysctls are the whole machine's: one test alone sets them, so that tests running side by
// side cannot put them back under each other.
class SaveProtectionTest : public FileCommandsFixture {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "other users' files and the sysctls need root";
    if (!protections.Ok()) GTEST_SKIP() << "the sysctls cannot be set here";
    chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(mkdir(sticky.c_str(), 01777), 0);
    chmod(sticky.c_str(), 01777);
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
    WriteBytes(bashrc, {'o', 'l', 'd'});
    ASSERT_EQ(chown(bashrc.c_str(), kNobody, kNobody), 0);
  }

  void PlantLink(const std::string& name, const std::string& to) {
    const std::string link = sticky + "/" + name;
    ASSERT_EQ(symlink(to.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), kAttacker, kAttacker), 0);
  }

  // Whether the kernel refuses `>` through path to the user.
  bool ShellIsRefused(const std::string& path, uid_t user) {
    const std::string id = std::to_string(user);
    const std::string as =
        user == 0 ? "" : "setpriv --reuid=" + id + " --regid=" + id + " --clear-groups ";
    return RunTool(as + "sh -c ': > " + path + "'").exitCode != 0;
  }

  StickyProtections protections;
  std::string sticky = dir / "sticky";
  std::string home = dir / "home";
  std::string bashrc = home + "/.bashrc";
  std::string planted = home + "/planted.tsy";
};

TEST_F(SaveProtectionTest, OnlyLinksAndFilesAShellMayWriteThroughAreWritten) {
  PlantLink("pic.tsy", bashrc);
  PlantLink("new.tsy", planted);
  const std::string theirs = sticky + "/theirs.tsy";
  WriteBytes(theirs, {1, 2, 3});
  ASSERT_EQ(chown(theirs.c_str(), kAttacker, kAttacker), 0);
  chmod(theirs.c_str(), 0666);

  for (const uid_t user : {uid_t{0}, kNobody}) {
    for (const std::string name : {"pic.tsy", "new.tsy", "theirs.tsy"}) {
      const std::string path = sticky + "/" + name;
      SCOPED_TRACE(name + " as uid " + std::to_string(user));
      ASSERT_TRUE(ShellIsRefused(path, user)) << "the kernel itself lets it be written";
      if (user == 0) {
        EXPECT_EQ(Save(path, 0),
                  (std::vector<FakeToolkit::Message>{{"File error", "cannot write\r\n" + path}}));
      } else {
        const auto refused = [&] {
          return BecomeUnprivileged() && Save(path, 0).size() == 1 &&
                 toolkit.messages[0].text == "cannot write\r\n" + path;
        };
        EXPECT_EXIT(std::exit(refused() ? 0 : 1), testing::ExitedWithCode(0), "");
      }
      EXPECT_EQ(ReadBytes(bashrc), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
      EXPECT_FALSE(std::filesystem::exists(planted));
      EXPECT_EQ(ReadBytes(theirs), (std::vector<std::uint8_t>{1, 2, 3}));
      struct stat info {};
      ASSERT_EQ(stat(theirs.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, kAttacker);
    }
  }

  // The user's own links in the same folder are followed, to a file or to where a new one is
  // made. (One test, as the sysctls are global.)
  const std::string fresh = home + "/fresh.tsy";
  for (const auto& [name, to] : {std::pair{"mine.tsy", bashrc}, std::pair{"mine-new.tsy", fresh}}) {
    SCOPED_TRACE(name);
    const std::string link = sticky + "/" + name;
    ASSERT_EQ(symlink(to.c_str(), link.c_str()), 0);
    ASSERT_EQ(lchown(link.c_str(), kNobody, kNobody), 0);
    const auto saved = [&] { return BecomeUnprivileged() && Save(link, 0).empty(); };
    EXPECT_EXIT(std::exit(saved() ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadBytes(to).size(), static_cast<std::size_t>(kCellCount));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

// Outside sticky folders the kernel follows any link: one that another user planted in a folder
// they may write (a shared one, their own) would lead the save onto a file of the user's that
// the other may not write. Such a link is refused, as the last part of the path and as a folder
// on the way; the user's own links there are still followed.
TEST_F(SaveProtectionTest, AnotherUsersLinksInAFolderTheyMayWriteAreNotFollowed) {
  const std::string shared = dir / "shared";
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  chmod(shared.c_str(), 0777);
  const auto plant = [&](const std::string& name, const std::string& to, uid_t owner) {
    const std::string link = shared + "/" + name;
    EXPECT_EQ(symlink(to.c_str(), link.c_str()), 0);
    EXPECT_EQ(lchown(link.c_str(), owner, owner), 0);
    return link;
  };
  const std::string intoHome = plant("into-home", home, kAttacker);
  const struct {
    std::string path;
    std::string reached;  // the user's file the path leads to
  } refused[] = {
      {plant("pic.tsy", bashrc, kAttacker), bashrc},
      {intoHome + "/.bashrc", bashrc},
      {plant("new.tsy", planted, kAttacker), planted},
      {intoHome + "/planted.tsy", planted},
  };
  for (const auto& [path, reached] : refused) {
    SCOPED_TRACE(path);
    const auto saved = [&] { return BecomeUnprivileged() && Save(path, 0).empty(); };
    EXPECT_EXIT(std::exit(saved() ? 0 : 1), testing::ExitedWithCode(1), "");
    EXPECT_EQ(ReadBytes(bashrc), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_FALSE(std::filesystem::exists(planted));
  }

  const std::string mine = plant("mine.tsy", bashrc, kNobody);
  const auto saved = [&] { return BecomeUnprivileged() && Save(mine, 0).empty(); };
  EXPECT_EXIT(std::exit(saved() ? 0 : 1), testing::ExitedWithCode(0), "");
  EXPECT_EQ(ReadBytes(bashrc).size(), static_cast<std::size_t>(kCellCount));
}

}  // namespace
}  // namespace tessary
