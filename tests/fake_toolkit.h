/*
 * Stands in for the window in tests: calls from the core are counted or stored in public fields,
 * and nothing is drawn. Marks set through SetMark are read back through IsMarked. Both file
 * dialogs draw on one queue, which a test fills beforehand in the order the dialogs will open.
 */
#pragma once

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "picture/toolkit.h"

namespace tessary {

// Records what the core asks of the window and answers file dialogs from a queue.
class FakeToolkit : public Toolkit {
 public:
  struct Message {
    std::string title;
    std::string text;
    friend bool operator==(const Message&, const Message&) = default;
  };

  // A command never marked counts as unmarked, and asking adds no entry to marks.
  bool IsMarked(CommandId id) const override {
    const auto mark = marks.find(id);
    return mark != marks.end() && mark->second;
  }
  void SetMark(CommandId id, bool marked) override { marks[id] = marked; }
  void ShowCanvas(const CanvasCells& cells) override {
    ++canvasShows;
    shownCells.push_back(cells);
  }
  void ShowSwatches() override { ++swatchShows; }
  void ShowColorField(ColorField field, PaletteIndex index) override {
    colorFields[field == ColorField::Left ? 0 : 1] = index;
  }
  void ShowCellText(const std::string& text) override { cellText = text; }
  void ShowMessage(std::string_view title, std::string_view text) override {
    messages.push_back({std::string(title), std::string(text)});
  }
  FileChoice ChooseFileToOpen(const FileDialogRequest& request) override { return Answer(request); }
  FileChoice ChooseFileToSave(const FileDialogRequest& request) override { return Answer(request); }

  // The next dialog returns this; an empty path is a cancel.
  void QueueDialogAnswer(std::string path, int patternIndex) {
    dialogAnswers.push_back({std::move(path), patternIndex});
  }

  std::map<CommandId, bool> marks;
  int canvasShows = 0;
  std::vector<CanvasCells> shownCells;
  int swatchShows = 0;
  // Left, then right; -1 means that field has not been shown yet.
  std::array<int, 2> colorFields{-1, -1};
  std::string cellText;
  std::vector<Message> messages;
  std::deque<FileChoice> dialogAnswers;
  std::vector<FileDialogRequest> dialogRequests;

 private:
  FileChoice Answer(const FileDialogRequest& request) {
    // Recorded before the queue is looked at, so a dialog without a queued answer still leaves its
    // request.
    dialogRequests.push_back(request);
    // Calling front on an empty deque is undefined, so a default choice is returned instead.
    if (dialogAnswers.empty()) return {};
    FileChoice answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
  }
};

}  // namespace tessary
