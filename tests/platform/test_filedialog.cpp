// The file dialog wrapper: filter conversion, the request a dialog gets, the flag checks
// on the chosen name, the failure report, and the real Qt dialog under the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/modCOMDLG32.h"
#include "platform/toolkit.h"
#include "support/box_recorder.h"

namespace {

using kovtest::BoxRecorder;

// Installs a chooser that keeps the request and answers with a fixed path.
struct ChooserStub {
    // Stays empty until the chooser is called, so ASSERT_TRUE(stub.seen) in the tests proves that
    // the dialog code really asked for a name.
    std::optional<FileRequest> seen;
    FileChooser old;
    // The installed function captures this, so the stub must stay where it was built and outlive
    // every dialog call made while it is installed. The answer is copied into the function; an
    // empty one plays the user pressing Cancel.
    explicit ChooserStub(QString answer) {
        old = SetFileChooser([this, answer](const FileRequest& r) {
            seen = r;
            return answer;
        });
    }
    // Puts the previous chooser back. Without this the next dialog call would run a function that
    // points at a destroyed stub, and the tests that drive the real dialog would never reach it.
    ~ChooserStub() { SetFileChooser(old); }
};

// A failed ASSERT_TRUE leaves only this helper, not the test that called it. The byte reaches the
// disk when f is closed by its destructor at the end of the function.
void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

}  // namespace

