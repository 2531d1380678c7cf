// The recent-file list: order, duplicates ignoring case, the eight-entry limit, the settings
// store round trip and the "[&C] Recent Files" submenu it builds.
#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/modRegistry.h"
#include "app/recentfiles.h"
#include "platform/toolkit.h"

namespace {

// Each test gets its own settings folder: tests of this program run side by side.
class RecentFilesTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
        RecentFiles.fill(QString());
    }
    static QSettings Store() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Talvoren", "Kov editor"); }
};

std::array<QString, 8> List(std::initializer_list<const char*> entries) {
    std::array<QString, 8> a;
    size_t i = 0;
    for (const char* e : entries) a[i++] = QString::fromUtf8(e);
    return a;
}

}  // namespace

TEST_F(RecentFilesTest, NewestFirstAndReopeningInAnyCaseKeepsTheOrder) {
    AddRecentFile("/w/a.zzt");
    AddRecentFile("/w/b.zzt");
    AddRecentFile("/w/c.szt");
    AddRecentFile("/W/B.ZZT");  // same file, other case: no new entry, no move to the top
    AddRecentFile("/w/a.zzt");
    EXPECT_EQ(RecentFiles, List({"/w/c.szt", "/w/b.zzt", "/w/a.zzt"}));
}

TEST_F(RecentFilesTest, NinthFilePushesTheOldestOut) {
    for (int i = 1; i <= 9; ++i) AddRecentFile(QStringLiteral("/w/%1.zzt").arg(i));
    EXPECT_EQ(RecentFiles, List({"/w/9.zzt", "/w/8.zzt", "/w/7.zzt", "/w/6.zzt", "/w/5.zzt", "/w/4.zzt", "/w/3.zzt",
                                 "/w/2.zzt"}));
    // The dropped one is new again.
    AddRecentFile("/w/1.zzt");
    EXPECT_EQ(RecentFiles[0], "/w/1.zzt");
    EXPECT_EQ(RecentFiles[7], "/w/3.zzt");
}

TEST_F(RecentFilesTest, StoreHoldsRecent0To7AndGapsSurviveTheRoundTrip) {
    RecentFiles = List({"C:\\games\\town.zzt", "", "/home/u/dungeon.szt", "", "/w/Town, part 2.zzt", "/w/caf\u00e9=1;x.szt"});
    SaveRecentFiles();
    Store().sync();
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("Recent%1").arg(i);
        ASSERT_TRUE(Store().contains(name)) << name.toStdString();  // empty entries are written too
        EXPECT_EQ(Store().value(name).toString(), RecentFiles[static_cast<size_t>(i)]);
    }
    RecentFiles.fill("junk");
    LoadRecentFiles();
    EXPECT_EQ(RecentFiles, List({"C:\\games\\town.zzt", "", "/home/u/dungeon.szt", "", "/w/Town, part 2.zzt", "/w/caf\u00e9=1;x.szt"}));
}

TEST_F(RecentFilesTest, MissingValuesLoadAsEmptyAndTextStopsAtNul) {
    Store().setValue("Recent3", QString("/w/x.zzt") + QChar(0) + "rest");
    Store().sync();
    RecentFiles.fill("junk");
    LoadRecentFiles();
    EXPECT_EQ(RecentFiles, List({"", "", "", "/w/x.zzt"}));
    EXPECT_EQ(GetRegString(RegRoot::CurrentUser, ProgramKeyPath, "NoSuchValue"), QString());
    EXPECT_EQ(GetRegString(RegRoot::CurrentUser, "SOFTWARE\\Talvoren\\No such program", "Recent0"), QString());
}

TEST_F(RecentFilesTest, CaptionsShowNumberAndFileNameOnly) {
    RecentFiles = List({"C:\\games\\TOWN.ZZT", "/home/u/caves.szt", "plain.zzt"});
    EXPECT_EQ(RecentFileCaption(1), "[&1] TOWN.ZZT");
    EXPECT_EQ(RecentFileCaption(2), "[&2] caves.szt");
    EXPECT_EQ(RecentFileCaption(3), "[&3] plain.zzt");  // no folder: shown whole
    RecentFiles = List({"/home/u/Tom & Jerry.zzt"});
    EXPECT_EQ(RecentFileCaption(1), "[&1] Tom && Jerry.zzt");  // shows "Tom & Jerry.zzt"
}

TEST_F(RecentFilesTest, SubmenuNumbersFollowEntryPlacesAndHidesWhenEmpty) {
    QMenu file;
    QMenu* sub = file.addMenu("[&C] Recent Files");
    toolkit::clsMenuArray items(sub);

    RecentFiles = List({"/w/a.zzt", "", "/w/c.zzt"});
    ConstructRecentMenu(items, sub->menuAction());
    QStringList shown;
    for (QAction* a : sub->actions())
        if (a->isVisible()) shown << a->text();
    EXPECT_EQ(shown, QStringList({"[&1] a.zzt", "[&3] c.zzt"}));
    EXPECT_TRUE(sub->menuAction()->isVisible());

    // Choosing an item reports its number; the window opens entry number - 1.
    int clicked = -1;
    QObject::connect(&items, &toolkit::clsMenuArray::Click, [&](int i) { clicked = i; });
    items.Item(3)->trigger();
    EXPECT_EQ(clicked, 3);

    // Rebuilding replaces the items instead of adding to them.
    RecentFiles = List({"/w/new.zzt"});
    ConstructRecentMenu(items, sub->menuAction());
    shown.clear();
    for (QAction* a : sub->actions())
        if (a->isVisible()) shown << a->text();
    EXPECT_EQ(shown, QStringList({"[&1] new.zzt"}));

    RecentFiles.fill(QString());
    ConstructRecentMenu(items, sub->menuAction());
    EXPECT_FALSE(sub->menuAction()->isVisible());
    EXPECT_EQ(items.UBound(), 0);
}
