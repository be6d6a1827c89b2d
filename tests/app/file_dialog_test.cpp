#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "app/file_dialog.h"
#include "files/file_commands.h"
#include "shell_test_support.h"
#include "temp_dir.h"

namespace tessary {
namespace {

int VisiblePopups() {
  int shown = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    shown += widget->isVisible() && widget->windowType() == Qt::Popup;
  }
  return shown;
}

}  // namespace

// The real Qt dialog behind the toolkit's file choice.
class FileDialogTest : public QObject {
  Q_OBJECT

  FileDialogs dialogs{nullptr};

 private slots:
  void filtersShowTheLabelsAsTheyStand() {
    QCOMPARE(NameFilters(OpenTypes()), QStringList({"tsy indexed(*.tsy)", "ZX attributes(*.atr)"}));
    QCOMPARE(NameFilters(SaveTypes()).size(), 6);
    QCOMPARE(NameFilters(SaveTypes())[0], QStringLiteral("tsy indexed (*.tsy)"));
    QCOMPARE(NameFilters(SaveTypes())[4], QStringLiteral("Portable Network Graphics(*.png)"));
    constexpr FileType kText[] = {{"Text", "*.txt", "txt"}};
    QCOMPARE(NameFilters(kText), QStringList({"Text (*.txt)"}));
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
    const FileChoice choice = dialogs.Run(
        FileDialogKind::Save, {"Please choose file to save", defaultPath, SaveTypes(), 3});
    QCOMPARE(seenTitle, QStringLiteral("Please choose file to save"));
    QCOMPARE(seenFilters, NameFilters(SaveTypes()));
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
    const FileChoice choice = dialogs.Run(
        FileDialogKind::Open,
        {"Please choose file to load", folder.path().toStdString() + "/", OpenTypes(), 1});
    QCOMPARE(QString::fromStdString(choice.path), folder.path() + "/nothing-here.tsy");
    QCOMPARE(choice.patternIndex, 1);
  }

  // A folder whose name is no text in the locale: the dialog still shows that folder, and a
  // bare name typed there lands in it.
  void aFolderNamedInBytesThatAreNoTextIsShownAndSavedIn() {
    TempDir parent;  // removed by bytes: Qt could not remove a folder it cannot name
    const std::string folder = parent / "pic\xFF\xFE";
    QVERIFY(mkdir(folder.c_str(), 0755) == 0);
    const int marker = open((folder + "/marker.tsy").c_str(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(marker >= 0);
    close(marker);
    for (const FileDialogKind kind : {FileDialogKind::Save, FileDialogKind::Open}) {
      QStringList listed;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        listed = dialog->directory().entryList(QDir::Files);
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("bare");
        static_cast<QDialog*>(dialog)->accept();
      });
      const FileChoice choice =
          dialogs.Run(kind, {"Please choose file", folder + "/", SaveTypes(), 0});
      QCOMPARE(listed, QStringList{"marker.tsy"});
      // The path goes into the last save's path and into messages: the folder's own name.
      QCOMPARE(QByteArray::fromStdString(choice.path), QByteArray::fromStdString(folder + "/bare"));
      const int created = open(choice.path.c_str(), O_CREAT | O_WRONLY, 0644);
      QVERIFY2(created >= 0, choice.path.c_str());
      close(created);
      struct stat info {};
      QVERIFY2(stat((folder + "/bare").c_str(), &info) == 0, choice.path.c_str());
      unlink((folder + "/bare").c_str());
    }
  }

