// The editor as an installed Linux program: the per-user kov.cfg, the recent list's entries,
// and what a save into a path that cannot be written says.
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/recentfiles.h"
#include "display/modFont.h"
#include "editor/toolpanel.h"
#include "filecmd_support.h"

namespace {

using kovtest::FileEditorTest;

// Sets an environment variable for the life of the object (unset when `value` is null).
class EnvOverride {
public:
    EnvOverride(const char* name, const QByteArray* value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        if (had_) old_ = qgetenv(name);
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
    ~EnvOverride() {
        if (had_) qputenv(name_, old_);
        else qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// ---- the per-user configuration file ----

struct UserConfigCase {
    const char* what;
    bool xdgSet;            // XDG_CONFIG_HOME names the folder; else HOME/.config is used
    const char* userText;   // Talvoren/kov.cfg in the per-user folder (nullptr: none)
    const char* appText;    // kov.cfg in the program's folder (nullptr: none)
    int shortcut1;          // element of shortcut slot 1 afterwards
    int glyphHeight;
};

void PrintTo(const UserConfigCase& c, std::ostream* os) { *os << c.what; }

// Starts the editor with a program folder and a per-user configuration folder of its own.
class UserConfigTest : public FileEditorTest, public ::testing::WithParamInterface<UserConfigCase> {
protected:
    QTemporaryDir appDir, home;
    std::unique_ptr<EnvOverride> xdg, homeVar;

    void SetUp() override {
        ASSERT_TRUE(appDir.isValid() && home.isValid());
        const UserConfigCase& c = GetParam();
        const QByteArray homePath = home.path().toLocal8Bit();
        const QByteArray xdgPath = homePath + "/xdg";
        homeVar = std::make_unique<EnvOverride>("HOME", &homePath);
        xdg = std::make_unique<EnvOverride>("XDG_CONFIG_HOME", c.xdgSet ? &xdgPath : nullptr);
        const QString userFolder = home.path() + (c.xdgSet ? "/xdg/Talvoren/" : "/.config/Talvoren/");
        ASSERT_TRUE(QDir().mkpath(userFolder));
        if (c.userText) kovtest::WriteBytes(userFolder + "kov.cfg", c.userText);
        // A font that only the per-user folder holds: a bare FONT name finds it beside the file.
        kovtest::WriteBytes(userFolder + "mine.bin", QByteArray(256 * 10, '\x42'));
        if (c.appText) kovtest::WriteBytes(appDir.filePath("kov.cfg"), c.appText);
        SetAppFolderOverride(appDir.path() + QLatin1Char('/'));
        FileEditorTest::SetUp();
    }
    void TearDown() override {
        FileEditorTest::TearDown();
        SetAppFolderOverride(std::nullopt);
        xdg.reset();
        homeVar.reset();
    }
};

const UserConfigCase kUserConfigCases[] = {
    {"UserFileWhenTheProgramFolderHasNone", true, "SHORTCUT1=Water\n", nullptr, 19, 16},
    {"UserFileUnderHomeWithoutXdgConfigHome", false, "SHORTCUT1=Forest\n", nullptr, 20, 16},
    {"ProgramFolderFileWins", true, "SHORTCUT1=Water\n", "SHORTCUT1=Forest\n", 20, 16},
    {"NeitherLeavesTheDefaults", true, nullptr, nullptr, 22, 16},
    {"FontNamedBesideTheUserFile", true, "FONT=mine.bin\n", nullptr, 22, 10},
    // A program-folder file's bare names are not looked up in the per-user folder.
    {"ProgramFolderFileDoesNotReachIntoTheUserFolder", true, nullptr, "FONT=mine.bin\n", 22, 16},
};

TEST_P(UserConfigTest, ReadAtStartUp) {
    const UserConfigCase& c = GetParam();
    EXPECT_EQ(f->Tools->Shortcuts[1], c.shortcut1);
    EXPECT_EQ(modFont::GlyphHeight(), c.glyphHeight);
    EXPECT_EQ(f->picMain->height(), 25 * c.glyphHeight);
    EXPECT_EQ(f->LoadedFontName, c.glyphHeight == 10 ? QStringLiteral("mine.bin") : QString());
}

INSTANTIATE_TEST_SUITE_P(Folders, UserConfigTest, ::testing::ValuesIn(kUserConfigCases),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
