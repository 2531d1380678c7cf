// OptimizeCommands: the "O&ptimize" menu's commands: the clean-ups of the board-editing layer on
// a copy of the world, each handed to the document as one undo step, with the messages that
// report what they did. Given the document and the window that shows it.
#pragma once
#include "editor/layer.h"
#include <QString>
#include <functional>

#include "editor/commands.h"

class clsZZTWorld;

class OptimizeCommands {
public:
    explicit OptimizeCommands(commands::CommandContext& c);

    void EmptiesOnBoard();
    void BindsOnBoard();
    void PointersOnBoard();
    void EmptiesEverywhere();
    void BindsEverywhere();
    void PointersEverywhere();
    void DeleteUnusedBoards();
    void PerformAll();

private:
    // Runs `change` on a copy of the world and hands the copy to the document as one step.
    void Step(const QString& text, const std::function<void(clsZZTWorld&)>& change);

    WorldDocument& doc_;
    frmEdit& window_;  // the board menu and the view follow a change of the board list
};
