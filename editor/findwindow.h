// FindWindow: "Find in World", a tool window beside the board that searches the open world's
// code, names, scrolls, board titles and flags, lists the matches with the match highlighted, goes
// to a match on a double click and replaces in code and names as one undo step.
#pragma once
#include "editor/layer.h"
#include <QWidget>
#include <functional>
#include <vector>

#include "editor/boardedit/find.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class WorldDocument;

class FindWindow : public QWidget {
    Q_OBJECT
public:
    // goTo shows a match in the editor (its board, its cell, its stat's code at the line).
    FindWindow(WorldDocument& doc, std::function<void(const boardedit::FindMatch&)> goTo, QWidget* parent = nullptr);

    // Searches for what the find box holds; the list shows the matches.
    void Find();
    // Replaces every match in code, names and scroll text by the replace box's text, one step.
    void ReplaceAll();
    const std::vector<boardedit::FindMatch>& Matches() const { return matches_; }

    QLineEdit* txtFind = nullptr;
    QCheckBox* chkRegex = nullptr;
    QPushButton* cmdFind = nullptr;
    QLineEdit* txtReplace = nullptr;
    QPushButton* cmdReplace = nullptr;
    QTreeWidget* lstResults = nullptr;  // one row per match, in the order of Matches()
    QLabel* lblStatus = nullptr;        // "12 matches", or why nothing was searched

private:
    bool Compile(boardedit::Finder& finder);
    void ShowMatches();

    WorldDocument& doc_;
    std::function<void(const boardedit::FindMatch&)> goTo_;
    std::vector<boardedit::FindMatch> matches_;
    bool searched_ = false;  // the list shows a search, to be done again when the world changes
    QTimer* again_ = nullptr;
};
