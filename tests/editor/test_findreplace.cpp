// Replace across a real world as one step of the document: undone, the world is the one loaded,
// byte for byte; redone, it is the replaced one again.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/boardedit/find.h"
#include "editor/worlddocument.h"
#include "support/paths.h"
#include "world/zztworld.h"

namespace {

std::vector<uint8_t> Bytes(const clsZZTWorld& w) {
    clsZZTWorld copy = w;
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_TRUE(copy.EncodeWorld(out, error)) << error;
    return out;
}

}  // namespace

TEST(FindReplace, OneStepThatUndoesToTheWorldAsLoaded) {
    KOV_REQUIRE_WORLDS();
    WorldDocument doc;
    std::string error, warning;
    ASSERT_TRUE(doc.LoadWorld((kovtest::WorldsDir() / "TOWN.ZZT").string(), error, warning)) << error;
    const clsZZTWorld loaded = doc.World();
    const std::vector<uint8_t> loadedBytes = Bytes(loaded);

    boardedit::Finder finder;
    ASSERT_TRUE(finder.Compile({"gems?", true}, error)) << error;
    clsZZTWorld after = doc.World();
    const auto r = boardedit::ReplaceInWorld(after, finder, "coins");
    ASSERT_GT(r.Boards.size(), 3u);
    doc.ReplaceWorld(after, QStringLiteral("Replace"));
    ASSERT_EQ(doc.UndoStack().count(), 1);
    EXPECT_TRUE(doc.World() == after);
    EXPECT_TRUE(boardedit::FindInWorld(doc.World(), finder).empty());

    doc.UndoStack().undo();
    EXPECT_TRUE(doc.World() == loaded);
    EXPECT_EQ(Bytes(doc.World()), loadedBytes);
    EXPECT_FALSE(doc.IsModified());
    doc.UndoStack().redo();
    EXPECT_TRUE(doc.World() == after);
}
