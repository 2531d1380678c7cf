// Helpers of the file command tests: a scripted file chooser, a scratch folder and small
// world, board and raw files made on the spot.
#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "editor/recentfiles.h"
#include "platform/modCOMDLG32.h"
#include "test_frmEdit_fixture.h"
#include "world/zztworld.h"

namespace kovtest {

// Answers the file dialogs from a queue (Cancel when it runs dry) and keeps every request.
struct ChooserScript {
    std::vector<FileRequest> seen;
    std::deque<QString> answers;
    ChooserScript() {
        SetFileChooser([this](const FileRequest& r) {
            seen.push_back(r);
            if (answers.empty()) return QString();
            QString a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    ~ChooserScript() { SetFileChooser({}); }
};

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// The running editor with a scratch folder, scripted dialogs and an empty recent list.
class FileEditorTest : public EditorTest {
protected:
    QTemporaryDir dir;
    ChooserScript chooser;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EditorTest::SetUp();
        if (HasFatalFailure()) return;
        RecentFiles.fill(QString());  // whatever the settings store held
        f->ConstructMenus();
    }
    void TearDown() override {
        RecentFiles.fill(QString());
        EditorTest::TearDown();
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    const clsZZTWorld& W() const { return f->World(); }
    // Where the undo stack stands: each step pushed moves it on by one.
    int Steps() { return f->Doc.UndoStack().index(); }
    // The open world as the save would write it, to compare whole worlds exactly.
    std::vector<uint8_t> Bytes() {
        std::vector<uint8_t> out;
        std::string error;
        clsZZTWorld copy = W();
        EXPECT_TRUE(copy.EncodeWorld(out, error)) << error;
        return out;
    }

    // A world file of two boards named after the file; `edit` changes it before saving.
    QString MakeWorld(const QString& name, bool super, const std::function<void(clsZZTWorld&)>& edit = {}) {
        clsZZTWorld w;
        w.NewWorld(super);
        if (edit) edit(w);
        std::string err;
        EXPECT_TRUE(w.SaveWorld(Path(name).toStdString(), false, err)) << err;
        return Path(name);
    }

    // A single-board file of the given kind whose board has this name.
    QString MakeBoard(const QString& name, const std::string& boardName, bool super = false) {
        clsZZTWorld w;
        w.NewWorld(super);
        w.SetBoardName(1, boardName);
        w.SetBoardID(1, 3, 4, 21);
        std::string err;
        EXPECT_TRUE(w.SaveBoard(1, Path(name).toStdString(), err)) << err;
        return Path(name);
    }

    // The captions of a menu's entries in order, "-" for separators.
    static QStringList Captions(QMenu* menu) {
        QStringList out;
        for (QAction* a : menu->actions()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // Messages of the recorder from `from` on.
    std::vector<toolkit::MsgRequest> MessagesSince(size_t from) const {
        return {msgs.seen.begin() + static_cast<std::ptrdiff_t>(std::min(from, msgs.seen.size())), msgs.seen.end()};
    }
};

}  // namespace kovtest
