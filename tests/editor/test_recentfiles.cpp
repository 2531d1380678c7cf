// The recent-file list: order, duplicates ignoring case, the eight-entry limit, the settings
// store round trip and the "[&C] Recent Files" submenu it builds.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/modRegistry.h"
#include "editor/recentfiles.h"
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

TEST_F(RecentFilesTest, NewestFirstAndReopeningKeepsTheOrder) {
    AddRecentFile("/w/a.zzt");
    AddRecentFile("/w/b.zzt");
    AddRecentFile("/w/c.szt");
    AddRecentFile("/w/b.zzt");    // the same file: no new entry, no move to the top
    AddRecentFile("/w//./a.zzt");  // the same file written another way
    EXPECT_EQ(RecentFiles, List({"/w/c.szt", "/w/b.zzt", "/w/a.zzt"}));
    // Letter case names another file on Linux: Town.zzt and TOWN.ZZT may sit side by side.
    AddRecentFile("/W/B.ZZT");
    AddRecentFile("/w/A.zzt");
    EXPECT_EQ(RecentFiles, List({"/w/A.zzt", "/W/B.ZZT", "/w/c.szt", "/w/b.zzt", "/w/a.zzt"}));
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

// Entries of the same file name show their folders (the home folder as "~"); others do not.
TEST_F(RecentFilesTest, SameFileNamesShowTheirFolders) {
    const QString home = QDir::homePath();
    RecentFiles = {home + "/worlds/town.zzt", "/srv/old/town.zzt", "/srv/old/caves.zzt", "",
                   "/town.zzt",               "/srv/old/TOWN.ZZT", "C:\\games\\town.zzt", home + "/Tom & Co/town.zzt"};
    const QStringList expected = {"[&1] town.zzt  (~/worlds)",
                                  "[&2] town.zzt  (/srv/old)",
                                  "[&3] caves.zzt",
                                  "",
                                  "[&5] town.zzt  (/)",
                                  "[&6] TOWN.ZZT",  // another name on Linux
                                  "[&7] town.zzt  (C:\\games)",
                                  "[&8] town.zzt  (~/Tom && Co)"};
    for (int i = 1; i <= 8; ++i) {
        if (RecentFiles[size_t(i - 1)].isEmpty()) continue;
        EXPECT_EQ(RecentFileCaption(i), expected[i - 1]) << i;
    }
    // A home folder's sibling of a longer name is not under home.
    EXPECT_EQ(RecentFolderText(home + "2/x.zzt"), home + "2");
}

TEST_F(RecentFilesTest, EachItemShowsItsFullPathAsToolTip) {
    QMenu file;
    QMenu* sub = file.addMenu("[&C] Recent Files");
    toolkit::clsMenuArray items(sub);
    RecentFiles = List({"/home/u/worlds/town.zzt", "", "/srv/Tom & Co/caves.szt"});
    ConstructRecentMenu(items, sub->menuAction());
    EXPECT_TRUE(sub->toolTipsVisible());
    ASSERT_NE(items.Item(1), nullptr);
    ASSERT_NE(items.Item(3), nullptr);
    EXPECT_EQ(items.Item(1)->toolTip(), "/home/u/worlds/town.zzt");
    EXPECT_EQ(items.Item(3)->toolTip(), "/srv/Tom & Co/caves.szt");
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
