/*
 * Checks the menu and toolbar tables against literal lists, then against the tool table and each
 * other, so that a change to one table which the others do not follow fails here. The last two
 * cases go on from the tables to behaviour: which numbers CommandFromId accepts, and what
 * DispatchCommand leaves in the session and in the toolkit's marks. No window is needed, since
 * FakeToolkit keeps the marks in memory.
 */
#include "commands/command_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "commands/command_dispatch.h"
#include "commands/toolbar_icons.h"
#include "fake_toolkit.h"
#include "tools/tool_table.h"

namespace tessary {
namespace {

// An item without a label is a separator and becomes "-", so one comparison covers both the labels
// and where the breaks fall.
std::vector<std::string> Labels(const Menu& menu) {
  std::vector<std::string> labels;
  for (const MenuItem& item : menu.items) labels.push_back(item.label ? item.label : "-");
  return labels;
}

TEST(CommandTableTest, MenusAndToolbarHoldTheirItemsInOrder) {
  const std::span<const Menu> menus = MenuTable();
  // An assertion rather than an expectation, because the lines below index the span, which does
  // not check its bounds.
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_STREQ(menus[0].title, "File");
  EXPECT_EQ(Labels(menus[0]), (std::vector<std::string>{"New\tCtrl+N", "Open\tCtrl+O",
                                                        "Save\tCtrl+S", "-", "Quit\tCtrl+Q"}));
  EXPECT_STREQ(menus[1].title, "View");
  EXPECT_EQ(Labels(menus[1]), (std::vector<std::string>{"ZX", "tsy", "-", "Grid"}));
  EXPECT_STREQ(menus[2].title, "Draw");
  EXPECT_EQ(Labels(menus[2]), (std::vector<std::string>{"Undo\tCtrl+Z", "-", "Pen", "Pick Color",
                                                        "Line", "Fill", "Circle"}));
  // The tooltip is copied into a std::string so that the defaulted comparison compares its text;
  // with a const char* it would compare addresses.
  struct Button {
    CommandId id;
    int icon;
    std::string tooltip;
    bool operator==(const Button&) const = default;
  };
  std::vector<Button> toolbar;
  for (const ToolbarButton& button : ToolbarTable()) {
    toolbar.push_back({button.id, button.icon, button.tooltip});
  }
  // The order is the buttons' own, not the Draw menu's: Pen is the first tool in that menu but the
  // fourth button.
  EXPECT_EQ(toolbar, (std::vector<Button>{{CmdLine, 203, "Draw Line"},
                                          {CmdCircle, 204, "Draw Circle"},
                                          {CmdPickColor, 201, "Pick Color"},
                                          {CmdPen, 202, "Pen Tool"},
                                          {CmdFill, 200, "Flood Fill"},
                                          {CmdUndo, 205, "Undo"},
                                          {CmdViewZx, 206, "view ZX"},
                                          {CmdViewMixed, 207, "view tsy"}}));
}

TEST(CommandTableTest, AnItemsShortcutIsTheTextAfterItsTab) {
  const struct {
    const char* label;
    std::string_view text;
    std::string_view shortcut;
  } cases[] = {
      {"New\tCtrl+N", "New", "Ctrl+N"},
      {"Grid", "Grid", ""},
      {"Pick Color", "Pick Color", ""},
      {"Odd\t", "Odd", ""},
  };
  // The label alone decides the result, so CmdNew serves for every row. A tab with nothing after
  // it, as in "Odd\t", gives an empty shortcut just as a label without a tab does.
  for (const auto& each : cases) {
    const MenuItem item{CmdNew, each.label};
    EXPECT_EQ(ItemText(item), each.text) << each.label;
    EXPECT_EQ(ItemShortcut(item), each.shortcut) << each.label;
  }
}

TEST(CommandTableTest, EveryToolIsOneMarkedItemOfTheDrawMenuAndOneToolbarButton) {
  const std::span<const Tool> tools = ToolTable();
  std::set<int> places;
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.menuLabel);
    EXPECT_EQ(tool.shape != nullptr, tool.kind == ToolKind::TwoClickShape);
    // The addresses are compared: FindTool must return the table's own entry, not an equal copy.
    EXPECT_EQ(FindTool(tool.id), &tool);
    EXPECT_TRUE(IsMarkedCommand(tool.id));
    EXPECT_FALSE(IsRadioCommand(tool.id));
    EXPECT_NE(FindToolbarIcon(tool.icon), nullptr);
    places.insert(tool.toolbarPlace);
    int inMenus = 0;
    for (const Menu& menu : MenuTable()) {
      for (const MenuItem& item : menu.items) {
        // The label is tested first so that a separator is never counted as a tool, whatever its
        // id.
        if (item.label && item.id == tool.id) {
          ++inMenus;
          EXPECT_STREQ(item.label, tool.menuLabel);
        }
      }
    }
    EXPECT_EQ(inMenus, 1);
    const std::span<const ToolbarButton> buttons = ToolbarTable();
    // Stops before a place past the last button is used as an index.
    ASSERT_LT(tool.toolbarPlace, static_cast<int>(buttons.size()));
    const ToolbarButton& button = buttons[tool.toolbarPlace];
    EXPECT_EQ(button.id, tool.id);
    EXPECT_EQ(button.icon, tool.icon);
    EXPECT_STREQ(button.tooltip, tool.tooltip);
  }
  EXPECT_EQ(places.size(), tools.size()) << "each tool has a toolbar place of its own";
  // The size check above rules out shared places, and this one rules out gaps in places counted
  // from 0: three tools must hold 0, 1 and 2. An empty tool table gives -1 on both sides.
  EXPECT_EQ(places.empty() ? -1 : *places.rbegin(), static_cast<int>(tools.size()) - 1);
}

