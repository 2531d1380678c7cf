// The editor state's area selection: what its signal announces, and how long an area of chosen
// cells (Select Same) counts.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "editor/editorstate.h"

namespace {

// Checks when the editor state announces a changed selection and when chosen cells stop counting,
// on a bare EditorState without a window. A QSignalSpy counts the selectionChanged signals while
// the tests set, repeat and clear selections. Cell sets are built on a 60 x 25 grid and handed to
// SelectCells, which also sets the rectangle round them; later changes to that rectangle decide
// whether SelectedCells still returns the set or null.
boardedit::CellSet Cells(std::initializer_list<std::pair<int, int>> cells) {
    boardedit::CellSet s(60, 25);
    for (const auto& [x, y] : cells) s.Add(x, y);
    return s;
}

TEST(EditorStateSelection, ChangesAreAnnouncedOnce) {
    EditorState state;
    QSignalSpy changed(&state, &EditorState::selectionChanged);
    const SelectionRect r{2, 5, 3, 4, 2, 3, 2};
    state.SetSelection(r);
    state.SetSelection(r);
    EXPECT_EQ(changed.count(), 1) << "setting the same rectangle again is no change";
    EXPECT_EQ(state.Selection(), r);
    state.ClearSelection();
    state.ClearSelection();
    // One signal came from the first SetSelection and one from the first ClearSelection; clearing
    // what is already empty adds none.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(state.Selection(), SelectionRect{});
}

TEST(EditorStateSelection, ChosenCellsCountWhileTheirRectangleStays) {
    struct Case {
        const char* name;
        std::function<void(EditorState&)> after;
        bool stillChosen;
    };
    const Case cases[] = {
        {"nothing else", [](EditorState&) {}, true},
        {"the same rectangle set again",
         [](EditorState& s) {
             const SelectionRect r = s.Selection();
             s.SetSelection(r);
         },
         true},
        {"a rectangle of its own", [](EditorState& s) { s.SetSelection({0, 1, 0, 1, 0, 0, 2}); }, false},
        {"deselected", [](EditorState& s) { s.ClearSelection(); }, false},
        {"deselected, then the old rectangle again",
         [](EditorState& s) {
             // Copied before the clear, which empties the selection. Setting an equal rectangle
             // afterwards does not bring the chosen cells back.
             const SelectionRect r = s.Selection();
             s.ClearSelection();
             s.SetSelection(r);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorState state;
        QSignalSpy changed(&state, &EditorState::selectionChanged);
        const boardedit::CellSet cells = Cells({{4, 2}, {9, 7}, {6, 3}});
        state.SelectCells(cells);
        EXPECT_EQ(changed.count(), 1);
        // Columns run from 4 to 9 and rows from 2 to 7, though only three cells inside are chosen.
        EXPECT_EQ(state.Selection(), (SelectionRect{4, 9, 2, 7, 4, 2, 2})) << "the rectangle round them, set";
        c.after(state);
        // An ASSERT, because the comparison below dereferences the pointer.
        ASSERT_EQ(state.SelectedCells() != nullptr, c.stillChosen);
        if (c.stillChosen) {
            EXPECT_EQ(*state.SelectedCells(), cells);
        }
    }
    EditorState state;
    state.SelectCells(boardedit::CellSet(60, 25));
    EXPECT_EQ(state.SelectedCells(), nullptr) << "no cells: nothing selected";
    EXPECT_EQ(state.Selection(), SelectionRect{});
}

}  // namespace