// The text is a list of description and pattern pairs split at "|". A pattern list already in the
// description's parentheses is replaced by the converted one, ";" becomes a space, and each
// pattern with capitals is followed by its lower case twin: "Board Files (*.BRD)|*.BRD" gives
// "Board Files (*.BRD *.brd)". "*.*" becomes "*", so names without a dot match too.
TEST(ConvertFilter, TurnsFilterTextIntoQtNameFilters) {
    struct Case {
        const char* text;
        QStringList expected;
    } cases[] = {
        {"", {}},
        {"Board Files (*.BRD)|*.BRD|All Files|*.*", {"Board Files (*.BRD *.brd)", "All Files (*)"}},
        {"All Openable Files|*.ZZT;*.SZT;*.SAV|Save Files (*.SAV)|*.SAV",
         {"All Openable Files (*.ZZT *.zzt *.SZT *.szt *.SAV *.sav)", "Save Files (*.SAV *.sav)"}},
        {"All Openable Palettes (*.ACT, *.PLD)|*.ACT;*.PLD", {"All Openable Palettes (*.ACT *.act *.PLD *.pld)"}},
        // A pattern already in lower case is not doubled; a dangling description is dropped.
        {"Text|*.txt|Orphan", {"Text (*.txt)"}},
    };
    // The source text is printed on failure, because the rows have no names of their own.
    for (const Case& c : cases) EXPECT_EQ(ConvertFilter(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ConvertFilter, UpperCasePatternFindsLowerCaseFileName) {
    // What the dialog's file list does with a name filter: the patterns inside the parentheses.
    const QString f = ConvertFilter(QStringLiteral("ZZT World Files (*.ZZT)|*.ZZT")).front();
    // The filter is "ZZT World Files (*.ZZT *.zzt)". Cutting after the last "(" and dropping the
    // final ")" leaves "*.ZZT *.zzt", which split(' ') turns into two patterns.
    const QString patterns = f.mid(f.lastIndexOf('(') + 1).chopped(1);
    EXPECT_TRUE(QDir::match(patterns.split(' '), QStringLiteral("town.zzt")));
    EXPECT_TRUE(QDir::match(patterns.split(' '), QStringLiteral("TOWN.ZZT")));
    EXPECT_FALSE(QDir::match(patterns.split(' '), QStringLiteral("town.szt")));
}

TEST(FileDialog, ChooserSeesTheRequestOfOpenAndSaveDialogs) {
    QTemporaryDir dir;
    const QString file = dir.filePath("b.brd");
    // The open row needs the file to exist, or the check on the chosen name would refuse it and
    // return an empty path.
    Touch(file);
    struct Case {
        bool open;
        // Written as plain numbers rather than through OpenDialogFlags and SaveDialogFlags, so a
        // changed set of flags in the short forms fails here.
        uint32_t flags;
        QString title, filter, initialName;
    } cases[] = {
        {true, 0x81000, "Load BRD Board from File", "Board Files (*.BRD)|*.BRD|All Files|*.*", ""},
        {false, 0x80802, "Save BMP screenshot", "Bitmap Files (*.BMP)|*.BMP|All Files|*.*", "Title Screen.bmp"},
    };
    for (const Case& c : cases) {
        // A new stub for each row, so the request of one row cannot pass for that of the next.
        ChooserStub stub(file);
        const QString got = c.open ? ShowOpenDialog(nullptr, c.title, c.filter, c.initialName)
                                   : ShowSaveDialog(nullptr, c.title, c.filter, c.initialName);
        EXPECT_EQ(got, file);
        ASSERT_TRUE(stub.seen);
        EXPECT_EQ(stub.seen->open, c.open);
        EXPECT_EQ(stub.seen->flags, c.flags);
        EXPECT_EQ(stub.seen->title, c.title);
        EXPECT_EQ(stub.seen->filter, c.filter);
        EXPECT_EQ(stub.seen->nameFilters, ConvertFilter(c.filter));
        EXPECT_EQ(stub.seen->initialName, c.initialName);
        // The short forms take no folder argument; the request then carries the current directory.
        EXPECT_EQ(stub.seen->initialFolder, QDir::currentPath());
        EXPECT_TRUE(stub.seen->defaultExtension.isEmpty());
    }
}

// Flags, name, title and filter are passed as variables that the call writes back. On success the
// name becomes the full path, the title the bare file name, and the flags stay as they were. On
// cancel the name and title are emptied and the flags become 0. The filter is emptied in both
// cases, so a caller must set it again before another call.
TEST(FileDialog, FullFormReturnsPathAndTitleOrClearsEverythingOnCancel) {
    QTemporaryDir dir;
    const QString file = dir.filePath("town.zzt");
    Touch(file);
    // The second answer, an empty QString, is the cancelled dialog.
    for (const QString& answer : {file, QString()}) {
        ChooserStub stub(answer);
        uint32_t flags = OpenDialogFlags;
        QString name = "start.zzt", title, filter = "ZZT World Files (*.ZZT)|*.ZZT";
        const bool ok = CD_ShowOpen_Save(nullptr, flags, name, title, "", "Open ZZT World", filter, dir.path(), true);
        ASSERT_TRUE(stub.seen);
        // By now the call has overwritten name, but the stub's copy of the request still holds the
        // name that was offered.
        EXPECT_EQ(stub.seen->initialName, "start.zzt");
        EXPECT_EQ(stub.seen->initialFolder, dir.path());
        EXPECT_EQ(ok, !answer.isEmpty());
        EXPECT_EQ(name, answer);
        EXPECT_EQ(title, answer.isEmpty() ? QString() : QStringLiteral("town.zzt"));
        EXPECT_EQ(flags, answer.isEmpty() ? 0u : OpenDialogFlags);
        EXPECT_TRUE(filter.isEmpty());
        // The name must end at its last real character, with no zero characters as padding.
        EXPECT_FALSE(name.contains(QChar(0)));
    }
}

// A name the flags forbid is refused with what is wrong with it, in a box titled like the
// dialog; no Windows library or function is named, and neither is the other kind of dialog.
TEST(FileDialog, NameTheFlagsForbidSaysWhatIsWrongAndGivesEmptyPath) {
    QTemporaryDir dir;
    const QString existing = dir.filePath("here.brd");
    Touch(existing);
    // The rows also fix which fault is reported when several apply. A missing folder comes before
    // a missing file ("gone/x.brd"), and of several missing folders the outermost is named: for
    // "a/b/new.brd" it is "a", not "a/b". An open dialog demands an existing file, while a save
    // dialog demands only the folder.
    struct Case {
        bool open;
        QString answer;
        QString message;  // empty: accepted
    } cases[] = {
        {true, dir.filePath("missing.brd"), "The file " + dir.filePath("missing.brd") + " does not exist."},
        {true, dir.path(), dir.path() + " is a folder, not a file."},
        {true, dir.filePath("gone/x.brd"), "The folder " + dir.filePath("gone") + " does not exist."},
        {false, dir.filePath("nofolder/new.brd"), "The folder " + dir.filePath("nofolder") + " does not exist."},
        {false, dir.filePath("a/b/new.brd"), "The folder " + dir.filePath("a") + " does not exist."},
        {false, dir.filePath("here.brd/new.brd"), existing + " is a file, not a folder."},
        {false, dir.path(), dir.path() + " is a folder, not a file."},
        {false, dir.filePath("new.brd"), {}},  // a new file is fine
        {false, existing, {}},                 // overwriting was confirmed in the dialog
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // Made anew for each row, so the count of boxes below belongs to this row alone.
        BoxRecorder boxes;
        ChooserStub stub(c.answer);
        const QString title = c.open ? "Load BRD Board from File" : "Save BRD Board to File";
        const QString got = c.open ? ShowOpenDialog(nullptr, title, "All Files|*.*") : ShowSaveDialog(nullptr, title, "All Files|*.*");
        // A refused name returns the same empty path as a cancel; only the box tells the user the
        // difference.
        EXPECT_EQ(got, c.message.isEmpty() ? c.answer : QString());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(boxes.boxes.empty());
            continue;
        }
        // This must be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        const auto& b = boxes.boxes.front();
        EXPECT_EQ(b.title, title);
        EXPECT_EQ(b.icon, toolkit::MsgIcon::Exclamation);
        EXPECT_EQ(b.text, c.message);
    }
}

// The return value says whether the code is an error at all; the first argument only decides
// whether a box appears. Code 0 therefore gives false even when a box is asked for, and code 2
// gives true in silence.
TEST(FileDialog, ReportDialogErrorShowsOnlyWhenAskedAndOnlyForRealCodes) {
    BoxRecorder boxes;
    EXPECT_FALSE(ReportDialogError(true, "Open ZZT World", 0));
    EXPECT_TRUE(ReportDialogError(false, "Open ZZT World", 2));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(ReportDialogError(true, "Save ZZT World", 4242));
    EXPECT_TRUE(ReportDialogError(true, "Save ZZT World", CDERR_DIALOGFAILURE));
    // A text passed as the last argument replaces the whole message, so the third box has neither
    // the "The file dialog failed:" prefix nor an error number.
    EXPECT_TRUE(ReportDialogError(true, "Save ZZT World", FNERR_INVALIDFILENAME, "The folder /x does not exist."));
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[0].text, "The file dialog failed: Unknown Error (error 4242)");
    EXPECT_EQ(boxes.boxes[1].text, "The file dialog failed: The dialog box could not be created. (error 65535)");
    EXPECT_EQ(boxes.boxes[2].text, "The folder /x does not exist.");
    for (const auto& b : boxes.boxes) EXPECT_EQ(b.title, "Save ZZT World");

    // 0xFFFF is -1 cut to 16 bits, and both forms must find the same message.
    EXPECT_EQ(DialogErrorMessage(0xFFFF), DialogErrorMessage(-1));
    EXPECT_EQ(DialogErrorMessage(FNERR_BUFFERTOOSMALL), "The file name is too long.");
    EXPECT_EQ(DialogErrorMessage(4097), "Unknown Error");  // printer dialogs are never used
    // No message names a Windows library, structure or function.
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x3001, 0x3002, 0x3003, 0xFFFF, -1})
        for (const char* windows : {"COMDLG32", "OPENFILENAME", "lpstr", "DialogBox", "RegisterWindowMessage",
                                    "lStructSize", "ENABLE"})
            EXPECT_FALSE(DialogErrorMessage(code).contains(windows)) << code << " " << windows;
}

