#include "app/file_dialog.h"

#include <fcntl.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace tessary {

// A folder whose name is no text in the locale cannot be held by Qt, which would turn its
// bytes into replacement characters and show some other folder. Such a folder is shown
// through the process's own link to it, /proc/self/fd/N of a descriptor held open; names
// chosen there lead into the folder itself, and are given back under its real name. The
// descriptors stay open while the dialogs live, since a chosen path (the last save's) may
// name one later.
QString FileDialogs::ShowableFolder(const std::string& folder) {
  const QString decoded = QFile::decodeName(QByteArray::fromStdString(folder));
  if (QFile::encodeName(decoded).toStdString() == folder) return decoded;
  auto held = heldFolders_.find(folder);
  if (held == heldFolders_.end()) {
    UniqueFd descriptor(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!descriptor.IsOpen()) return decoded;
    held = heldFolders_.emplace(folder, std::move(descriptor)).first;
  }
  return QStringLiteral("/proc/self/fd/%1/").arg(held->second.Get());
}

std::string FileDialogs::RealPath(const std::string& chosen) const {
  for (const auto& [folder, descriptor] : heldFolders_) {
    const std::string shown = "/proc/self/fd/" + std::to_string(descriptor.Get());
    if (chosen.starts_with(shown + "/")) {
      const std::string inside = chosen.substr(shown.size() + 1);
      return folder.ends_with('/') ? folder + inside : folder + "/" + inside;
    }
  }
  return chosen;
}

QFileDialog& FileDialogs::Dialog(FileDialogKind kind) {
  std::unique_ptr<QFileDialog>& dialog = dialogs_[kind == FileDialogKind::Save ? 1 : 0];
  if (!dialog) {
    dialog = std::make_unique<QFileDialog>(parent_);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                       : QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
  }
  return *dialog;
}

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

FileChoice FileDialogs::Run(FileDialogKind kind, const FileDialogRequest& request) {
  const std::size_t slash = request.defaultPath.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const QString folder = ShowableFolder(request.defaultPath.substr(0, nameStart));
  const QString name =
      QFile::decodeName(QByteArray::fromStdString(request.defaultPath.substr(nameStart)));
  QFileDialog& dialog = Dialog(kind);
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  const QStringList filters = NameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.patternIndex >= 0 && request.patternIndex < filters.size()) {
    dialog.selectNameFilter(filters[request.patternIndex]);
  }
  dialog.selectFile(name);
  const int result = dialog.exec();
  // A kept dialog does not close the completion popup of a name typed into it, and an open
  // popup takes the next click anywhere.
  for (QCompleter* completer : dialog.findChildren<QCompleter*>()) {
    if (completer->popup()) completer->popup()->hide();
  }
  if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const int pattern = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return {RealPath(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString()),
          pattern < 0 ? 0 : pattern};
}

}  // namespace tessary
