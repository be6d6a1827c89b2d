/*
 * Asks the user for a file to open or save. Run splits the default path into folder and name, sets
 * up the kept dialog of that kind, shows it modally and turns the outcome into a path and the
 * index of the chosen type. Since a dialog is reused, Run sets its title, folder, filters and name
 * afresh each time, while Dialog sets once what stays the same.
 */
#include "app/file_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "app/platform_quirks.h"

namespace tessary {

QFileDialog& FileDialogs::Dialog(FileDialogKind kind) {
  std::unique_ptr<QFileDialog>& dialog = dialogs_[kind == FileDialogKind::Save ? 1 : 0];
  if (!dialog) {
    dialog = std::make_unique<QFileDialog>(parent_);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                       : QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (kind == FileDialogKind::Save) quirks::KeepNameOnTypeChoice(*dialog);
  }
  return *dialog;
}

QStringList NameFilters(std::span<const FileType> types) {
  QStringList filters;
  for (const FileType& type : types) {
    const QString label = QString::fromUtf8(type.label);
    const QString pattern = QString::fromUtf8(type.pattern);
    // Qt takes the patterns from a label's closing parentheses; add them only where missing.
    const bool showsPattern = label.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'));
    // Label "PNG" with pattern "*.png" becomes "PNG (*.png)"; a label already ending in "(*.png)"
    // is kept as it is.
    filters << (showsPattern ? label : label + QStringLiteral(" (") + pattern + QLatin1Char(')'));
  }
  return filters;
}

FileChoice FileDialogs::Run(FileDialogKind kind, const FileDialogRequest& request) {
  const std::size_t slash = request.defaultPath.rfind('/');
  // "/tmp/a.png" splits into "/tmp/" and "a.png"; without a slash the folder part is empty and the
  // whole path is the name.
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const QString folder = folders_.Showable(request.defaultPath.substr(0, nameStart));
  const QString name =
      QFile::decodeName(QByteArray::fromStdString(request.defaultPath.substr(nameStart)));
  QFileDialog& dialog = Dialog(kind);
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  const QStringList filters = NameFilters(request.types);
  dialog.setNameFilters(filters);
  if (request.patternIndex >= 0 && request.patternIndex < filters.size()) {
    dialog.selectNameFilter(filters[request.patternIndex]);
  }
  // Comes after setDirectory, as a bare name is taken relative to the dialog's folder.
  dialog.selectFile(name);
  const int result = dialog.exec();
  quirks::HideCompletionPopups(dialog);
  // Cancelling, or accepting with nothing selected, gives a default FileChoice.
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Filters keep the order of request.types, so the position found is the type's index; a filter
  // not found counts as the first type.
  const int pattern = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return {folders_.RealPath(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString()),
          pattern < 0 ? 0 : pattern};
}

}  // namespace tessary