  // Thousands of dialogs opened and cancelled must not pile up memory (each new dialog would
  // bring icons whose cached pixmaps Qt keeps keys of).
  void openingAndCancellingKeepsMemoryBounded() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("AddressSanitizer holds freed memory back on purpose");
#endif
    const auto cycle = [this] {
      QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->repaint();
        dialog->close();
      });
      QVERIFY(dialogs.Run(FileDialogKind::Open, {"t", "/tmp/", OpenTypes(), 0}).path.empty());
    };
    for (int i = 0; i < 100; ++i) cycle();
    const long before = ResidentKilobytes();
    for (int i = 0; i < 2000; ++i) cycle();
    const long growth = ResidentKilobytes() - before;
    qInfo("2000 dialogs: resident memory grew by %ld KB", growth);
    QVERIFY2(growth < 5 * 1024, qPrintable(QStringLiteral("grew by %1 KB").arg(growth)));
  }

  // Typing the start of a name shows Qt's completion popup; once the dialog has closed on
  // Return nothing of it may stay on the screen, where it would swallow the next click.
  void aClosedDialogLeavesNoCompletionPopup() {
    QTemporaryDir folder;
    const int existing =
        open((folder.path() + "/landscape.atr").toLocal8Bit(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(existing >= 0);
    close(existing);
    for (const FileDialogKind kind : {FileDialogKind::Save, FileDialogKind::Open}) {
      bool popupShown = false;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setFocus();
        QTest::keyClicks(name, "lan", Qt::NoModifier, 50);
        popupShown = QTest::qWaitFor([&] { return VisiblePopups() > 0; }, 5000);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (dialog->isVisible()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      });
      const FileChoice choice = dialogs.Run(
          kind, {"Please choose file", folder.path().toStdString() + "/", SaveTypes(), 1});
      QVERIFY(popupShown);
      QVERIFY(QString::fromStdString(choice.path).startsWith(folder.path() + "/lan"));
      QCOMPARE(VisiblePopups(), 0);
    }
  }

  // Choosing another type leaves the name as it stands, typed or pre-filled: Qt's own dialog
  // would put the type's extension in place of the name's (pic.png becoming pic.bmp) and so
  // replace another file; the painter adds the extension to the name instead.
  void choosingATypeLeavesTheName() {
    QTemporaryDir folder;
    const std::string inFolder = folder.path().toStdString() + "/";
    struct Case {
      const char* prefilled;
      const char* typed;  // nullptr: the pre-filled name stays
      bool byPopup;       // the type chosen with the mouse in the type list, or by a key
      int chosen;
    };
    for (const Case& test : {Case{"", "keep.png", false, 3}, Case{"", "keep.png", true, 3},
                             Case{"pic.png", nullptr, true, 0}, Case{"pic.png", nullptr, false, 3},
                             Case{"pic.bmp", nullptr, true, 4}}) {
      const QString expected = QString::fromUtf8(test.typed ? test.typed : test.prefilled);
      QString nameAfterChoice;
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        if (test.typed) {
          name->setFocus();
          name->selectAll();
          QTest::keyClicks(name, test.typed);
        }
        types->setFocus();
        if (test.byPopup) {
          types->showPopup();
          QAbstractItemView* list = types->view();
          QVERIFY(QTest::qWaitForWindowExposed(list->window()));
          const QRect item = list->visualRect(list->model()->index(test.chosen, 0));
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        } else {
          QTest::keyClick(types, Qt::Key_Up);
        }
        nameAfterChoice = name->text();
        static_cast<QDialog*>(dialog)->accept();
      });
      const FileChoice choice =
          dialogs.Run(FileDialogKind::Save,
                      {"Please choose file to save", inFolder + test.prefilled, SaveTypes(), 4});
      QCOMPARE(choice.patternIndex, test.chosen);
      QCOMPARE(nameAfterChoice, expected);
      QCOMPARE(QString::fromStdString(choice.path), folder.path() + "/" + expected);
    }
  }

  void cancelGivesAnEmptyPath() {
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    const FileChoice choice = dialogs.Run(FileDialogKind::Open, {"t", "/tmp/", OpenTypes(), 0});
    QVERIFY(choice.path.empty());
  }

  // A folder whose name is no text in the locale, moved away and another given its name: the
  // next dialog shows the folder the name leads to now, and one moved while its dialog is open
  // gets the file it showed.
  void aFolderNamedInBytesMovedIsNeverShownForAnother() {
    TempDir parent;
    const std::string folder = parent / "pic\xFF\xFE";
    const std::string moved = parent / "moved";
    const auto make = [](const std::string& path) {
      const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
      if (fd >= 0) close(fd);
      return fd >= 0;
    };
    QVERIFY(mkdir(folder.c_str(), 0755) == 0 && make(folder + "/first.tsy"));
    // A Save dialog on the folder, "bare" typed: the path chosen, and what the dialog listed;
    // moveWhileOpen moves the folder away and makes another of its name meanwhile.
    const auto run = [&](bool moveWhileOpen, QStringList& listed) {
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        listed = dialog->directory().entryList(QDir::Files);
        if (moveWhileOpen) {
          QVERIFY(rename(folder.c_str(), moved.c_str()) == 0 && mkdir(folder.c_str(), 0755) == 0);
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("bare");
        static_cast<QDialog*>(dialog)->accept();
      });
      return dialogs.Run(FileDialogKind::Save,
                         {"Please choose file", folder + "/", SaveTypes(), 0});
    };
    QStringList listed;
    QCOMPARE(QByteArray::fromStdString(run(false, listed).path),
             QByteArray::fromStdString(folder + "/bare"));
    QVERIFY(rename(folder.c_str(), moved.c_str()) == 0 && mkdir(folder.c_str(), 0755) == 0 &&
            make(folder + "/second.tsy"));
    QCOMPARE(QByteArray::fromStdString(run(false, listed).path),
             QByteArray::fromStdString(folder + "/bare"));
    QCOMPARE(listed, QStringList{"second.tsy"});
    QVERIFY(rename(moved.c_str(), (parent / "old").c_str()) == 0);
    QCOMPARE(QByteArray::fromStdString(run(true, listed).path),
             QByteArray::fromStdString(moved + "/bare"));
    QCOMPARE(listed, QStringList{"second.tsy"});
  }
};

}  // namespace tessary

QTEST_MAIN(tessary::FileDialogTest)
#include "file_dialog_test.moc"