// The real dialog: a zero timer runs inside its modal loop and acts as the user.
TEST(FileDialog, RealDialogIsSetUpFromTheRequestAndReturnsTheChoice) {
    QTemporaryDir dir;
    const QString file = dir.filePath("town.zzt");
    Touch(file);
    struct Seen {
        QString title;
        QStringList filters;
        QString selectedFilter;
        // Starts as AnyFile, so the ExistingFile expected below can only have been read from the
        // dialog.
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QFileDialog::AcceptMode accept = QFileDialog::AcceptOpen;
        bool confirmOverwrite = false;
        QString folder;
    };
    // Queues the user's action first and then opens the dialog. The order matters, because
    // CD_ShowOpen_Save does not return until the dialog closes. The timer's function holds
    // references to the parameters of run, which are still alive because it fires inside that
    // call.
    auto run = [&](bool open, bool acceptIt, Seen& seen) {
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            // Read before selectFile, which can itself change the dialog's state.
            seen = {dlg->windowTitle(), dlg->nameFilters(), dlg->selectedNameFilter(), dlg->fileMode(),
                    dlg->acceptMode(), !dlg->testOption(QFileDialog::DontConfirmOverwrite),
                    dlg->directory().absolutePath()};
            if (!acceptIt) return dlg->reject();
            // Saving picks a name that does not exist yet; an existing one would raise the
            // overwrite question, a second modal box that nobody here answers.
            dlg->selectFile(open ? file : dir.filePath("new.zzt"));
            // QFileDialog makes accept() protected while QDialog has it public. The call is
            // virtual, so QFileDialog's own version still runs.
            static_cast<QDialog*>(dlg)->accept();  // runs the dialog's own checks
        });
        uint32_t flags = open ? OpenDialogFlags : SaveDialogFlags;
        QString name, title, filter = "All Openable Files|*.ZZT;*.SZT|All Files|*.*";
        CD_ShowOpen_Save(nullptr, flags, name, title, "", open ? "Open ZZT World" : "Save ZZT World", filter,
                         dir.path(), open);
        return name;
    };

    Seen seen;
    EXPECT_EQ(run(true, true, seen), file);
    EXPECT_EQ(seen.title, "Open ZZT World");
    EXPECT_EQ(seen.filters, QStringList({"All Openable Files (*.ZZT *.zzt *.SZT *.szt)", "All Files (*)"}));
    EXPECT_EQ(seen.selectedFilter, seen.filters.front());
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
    EXPECT_EQ(seen.accept, QFileDialog::AcceptOpen);
    // Compared as QDir objects, so a different spelling of the same folder still counts as equal.
    EXPECT_EQ(QDir(seen.folder), QDir(dir.path()));

    EXPECT_EQ(run(false, true, seen), dir.filePath("new.zzt"));
    EXPECT_EQ(seen.accept, QFileDialog::AcceptSave);
    EXPECT_TRUE(seen.confirmOverwrite);

    EXPECT_EQ(run(true, false, seen), QString());
}

