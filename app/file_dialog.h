#pragma once

#include <QStringList>

#include "picture/toolkit.h"

class QWidget;

namespace tessary {

enum class FileDialogKind { Open, Save };

// "label|pattern|..." as Qt name filters that show each label as it stands.
QStringList NameFilters(const std::string& filter);

// Qt's own modal file dialog: any name may be typed (Open refuses a missing file by its size),
// no question before replacing, and the working directory is left alone.
FileChoice RunFileDialog(QWidget* parent, FileDialogKind kind, const FileDialogRequest& request);

}  // namespace tessary
