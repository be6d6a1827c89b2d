// The browser toolkit against a recording page (page_stub.js): what reaches the page, when a
// frame is asked for, and how a dialog is asked and then answered.
#include "web/web_toolkit.h"

#include <emscripten.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "commands/command_dispatch.h"
#include "commands/session.h"
#include "files/file_commands.h"

namespace tessary {
namespace {

// The page's calls so far, one line each: "name arg arg ...".
std::string PageCalls() {
  char* text = reinterpret_cast<char*>(EM_ASM_INT({
    // clang-format off
    const lines = Module.page.calls.map(function(call) { return call.join(" "); }).join("\n");
    // clang-format on
    Module.page.calls = [];
    return allocateUTF8(lines);
  }));
  std::string calls(text);
  free(text);
  return calls;
}

class WebToolkitTest : public testing::Test {
 protected:
  void SetUp() override { PageCalls(); }
  WebToolkit toolkit;
};

TEST_F(WebToolkitTest, ManyChangesBeforeAFrameAskForOneAndAreTakenTogether) {
  CanvasCells first, second;
  first.Add({1, 1});
  second.Add({4, 2});
  toolkit.ShowCanvas(first);
  toolkit.ShowCanvas(second);
  toolkit.ShowCellText("4:2");
  EXPECT_EQ(PageCalls(), "requestFrame");

  WebToolkit::Frame frame = toolkit.TakeFrame();
  CanvasCells both = first;
  both.Add(second);
  EXPECT_EQ(frame.cells, both);
  ASSERT_NE(frame.cellText, nullptr);
  EXPECT_EQ(*frame.cellText, "4:2");

  // Taken: nothing more to show until something changes, and a change asks again.
  frame = toolkit.TakeFrame();
  EXPECT_TRUE(frame.cells.IsEmpty());
  EXPECT_EQ(frame.cellText, nullptr);
  toolkit.ShowCanvas(CanvasCells());
  toolkit.ShowCellText("4:2");
  EXPECT_EQ(PageCalls(), "");
  toolkit.ShowCellText("5:2");
  EXPECT_EQ(PageCalls(), "requestFrame");
}

TEST_F(WebToolkitTest, MarksFieldsAndMessagesReachThePageAtOnce) {
  toolkit.SetMark(CmdGrid, true);
  EXPECT_TRUE(toolkit.IsMarked(CmdGrid));
  EXPECT_FALSE(toolkit.IsMarked(CmdPen));
  toolkit.ShowColorField(ColorField::Right, 3);
  toolkit.ShowSwatches();
  toolkit.ShowMessage("Fill", "try another color");
  // The page's message box takes lines parted by a line feed.
  toolkit.ShowMessage("File error", "cannot write\r\nout.tsy");
  EXPECT_EQ(PageCalls(),
            "setMark 6 true\nshowColorField 1 3 color 3: ink yellow, paper blue\nshowSwatches\n"
            "showMessage Fill try another color\nshowMessage File error cannot write\nout.tsy");
}

TEST_F(WebToolkitTest, ADialogAsksThePageWithTheTypesAndItsAnswerGoesToTheSecondHalf) {
  mkdir("/pictures", 0755);
  Session session;
  session.files.LastSavePath = "/pictures/";
  session.files.SavePatternIndex = 2;

  EXPECT_EQ(DispatchCommand(session, toolkit, CmdSave), AfterCommand::Continue);
  EXPECT_EQ(PageCalls(),
            "chooseFile save Please choose file to save /pictures/ "
            "tsy indexed (*.tsy)|*.tsy|tsy,ZX attributes(*.atr)|*.atr|atr,"
            "ZX 6912 screen(*.scr)|*.scr|scr,Bitmap image(*.bmp)|*.bmp|bmp,"
            "Portable Network Graphics(*.png)|*.png|png,ZX tape(*.tap)|*.tap|tap 2");
  EXPECT_EQ(session.files.SavePatternIndex, 2) << "asking is no choice";

  EXPECT_TRUE(SaveChosen(session.files, *session.workspace, toolkit, {"/pictures/drawing", 4}));
  EXPECT_EQ(PageCalls(), "") << "the answer is the dialog's; the page is not asked again";
  std::ifstream saved("/pictures/drawing.png", std::ios::binary);
  char signature[4] = {};
  saved.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_EQ(session.files.LastSavePath, "/pictures/drawing");
  EXPECT_EQ(session.files.SavePatternIndex, 4);

  EXPECT_EQ(DispatchCommand(session, toolkit, CmdOpen), AfterCommand::Continue);
  EXPECT_EQ(PageCalls(),
            "chooseFile open Please choose file to load / "
            "tsy indexed(*.tsy)|*.tsy|tsy,ZX attributes(*.atr)|*.atr|atr 0");
}

}  // namespace
}  // namespace tessary