TEST(CommandTableTest, AnIdIsACommandExactlyWhenAMenuItemOrButtonCarriesIt) {
  std::set<int> carried;
  for (const Menu& menu : MenuTable()) {
    for (const MenuItem& item : menu.items) {
      if (item.label) carried.insert(item.id);
    }
  }
  for (const ToolbarButton& button : ToolbarTable()) carried.insert(button.id);
  // The range takes in negative numbers and the gaps between commands, so both directions are
  // checked; ids of 40 and above lie outside it.
  for (int id = -2; id < 40; ++id) {
    const std::optional<CommandId> command = CommandFromId(id);
    EXPECT_EQ(command.has_value(), carried.contains(id)) << id;
    if (command) {
      EXPECT_EQ(*command, id);
    }
  }
  // The loop would pass if an item came to carry 7, as both sides would change together; this line
  // would not.
  EXPECT_FALSE(CommandFromId(7)) << "no item carries 7";
}

TEST(CommandTableTest, DispatchingAToolSelectsItAloneAndIgnoresUnknownIds) {
  Session session;
  FakeToolkit toolkit;
  for (const Tool& tool : ToolTable()) {
    SCOPED_TRACE(tool.menuLabel);
    EXPECT_EQ(DispatchCommand(session, toolkit, tool.id), AfterCommand::Continue);
    EXPECT_EQ(session.editing.ActiveTool, tool.id);
    // The session and toolkit are kept from one tool to the next, so from the second tool on this
    // also shows that the previous tool's mark was cleared.
    for (const Tool& other : ToolTable()) EXPECT_EQ(toolkit.IsMarked(other.id), &other == &tool);
  }
  const EditingState before = session.editing;
  for (const int id : {-1, 7, 14, 1 << 20}) {
    EXPECT_EQ(DispatchCommand(session, toolkit, id), AfterCommand::Continue);
    EXPECT_EQ(session.editing.ActiveTool, before.ActiveTool);
  }
}

}  // namespace
}  // namespace tessary
