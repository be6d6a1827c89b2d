#pragma once

#include <QFileDialog>
#include <QStringList>
#include <array>
#include <memory>
#include <span>
#include <string>

#include "app/platform_quirks.h"
#include "picture/toolkit.h"

class QWidget;

namespace tessary {

enum class FileDialogKind { Open, Save };

// The types as Qt name filters that show each label as it stands.
QStringList NameFilters(std::span<const FileType> types);

// Qt's own modal file dialogs, one of each kind made once and kept while this lives: every new
// dialog brings icons of its own, and Qt keeps a key for each pixmap it ever cached of an icon,
// so thousands of fresh dialogs would add up. Any name may be typed (Open refuses a missing
// file by its size), nothing is asked before replacing, and the working directory is left
// alone.
class FileDialogs {
 public:
  explicit FileDialogs(QWidget* parent) : parent_(parent) {}
  FileDialogs(const FileDialogs&) = delete;
  FileDialogs& operator=(const FileDialogs&) = delete;

  FileChoice Run(FileDialogKind kind, const FileDialogRequest& request);

 private:
  QFileDialog& Dialog(FileDialogKind kind);

  QWidget* parent_;
  std::array<std::unique_ptr<QFileDialog>, 2> dialogs_;
  quirks::FoldersNamedInBytes folders_;
};

}  // namespace tessary
