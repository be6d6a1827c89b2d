#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/file_dialog.h"
#include "files/file_commands.h"

namespace tessary {

// The real Qt dialog behind the toolkit's file choice.
class FileDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void filtersShowTheLabelsAsTheyStand() {
    QCOMPARE(NameFilters(kOpenFilter), QStringList({"tsy indexed(*.tsy)", "ZX attributes(*.atr)"}));
    QCOMPARE(NameFilters(kSaveFilter).size(), 6);
    QCOMPARE(NameFilters(kSaveFilter)[0], QStringLiteral("tsy indexed (*.tsy)"));
    QCOMPARE(NameFilters(kSaveFilter)[4], QStringLiteral("Portable Network Graphics(*.png)"));
    QCOMPARE(NameFilters("Text|*.txt"), QStringList({"Text (*.txt)"}));
  }

  void saveDialogReturnsTheTypedNameAndTheChosenPattern() {
    QTemporaryDir folder;
    QString seenTitle;
    QStringList seenFilters;
    QString preselected;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      seenTitle = dialog->windowTitle();
      seenFilters = dialog->nameFilters();
      preselected = dialog->selectedNameFilter();
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      QVERIFY(types);
      types->setCurrentIndex(5);
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText("pic");
      static_cast<QDialog*>(dialog)->accept();
    });
    const std::string defaultPath = folder.path().toStdString() + "/";
    const FileChoice choice = RunFileDialog(
        nullptr, FileDialogKind::Save, {"Please choose file to save", defaultPath, kSaveFilter, 3});
    QCOMPARE(seenTitle, QStringLiteral("Please choose file to save"));
    QCOMPARE(seenFilters, NameFilters(kSaveFilter));
    QCOMPARE(preselected, QStringLiteral("Bitmap image(*.bmp)"));
    QCOMPARE(QString::fromStdString(choice.path), folder.path() + "/pic");
    QCOMPARE(choice.patternIndex, 5);
  }

  void openDialogAcceptsANameThatDoesNotExist() {
    QTemporaryDir folder;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      dialog->findChild<QLineEdit*>("fileNameEdit")->setText("nothing-here.tsy");
      static_cast<QDialog*>(dialog)->accept();
    });
    const FileChoice choice = RunFileDialog(
        nullptr, FileDialogKind::Open,
        {"Please choose file to load", folder.path().toStdString() + "/", kOpenFilter, 1});
    QCOMPARE(QString::fromStdString(choice.path), folder.path() + "/nothing-here.tsy");
    QCOMPARE(choice.patternIndex, 1);
  }

  void cancelGivesAnEmptyPath() {
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    const FileChoice choice =
        RunFileDialog(nullptr, FileDialogKind::Open, {"t", "/tmp/", kOpenFilter, 0});
    QVERIFY(choice.path.empty());
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::FileDialogTest)
#include "file_dialog_test.moc"
