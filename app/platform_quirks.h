#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <map>
#include <string>

#include "safe_write/unique_fd.h"

class QAction;
class QEvent;
class QFileDialog;
class QMenuBar;
class QMessageBox;
class QToolBar;
class QWidget;

// The painter's workarounds of its platform and of Qt, in one place. Each says why it is
// there and names the test that fails without it. One shapes a class and lives there: the
// file dialogs are made once and kept for the run (app/file_dialog.h), since each new one
// brings icons whose cached pixmaps Qt keeps keys of.
//                                [shell.file_dialog openingAndCancellingKeepsMemoryBounded]
namespace tessary::quirks {

// Before the application exists, for the whole process:
// - Qt's settings (the file dialog's history and folder) lead nowhere: the painter keeps
//   nothing between runs.                                                 [e2e.settings]
// - X11 is preferred where there is an X display (XWayland included), where the window can
//   be placed as asked; Wayland only where there is none; a platform the user chose stays.
//                                                                         [e2e.wayland]
// - Without a window system Qt's fatal message ends the program with 0, and so does the
//   toolkit's exit with 1 when the display goes; Qt's notice of a missing XDG_RUNTIME_DIR
//   (it makes one) is not shown.                   [painter.no_display, e2e.display_lost]
// - On X11 the window's picture goes to the server over the connection, not through shared
//   memory: before each paint over what it last sent that way, Qt waits for the server to
//   answer, and every frame of a stroke paints where the frame before did (the cursor box,
//   the cell text). A frame's changed cells are a few kilobytes to send.   [e2e.frame_waits]
void PrepareProcess();

// Once the application exists:
// - Queued pointer movements are not merged: every movement reaches the pen. The X11
//   platform switches merging on while the application starts, so this comes after.
//                                                                         [e2e.fast_stroke]
// - The desktop entry's name is the Wayland app id.                       [e2e.wayland]
// - A key typed while a menu closes was sent to the menu's window, and Qt hands it to the
//   hidden menu, which drops it; it goes to the control that has the keyboard now, so keys
//   typed ahead of a busy painter are all taken.                          [e2e.keyboard]
void PrepareApplication();

// The event loop has ended: the process ends with the program's own exit code.
void EndNormally();

// A top-level window's position is its frame's, and the frame's size is known only once a
// window manager has framed the mapped window: the window is centred again when framing
// changes its outer size.                                                 [e2e.placement]
class FrameCentring {
 public:
  void Centre(QWidget& window);
  // For each event of the window: the move that framing makes reports the frame.
  void Follow(QWidget& window, const QEvent& event);

 private:
  QSize centredFor_;  // the outer size the window was last centred by
};

// Qt flips a checkable action's mark by itself when it is triggered; only the command may set
// it, so the flip is undone first.        [shell.main_window menuItemsMoveTheMarks]
void UndoAutomaticCheck(QAction& action);

// A short message would make a box narrower than its title, which the title bar then cuts: a
// spacer in the box's own grid widens it.
//                             [shell.main_window messageBoxesAreWideEnoughForTheirTitles]
void WidenToShowTitle(QMessageBox& box);

// Where there is no desktop theme, Qt's X11 theme gives dialog buttons the style's icons (a
// tick on OK); a message box's buttons are their text alone, as the desktops' own are.
//                                         [shell.main_window messageBoxButtonsShowNoIcon]
void ShowButtonsAsText(QMessageBox& box);

// A dialog kept for the run does not close the completion popup of a name typed into it, and
// an open popup takes the next click anywhere.
//                      [shell.file_dialog aClosedDialogLeavesNoCompletionPopup, e2e.completion]
void HideCompletionPopups(QFileDialog& dialog);

// Qt's save dialog puts a type's extension in place of the name's own when the type is chosen
// (pic.png becomes pic.bmp, and the save then replaces another file): the name stays as it
// stood, and the painter adds the type's extension to it.
//                                     [shell.file_dialog choosingATypeLeavesTheName]
void KeepNameOnTypeChoice(QFileDialog& dialog);

// A folder whose name is no text in the locale cannot be held by Qt, which would turn its
// bytes into replacement characters and show another folder: it is shown through the
// process's own link to a descriptor of it, held open while this lives, since a chosen path
// (the last save's) may name it later, and opened again once the name leads to another folder;
// a path chosen there is given back under the name the folder shown has now.
//                     [shell.file_dialog aFolderNamedInBytesThatAreNoTextIsShownAndSavedIn,
//                                    aFolderNamedInBytesMovedIsNeverShownForAnother]
class FoldersNamedInBytes {
 public:
  // The folder as a Qt dialog can show it.
  QString Showable(const std::string& folder);
  // A path chosen in the dialog, under the folders' own names.
  std::string RealPath(const std::string& chosen) const;

 private:
  std::map<std::string, UniqueFd> held_;
};

// Qt's tooltips sit 2 px right of and 16 px below the pointer, or above it where the screen
// has no room below; the colour tooltip, a window of its own, sits where they do.
//                               [shell.main_window colorTooltipSitsWhereQtPutsItsOwnTooltips]
QPoint TooltipPlace(const QPoint& pointer, const QSize& size);

// Qt's toolbar brings an extension button of its own, shown only when the toolbar is too short
// for its buttons, with no name to speak: it is named "More tools".
//                                   [shell.main_window toolbarExtensionHasASpokenName]
void NameToolbarExtension(QToolBar& toolbar);

// As the arrows go from one open menu to the next, the window is made active again between
// the two, and Qt tells a screen reader, after the next menu's item, that the control that had
// the keys before the menu bar has the focus: the open menu's item is told again after it.
//                                                                         [e2e.atspi]
void KeepOpenMenuItemHeard(QMenuBar& menuBar);

// Qt leaves the window's shortcuts unheard while one of its menus is open, which takes the
// keys: such a key closes the menus and runs its item, as it does whatever control has the keys.
//                                       [shell.main_window shortcutsActWhileAMenuIsOpen]
void ShortcutsThroughOpenMenus(QMenuBar& menuBar);

// Qt's tool buttons take Space alone: Enter presses a focused one too, as it does the
// palette's buttons and a button of the page.
//                               [shell.main_window toolbarButtonsArePressedByEnterAndSpace]
void PressOnEnter(QToolBar& toolbar);

// Qt finds the widget under the pointer, and hands it its position, from the window's position
// rounded to whole logical pixels: at a scale of 2 a press on the last device pixel of a swatch
// or of the canvas (x.5) went to the gap beside it, and a cell's last device pixel was the next
// cell's. The window's pointer events reach it floored instead, in the logical pixel they are
// in. Once the window has its platform window (it is shown); again at each show does nothing.
//                                  [shell.hidpi.* theLastDevicePixelOfACellBelongsToIt,
//                                                  aClickOnTheLastDevicePixelOfASwatchChoosesIt]
void FloorPointerPositions(QWidget& window);

}  // namespace tessary::quirks