// A name typed without an extension in a save dialog gets the offered name's, or the first
// filter's, so that what is saved can be opened again; a typed extension is kept.
TEST(FileDialog, SavedNameWithoutExtensionGetsOne) {
    QTemporaryDir dir;
    const QString world = "All World Files|*.ZZT;*.SAV|ZZT World Files (*.ZZT)|*.ZZT|All Files|*.*";
    const QString board = "Board Files (*.BRD)|*.BRD|All Files|*.*";
    // The extension is added in lower case even when the filter has capitals: "vault" with "*.BRD"
    // becomes "vault.brd". "*.*" supplies no extension, so "notes" stays as typed.
    const struct {
        const char* offered;
        QString filter;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"Untitled.zzt", world, "castle", "castle.zzt"},
        {"Room One.bmp", "Bitmap Files (*.BMP)|*.BMP|All Files|*.*", "shot", "shot.bmp"},
        {"", board, "vault", "vault.brd"},
        {"", board, "vault.png", "vault.png"},
        {"", "All Files|*.*", "notes", "notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the dialog opens and run inside its loop, so the references to c and dir are
        // valid for this pass.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            dlg->selectFile(dir.filePath(c.typed));
            static_cast<QDialog*>(dlg)->accept();
        });
        // Declared inside the loop because the call changes flags, name, title and filter.
        uint32_t flags = SaveDialogFlags;
        QString name = c.offered, title, filter = c.filter;
        CD_ShowOpen_Save(nullptr, flags, name, title, "", "Save", filter, dir.path(), false);
        // Converted to std::string so that a failure prints readable paths.
        EXPECT_EQ(name.toStdString(), dir.filePath(c.expected).toStdString());
    }
}
