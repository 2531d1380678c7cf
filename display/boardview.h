// clsBoardView: draws the current board of the world into modFont's frames as the game shows it.
#pragma once
#include <QImage>
#include <cstdint>
#include <vector>

#include "world/zztworld.h"

class clsBoardView {
public:
    explicit clsBoardView(const clsZZTWorld& world);
    int Board = 0;                 // CurrentBoard
    int HScroll = 0, VScroll = 0;  // scroll bar values (board cell of view cell 0,0)
    int BoardWidth = 60, BoardHeight = 25;
    int ViewCols = 60, ViewRows = 25;  // the cells the view shows (and the frames hold)
    int AnimFrame = 0, BlinkTick = 0;
    int16_t BlinkToggle = 0, Animate = -1;
    int MaxStats = 150;
    float ViewScale = 1.0f;
    bool PasteMode = false; int PasteX = 0, PasteY = 0, PasteW = 0, PasteH = 0;  // board cells
    void DrawTileAt(int vx, int vy);
    void DrawAllTiles();              // the drawing loop of RefreshBoard (no present, no caption)
    void DrawMethod();                // present the whole shown frame to the target at ViewScale
    void PresentTileAt(int bx, int by);
    // Whether board cell (bx, by) lies under the paste preview or its outline, which stand
    // over the board while PASTE mode lasts.
    bool UnderPaste(int bx, int by) const;
    void RedrawNeighbours(int vx, int vy);
    struct StatMark { int vx, vy; bool hasCode, changed; };
    // tmrMain steps 1-4: animation frame, blink tick, redraw+present the stat cells whose look
    // changed, blink step. Returns the view cells of the stats inside the view (for the optional
    // outline markers), each with whether it was drawn again.
    std::vector<StatMark> Tick();
    // Whether Tick would change what the view shows: with animation on, a stat whose glyph or
    // colour follows the frame (stars, conveyors, spinning guns, transporters, dragon pups,
    // scrolls), or a blinking cell in the view.
    bool Moves() const;
    // Outlines over the target in view units (8 x 16 units per cell, ViewCols x ViewRows cells).
    // dotted: two pixels drawn, two left, along each edge.
    void DrawUnitsRect(int x1, int y1, int x2, int y2, QRgb color, bool dotted = false);
    void DrawUnitsLine(int x1, int y1, int x2, int y2, QRgb color);
    // Composes the view at frame 0 into an image of the view's cells at one pixel per font
    // pixel, same code as the view.
    QImage RenderView();

    // The glyph and colour DrawTileAt draws for board cell (bx, by); false outside the board.
    bool TileLook(int bx, int by, int& retGlyph, int& retColor) const;

private:
    const clsZZTWorld& world_;
    bool StatGlyph(int e, int bx, int by, int n, int& glyph) const;
};

void DrawWholeBoard(const clsZZTWorld& world, int boardnumber);  // the start-up plain draw
