#include "app/file_dialog.h"

#include <fcntl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <map>

namespace tessary {
namespace {

// A folder whose name is no text in the locale cannot be held by Qt, which would turn its
// bytes into replacement characters and show some other folder. Such a folder is shown
// through the process's own link to it, /proc/self/fd/N of a descriptor held open; names
// chosen there lead into the folder itself. The descriptors stay open for the whole run,
// since a chosen path (the last save's) may name one later.
QString ShowableFolder(const std::string& folder) {
  const QString decoded = QFile::decodeName(QByteArray::fromStdString(folder));
  if (QFile::encodeName(decoded).toStdString() == folder) return decoded;
  static std::map<std::string, int> heldDescriptors;
  auto held = heldDescriptors.find(folder);
  if (held == heldDescriptors.end()) {
    const int descriptor = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return decoded;
    held = heldDescriptors.emplace(folder, descriptor).first;
  }
  return QStringLiteral("/proc/self/fd/%1/").arg(held->second);
}

// One dialog of each kind for the whole run, made anew only when its parent changes. Every new
// dialog brings icons of its own, and Qt keeps a key for each pixmap it ever cached of an
// icon, so thousands of fresh dialogs would add up.
QFileDialog& DialogFor(QWidget* parent, FileDialogKind kind) {
  static QPointer<QFileDialog> dialogs[2];
  QPointer<QFileDialog>& dialog = dialogs[kind == FileDialogKind::Save ? 1 : 0];
  if (dialog && dialog->parentWidget() != parent) delete dialog.data();
  if (!dialog) {
    dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(kind == FileDialogKind::Save ? QFileDialog::AcceptSave
                                                       : QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A dialog without a parent is deleted with the application.
    static const bool deletesAtExit = [] {
      qAddPostRoutine([] {
        for (QPointer<QFileDialog>& each : dialogs) delete each.data();
      });
      return true;
    }();
    (void)deletesAtExit;
  }
  return *dialog;
}

}  // namespace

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
  const std::size_t slash = request.defaultPath.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const QString folder = ShowableFolder(request.defaultPath.substr(0, nameStart));
  const QString name =
      QFile::decodeName(QByteArray::fromStdString(request.defaultPath.substr(nameStart)));
  QFileDialog& dialog = DialogFor(parent, kind);
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
  const QStringList filters = NameFilters(request.filter);
  dialog.setNameFilters(filters);
  if (request.patternIndex >= 0 && request.patternIndex < filters.size()) {
    dialog.selectNameFilter(filters[request.patternIndex]);
  }
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  const int pattern = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  return {QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString(),
          pattern < 0 ? 0 : pattern};
}

}  // namespace tessary
