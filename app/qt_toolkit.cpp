#include "app/qt_toolkit.h"

#include <QMessageBox>
#include <QRegion>
#include <QVarLengthArray>

#include "app/accessibility.h"
#include "app/platform_quirks.h"
#include "commands/message_lines.h"
#include "picture/palette.h"

namespace tessary {
namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The cells as they are, not the rectangle around them: at a high scale factor every canvas
// pixel is many device pixels to paint and flush.
QRegion Region(const CanvasCells& cells) {
  QVarLengthArray<QRect, 32> rects;
  cells.ForEachArea([&rects](const CanvasArea& area) {
    rects.append(QRect(area.x, area.y, area.width, area.height));
  });
  QRegion region;
  region.setRects(rects.constData(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace

QtToolkit::QtToolkit(const Workspace& workspace, Controls controls)
    : workspace_(workspace),
      controls_(std::move(controls)),
      pacer_(*controls_.canvas, [this] { ShowPendingChanges(); }),
      fileDialogs_(controls_.window) {}

bool QtToolkit::IsMarked(CommandId id) const {
  const auto item = controls_.markedItems.find(id);
  return item != controls_.markedItems.end() && item->second->isChecked();
}

void QtToolkit::SetMark(CommandId id, bool marked) {
  const auto item = controls_.markedItems.find(id);
  if (item != controls_.markedItems.end()) item->second->setChecked(marked);
}

void QtToolkit::ShowCanvas(const CanvasCells& cells) {
  if (pending_.AddCells(cells)) pacer_.Request();
}

void QtToolkit::ShowSwatches() {
  for (SwatchButton* button : controls_.palette) button->update();
  for (SwatchField* field : controls_.colorFields) field->update();
}

void QtToolkit::ShowColorField(ColorField field, PaletteIndex index) {
  SwatchField* shown = controls_.colorFields[field == ColorField::Left ? 0 : 1];
  const bool changed = shown->color() != index;
  shown->SetColor(index, workspace_.SwatchImage[index]);
  if (changed) AnnounceValueChange(*shown);
}

void QtToolkit::ShowCellText(const std::string& text) {
  if (pending_.SetCellText(text)) pacer_.Request();
}

void QtToolkit::ShowPendingChanges() {
  const PendingFrame::Frame frame = pending_.Take();
  if (!frame.cells.IsEmpty()) controls_.canvas->update(Region(frame.cells));
  if (frame.cellText) {
    controls_.cellField->setText(QString::fromStdString(*frame.cellText));
    AnnounceValueChange(*controls_.cellField);
  }
}

void QtToolkit::ShowMessage(std::string_view title, std::string_view text) {
  // A Qt label parts lines with a plain line feed.
  QMessageBox box(QMessageBox::NoIcon, FromUtf8(title), FromUtf8(WithLineBreaks(text, "\n")),
                  QMessageBox::Ok, controls_.window);
  box.setTextFormat(Qt::PlainText);
  quirks::WidenToShowTitle(box);
  quirks::ShowButtonsAsText(box);
  box.exec();
}

FileChoice QtToolkit::ChooseFileToOpen(const FileDialogRequest& request) {
  return fileDialogs_.Run(FileDialogKind::Open, request);
}

FileChoice QtToolkit::ChooseFileToSave(const FileDialogRequest& request) {
  return fileDialogs_.Run(FileDialogKind::Save, request);
}

}  // namespace tessary
