#include "app/file_dialog.h"

#include <QFile>
#include <QFileDialog>

namespace tessary {

QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& label = parts[i];
    const QString& pattern = parts[i + 1];
    // Qt takes the patterns from a label's closing parentheses; add them only where missing.
    const bool showsPattern = label.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'));
    filters << (showsPattern ? label : label + QStringLiteral(" (") + pattern + QLatin1Char(')'));
  }
  return filters;
}

FileChoice RunFileDialog(QWidget* parent, FileDialogKind kind, const FileDialogRequest& request) {
  const QString defaultPath = QFile::decodeName(QByteArray::fromStdString(request.defaultPath));
  const qsizetype slash = defaultPath.lastIndexOf(QLatin1Char('/'));
  QFileDialog dialog(parent, QString::fromStdString(request.title), defaultPath.left(slash + 1));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                    : QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.patternIndex >= 0 && request.patternIndex < filters.size()) {
    dialog.selectNameFilter(filters[request.patternIndex]);
  }
  dialog.selectFile(defaultPath.mid(slash + 1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const int pattern = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return {QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString(),
          pattern < 0 ? 0 : pattern};
}

}  // namespace tessary
