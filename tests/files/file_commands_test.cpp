/*
 * Drives the Open and Save commands through a fake toolkit that answers their dialogs from a
 * queue, then checks the files on disk, the picture model, the remembered dialog state and the
 * messages shown. The fixture's Open and Save helpers clear the messages, queue a path with a
 * pattern number, run the command and return what it showed, so an empty result means nothing was
 * reported. Pattern numbers are positions in the type lists: 0 tsy and 1 atr for Open, 0 to 5 for
 * Save. A few tests call the readers or the halves after the dialog directly, to pin down what
 * those do on their own.
 */
#include "files/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <algorithm>
#include <iterator>

#include <filesystem>
#include <optional>
#include <span>

#include "file_test_support.h"
#include "files/ensure_extension.h"
#include "files/picture_files.h"

namespace tessary {
namespace {

using Messages = std::vector<FakeToolkit::Message>;

// Compared with the whole list of messages, so a test using it also proves that nothing else was
// shown.
const Messages kWrongSize{{"File size", "Wrong size!"}};

// The process's working directory with its separator, as the dialogs get it.
// The working directory ending with one separator ("/" itself at the root, as in a browser).
std::string CurrentFolder() {
  // current_path() ends with a separator only at the root, so "/home/u" becomes "/home/u/" while
  // "/" must not become "//".
  const std::string folder = std::filesystem::current_path().string();
  return folder.ends_with('/') ? folder : folder + "/";
}

// "label|pattern|extension label|pattern|extension..."
std::string Listed(std::span<const FileType> types) {
  // Labels hold spaces themselves, so the joined text serves for comparing and cannot be split
  // back into types.
  std::string listed;
  for (const FileType& type : types) {
    if (!listed.empty()) listed += ' ';
    listed += std::string(type.label) + '|' + type.pattern + '|' + type.extension;
  }
  return listed;
}

// Both fixtures add nothing and only group the tests. gtest builds a new fixture for each test, so
// model, dialog state and temporary folder start afresh.
class OpenTest : public FileCommandsFixture {};
class SaveTest : public FileCommandsFixture {};

TEST_F(OpenTest, AsksInTheWorkingDirectoryWithTheRememberedPattern) {
  // The remembered 1 and the answered 0 differ, so a cancel that took over the dialog's pattern
  // would show below.
  files.OpenPatternIndex = 1;
  toolkit.QueueDialogAnswer("", 0);
  OpenPicture(files, *workspace, toolkit);
  // An assertion that stops the test, because the next line indexes the first request.
  ASSERT_EQ(toolkit.dialogRequests.size(), 1u);
  const FileDialogRequest& request = toolkit.dialogRequests[0];
  EXPECT_EQ(request.title, "Please choose file to load");
  EXPECT_EQ(request.defaultPath, CurrentFolder());
  EXPECT_EQ(Listed(request.types), "tsy indexed(*.tsy)|*.tsy|tsy ZX attributes(*.atr)|*.atr|atr");
  EXPECT_EQ(request.patternIndex, 1);
  EXPECT_EQ(files.OpenPatternIndex, 1) << "a cancel changes nothing";
  EXPECT_TRUE(toolkit.messages.empty());
  EXPECT_EQ(toolkit.canvasShows, 0);
}

TEST_F(OpenTest, RefusesAnythingButExactly768Bytes) {
  // One byte to either side of 768, so a test for "at least" or "at most" would let one of them
  // through.
  WriteBytes(dir / "short.tsy", std::vector<std::uint8_t>(767, 1));
  WriteBytes(dir / "long.tsy", std::vector<std::uint8_t>(769, 1));
  // A blocking open of a FIFO for reading waits for a writer, and none comes here: the test ends
  // only if Open does not wait on it.
  mkfifo((dir / "fifo.tsy").c_str(), 0600);
  // A cell that is not blank, so that a refused open which clears the picture is noticed too.
  SetCell(Model(), 0, 0, 9);
  const PictureModel before = Model();
  // The empty name still gives a path, that of the folder itself, so it counts as a wrong file and
  // not as a cancel.
  for (const std::string name : {"short.tsy", "long.tsy", "missing.tsy", "", "fifo.tsy"}) {
    EXPECT_EQ(Open(dir / name, 1), kWrongSize) << name;
    EXPECT_EQ(files.OpenPatternIndex, 1) << "the pattern is taken before the size test";
    // Set back to 0 so that each turn proves its own Open stored the 1.
    files.OpenPatternIndex = 0;
  }
  EXPECT_EQ(Model().CellMap, before.CellMap);
  EXPECT_EQ(Model().ScreenImage, before.ScreenImage);
  EXPECT_EQ(toolkit.canvasShows, 0);
}

TEST_F(OpenTest, TheSelectedPatternDecidesTheReader) {
  std::vector<std::uint8_t> bytes(kCellCount, 0);
  // Both bytes are valid indices, 11 and 64 being no more than 71, so the tsy reader accepts the
  // file although its name ends in .atr.
  bytes[0] = 11;
  bytes[1] = 0x40;  // as an attribute, entry 1
  WriteBytes(dir / "pic.atr", bytes);
  EXPECT_TRUE(Open(dir / "pic.atr", 0).empty());
  EXPECT_EQ(Model().CellAt(0, 0), 11) << "read as palette indices";
  EXPECT_EQ(Model().CellAt(1, 0), 0x40);
  EXPECT_EQ(Model().Attributes()[0], 0x7F);
  EXPECT_EQ(toolkit.canvasShows, 1);
  // The same bytes again under the other pattern: cell 1 goes from index 64 to entry 1, the entry
  // whose attribute is 0x40.
  EXPECT_TRUE(Open(dir / "pic.atr", 1).empty());
  EXPECT_EQ(Model().CellAt(1, 0), 1) << "read as attributes";
  EXPECT_EQ(Model().Attributes()[1], 0x40);
}

TEST_F(OpenTest, TsyFileWithAByteAbove71IsRefused) {
  std::vector<std::uint8_t> bytes(kCellCount, 3);
  // 72 is the first value past the last index. It stands after 700 good bytes, so a reader that
  // stores cells while it checks them would leave 3s in the model.
  bytes[700] = 72;
  WriteBytes(dir / "bad.tsy", bytes);
  const PictureModel before = Model();
  EXPECT_EQ(Open(dir / "bad.tsy", 0),
            (Messages{{"File open", "not a tsy picture:\r\n" + dir / "bad.tsy"}}));
  EXPECT_EQ(Model().CellMap, before.CellMap);
  EXPECT_EQ(Model().ScreenImage, before.ScreenImage);
}

TEST_F(OpenTest, AttributeBytesWithoutAnEntryKeepTheCellsIndexAndAreWrittenBack) {
  // Gives cells 5, 6 and 7 the indices 25, 30 and 35, so that a kept index can be told from one
  // reset to 0.
  PaintSample();
  std::vector<std::uint8_t> bytes(kCellCount, 0);
  bytes[5] = 0x08;         // no entry holds it
  // Without the flash bit this would be 0x47, the same as the next byte. Cell 6 must keep 30 and
  // not become 6, so the bit may not be dropped before the entry is looked up.
  bytes[6] = 0x80 | 0x47;  // flash set
  bytes[7] = 0x47;         // entry 6
  WriteBytes(dir / "odd.atr", bytes);
  const PaletteIndex old5 = Model().CellMap[5];
  const PaletteIndex old6 = Model().CellMap[6];
  EXPECT_TRUE(Open(dir / "odd.atr", 1).empty());
  EXPECT_EQ(Model().CellMap[5], old5);
  EXPECT_EQ(Model().CellMap[6], old6);
  EXPECT_EQ(Model().CellMap[7], 6);
  EXPECT_EQ(Model().CellMap[0], 0);
  EXPECT_EQ(Model().Attributes()[5], 0x08);
  EXPECT_EQ(Model().Attributes()[6], 0xC7);

  // The three formats that carry raw attributes. They share a stem and differ by the extension
  // each pattern adds.
  EXPECT_TRUE(Save(dir / "back", 1).empty());
  EXPECT_TRUE(Save(dir / "back", 2).empty());
  EXPECT_TRUE(Save(dir / "back", 5).empty());
  EXPECT_EQ(ReadBytes(dir / "back.atr"), bytes);
  const std::vector<std::uint8_t> screen = ReadBytes(dir / "back.scr");
  // In a screen file the attributes follow the pixel area: 6912 - 768 = 6144 bytes in.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), screen.begin() + kPixelAreaSize));
  const std::vector<std::uint8_t> tape = ReadBytes(dir / "back.tap");
  // 175 bytes come before the attributes on tape and one checksum byte after them: 175 + 768 + 1 =
  // 944.
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), tape.begin() + 175));
}

TEST_F(OpenTest, TsyRoundTripRestoresCellsAndAttributes) {
  PaintSample();
  const PictureModel saved = Model();
  EXPECT_TRUE(Save(dir / "round", 0).empty());
  EXPECT_EQ(ReadBytes(dir / "round.tsy").size(), 768u);
  // Fills the cells and then the undo copy with 40, a value cell 0 does not have in the sample.
  // Afterwards cell 0 must be the saved one again while the undo copy still holds 40.
  FillPicture(Model(), 40);
  TakeUndoSnapshot(Model());
  EXPECT_TRUE(Open(dir / "round.tsy", 0).empty());
  EXPECT_EQ(Model().CellMap[0], saved.CellMap[0]);
  EXPECT_TRUE(std::equal(std::begin(Model().Cells()), std::end(Model().Cells()),
                         std::begin(saved.Cells()), std::end(saved.Cells())));
  // The file has one index byte for each cell and no attributes, so the load has to derive these
  // from the indices.
  EXPECT_TRUE(std::equal(std::begin(Model().Attributes()), std::end(Model().Attributes()),
                         std::begin(saved.Attributes()), std::end(saved.Attributes())));
  EXPECT_EQ(Model().UndoMap[0], 40) << "loading leaves the undo copy alone";
}

// A file the user may not read needs another user than root, in a process of its own.
#if GTEST_HAS_DEATH_TEST
TEST_F(OpenTest, AFileThatCannotBeReadLeavesThePictureAlone) {
  // The size is right and 2 is a valid index, so only the permission can stop the load, and a load
  // that went through would leave 2 in cell 0.
  WriteBytes(dir / "locked.tsy", std::vector<std::uint8_t>(kCellCount, 2));
  chmod((dir / "locked.tsy").c_str(), 0);
  // Lets the other user enter the folder, so that the refusal comes from the file's mode and not
  // from the path.
  chmod(dir.path().c_str(), 0755);
  // Runs in the child process of EXPECT_EXIT, so the dropped rights do not reach later tests.
  // Rights go first, since root reads a file whatever its mode.
  const auto refusedAsUser = [&] {
    const Messages cannotRead{{"File open", "cannot read:\r\n" + dir / "locked.tsy"}};
    return BecomeUnprivileged() && Open(dir / "locked.tsy", 0) == cannotRead &&
           Model().CellMap[0] == 0;
  };
  EXPECT_EXIT(std::exit(refusedAsUser() ? 0 : 1), testing::ExitedWithCode(0), "");
}
#endif

// The size that counts is the opened file's: the name may lead to another file by then.
TEST_F(OpenTest, ReadersTakeNothingFromAFileOfAnotherSize) {
  // Too short, one byte too long and 100000 bytes too long. The readers are called directly, so
  // the size test that Open makes beforehand cannot do the refusing for them.
  for (const std::size_t size :
       {std::size_t{100}, std::size_t{kCellCount + 1}, std::size_t{100768}}) {
    WriteBytes(dir / "other.tsy", std::vector<std::uint8_t>(size, 2));
    EXPECT_EQ(ReadTsyFile(dir / "other.tsy", Model()), ReadResult::WrongSize) << size;
    EXPECT_EQ(ReadAtrFile(dir / "other.tsy", Model()), ReadResult::WrongSize) << size;
  }
  // The files are full of 2s, so a reader that stored first and reported the size afterwards would
  // leave them here.
  EXPECT_TRUE(std::all_of(std::begin(Model().Cells()), std::end(Model().Cells()),
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(std::all_of(std::begin(Model().Attributes()), std::end(Model().Attributes()),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST_F(SaveTest, CancelChangesNothing) {
  files.SavePatternIndex = 3;
  files.LastSavePath = "/somewhere/pic";
  // The answered pattern 5 differs from the remembered 3, so taking it over on a cancel would be
  // caught.
  toolkit.QueueDialogAnswer("", 5);
  SavePicture(files, *workspace, toolkit);
  ASSERT_EQ(toolkit.dialogRequests.size(), 1u);
  const FileDialogRequest& request = toolkit.dialogRequests[0];
  EXPECT_EQ(request.title, "Please choose file to save");
  EXPECT_EQ(request.defaultPath, "/somewhere/pic");
  EXPECT_EQ(request.patternIndex, 3);
  // The labels are matched to the letter: Save's first one has a space before the bracket, Open's
  // has none.
  EXPECT_EQ(Listed(request.types),
            "tsy indexed (*.tsy)|*.tsy|tsy ZX attributes(*.atr)|*.atr|atr "
            "ZX 6912 screen(*.scr)|*.scr|scr Bitmap image(*.bmp)|*.bmp|bmp "
            "Portable Network Graphics(*.png)|*.png|png ZX tape(*.tap)|*.tap|tap");
  EXPECT_EQ(files.SavePatternIndex, 3);
  EXPECT_EQ(files.LastSavePath, "/somewhere/pic");
}

TEST_F(SaveTest, StartsInTheWorkingDirectory) {
  EXPECT_EQ(MakeFileState().LastSavePath, CurrentFolder());
  EXPECT_EQ(files.SavePatternIndex, 0);
  EXPECT_EQ(files.OpenPatternIndex, 0);
}

TEST_F(SaveTest, TheSelectedPatternDecidesFormatAndExtension) {
  // The typed .png does not count: pattern 3 is bmp, so .bmp is added to the whole name. The size
  // is 54 header bytes plus 512 x 384 x 3.
  EXPECT_TRUE(Save(dir / "pic.png", 3).empty());
  EXPECT_EQ(ReadBytes(dir / "pic.png.bmp").size(), 589878u);
  EXPECT_FALSE(std::filesystem::exists(dir / "pic.png"));
  EXPECT_EQ(files.LastSavePath, dir / "pic.png") << "remembered before the extension rule";
  EXPECT_EQ(files.SavePatternIndex, 3);

  // Cancelled at once, only to see what the next dialog is offered. Save clears messages but not
  // requests, hence back().
  toolkit.QueueDialogAnswer("", 0);
  SavePicture(files, *workspace, toolkit);
  EXPECT_EQ(toolkit.dialogRequests.back().defaultPath, dir / "pic.png");
  EXPECT_EQ(toolkit.dialogRequests.back().patternIndex, 3);

  // The extension is matched in any case, so no second one is added.
  EXPECT_TRUE(Save(dir / "PIC.TAP", 5).empty());
  EXPECT_EQ(ReadBytes(dir / "PIC.TAP").size(), 944u);
  EXPECT_FALSE(std::filesystem::exists(dir / "PIC.TAP.tap"));
}

TEST_F(SaveTest, WritesEachFormatAtItsSize) {
  // A size of 0 marks png, whose compressed length depends on the picture. It is only checked for
  // not being empty.
  const std::array<std::pair<int, std::size_t>, 6> sizes = {
      {{0, 768}, {1, 768}, {2, 6912}, {3, 589878}, {4, 0}, {5, 944}}};
  const std::array<const char*, 6> extensions = {"tsy", "atr", "scr", "bmp", "png", "tap"};
  for (const auto& [pattern, size] : sizes) {
    EXPECT_TRUE(Save(dir / "all", pattern).empty()) << pattern;
    const std::vector<std::uint8_t> bytes =
        ReadBytes(dir / (std::string("all.") + extensions[pattern]));
    if (size) {
      EXPECT_EQ(bytes.size(), size) << pattern;
    }
    EXPECT_FALSE(bytes.empty());
  }
  EXPECT_EQ(toolkit.canvasShows, 0) << "saving redraws nothing";
}

TEST_F(SaveTest, AFileThatCannotBeCreatedIsReportedWithItsExtension) {
  const std::string path = dir / "no-such-folder/pic";
  // The message names the file with .tsy, while the remembered path stays as typed.
  EXPECT_EQ(Save(path, 0), (Messages{{"File error", "cannot write\r\n" + path + ".tsy"}}));
  EXPECT_EQ(files.LastSavePath, path);
}

TEST(FileTypesTest, ANamesTypeIsTheFirstWhoseExtensionItHasInAnyCase) {
  // Only what follows the last dot of the file's own name counts, so a dot in a folder name, a
  // bare "tsy" and a closing dot give no type. The last name has bytes above 0x7F, which must not
  // disturb the match.
  const struct {
    const char* name;
    std::optional<int> open;
    std::optional<int> save;
  } cases[] = {
      {"pic.tsy", 0, 0},
      {"PIC.ATR", 1, 1},
      {"a.b.Png", std::nullopt, 4},
      {"pic.tap", std::nullopt, 5},
      {"pic", std::nullopt, std::nullopt},
      {"tsy", std::nullopt, std::nullopt},
      {"pic.tsy.", std::nullopt, std::nullopt},
      {"/folder.tsy/pic", std::nullopt, std::nullopt},
      {"\xC3\xA9t\xC3\xA9.scr", std::nullopt, 2},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(TypeOfName(OpenTypes(), each.name), each.open) << each.name;
    EXPECT_EQ(TypeOfName(SaveTypes(), each.name), each.save) << each.name;
  }
  // A name of its type's extension is kept as it stands by Save.
  for (const FileType& type : SaveTypes()) {
    const std::string name = std::string("x.") + type.extension;
    EXPECT_EQ(EnsureExtension(name, type.extension), name);
    // The pointer difference is the type's position in the list. As the first match wins, this
    // also requires that no two save types share an extension.
    EXPECT_EQ(TypeOfName(SaveTypes(), name), &type - SaveTypes().data());
  }
}

// A shell whose dialogs answer later gives the answer to the second half without a dialog.
TEST_F(SaveTest, TheChosenHalvesReadAndWriteWithoutADialog) {
  PaintSample();
  const PictureModel painted = Model();
  EXPECT_TRUE(SaveChosen(files, *workspace, toolkit, {dir / "later", 1}));
  EXPECT_EQ(files.LastSavePath, dir / "later");
  EXPECT_EQ(files.SavePatternIndex, 1);
  EXPECT_FALSE(SaveChosen(files, *workspace, toolkit, {"", 2})) << "a cancel";
  // 6 is one past the last save type.
  EXPECT_FALSE(SaveChosen(files, *workspace, toolkit, {dir / "x", 6})) << "no such type";
  EXPECT_EQ(files.SavePatternIndex, 1);
  EXPECT_FALSE(SaveChosen(files, *workspace, toolkit, {dir / "none/x", 0}));
  // One message for three failed calls: the cancel and the unknown type are silent.
  EXPECT_EQ(toolkit.messages,
            (Messages{{"File error", "cannot write\r\n" + dir / "none/x" + ".tsy"}}));

  FillPicture(Model(), 3);
  // The halves are called without the fixture's helpers, so the messages have to be cleared by
  // hand.
  toolkit.messages.clear();
  EXPECT_TRUE(OpenChosen(files, *workspace, toolkit, {dir / "later.atr", 1}));
  // The file holds attributes only, so this asks that each painted cell's attribute leads back to
  // the index it came from.
  EXPECT_EQ(Model().CellMap, painted.CellMap);
  EXPECT_EQ(files.OpenPatternIndex, 1);
  EXPECT_EQ(toolkit.canvasShows, 1);
  EXPECT_FALSE(OpenChosen(files, *workspace, toolkit, {dir / "missing.tsy", 0}));
  EXPECT_EQ(toolkit.messages, kWrongSize);
  EXPECT_FALSE(OpenChosen(files, *workspace, toolkit, {"", 1}));
  EXPECT_EQ(files.OpenPatternIndex, 0) << "the failed open took its type, the cancel none";
  EXPECT_TRUE(toolkit.dialogRequests.empty());
}

TEST_F(OpenTest, ACopyTooLongByOneByteIsRefusedByItsSizeAndTheMessagesNameTheFile) {
  WriteBytes(dir / "copy.tsy", std::vector<std::uint8_t>(kOpenBytesNeeded, 1));
  EXPECT_EQ(Open(dir / "copy.tsy", 0), kWrongSize);
  // The refused open above left its message in the list.
  toolkit.messages.clear();
  ShowCannotWrite(toolkit, "pic.png");
  ShowCannotRead(toolkit, "pic.tsy");
  EXPECT_EQ(toolkit.messages, (Messages{{"File error", "cannot write\r\npic.png"},
                                        {"File open", "cannot read:\r\npic.tsy"}}));
}

}  // namespace
}  // namespace tessary
