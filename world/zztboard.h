// clsZZTBoard: one board of a world, its tiles, information, stats and their code,
// and the ZZT and Super ZZT board records it is read from and written to.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/types.h"

class clsZZTBoard {
public:
    clsZZTBoard();  // blank: one tile, width = height = 1, no stat list
    bool operator==(const clsZZTBoard&) const = default;

    // ---- board model (board.cpp) ----
    void ResetBoard(bool bSuperZZT);
    std::string BoardName() const;
    void SetBoardName(const std::string& newname);
    int BoardID(int x, int y) const;
    int BoardCol(int x, int y) const;
    void SetBoardID(int x, int y, int id, bool bStats = false);
    void SetBoardCol(int x, int y, int c);
    void GetBoardInfo(uint8_t& retShots, uint8_t& retDark, uint8_t& retRestart, uint8_t& retBoardN,
                      uint8_t& retBoardS, uint8_t& retBoardW, uint8_t& retBoardE, int16_t& retTime) const;
    void SetBoardInfo(uint8_t Shots, uint8_t Dark, uint8_t Restart, uint8_t BoardN, uint8_t BoardS,
                      uint8_t BoardW, uint8_t BoardE, int16_t Time);
    int16_t StatCount() const { return info_.StatCount; }

    // ---- records (boardio.cpp) ----
    // Readers take the whole file in memory and a 0-based offset. On a short or malformed record
    // they return false with a message in retError and leave the board as it was; retEnd is the
    // offset just past the record's content. retWarning collects what was repaired while reading
    // (binds to stats that cannot exist, an out-of-range stat count). boardnumber only names the
    // board in messages (-1: "The board").
    bool LoadBoard(const std::vector<uint8_t>& data, size_t offset, size_t& retEnd, std::string& retError,
                   std::string& retWarning, int boardnumber = -1);
    bool LoadSuperBoard(const std::vector<uint8_t>& data, size_t offset, size_t& retEnd, std::string& retError,
                        std::string& retWarning, int boardnumber = -1);
    // Writers append one record at out.size() (== offset) and return the BoardSize written,
    // or -1 with retError (out unchanged) when the record would not fit its 16-bit size field.
    // keepOversize: a record over 32767 bytes is written (its size field read unsigned) rather than
    // refused, for the recovery file.
    int SaveBoard(std::vector<uint8_t>& out, std::string& retError, int boardnumber = -1, bool keepOversize = false);
    int SaveSuperBoard(std::vector<uint8_t>& out, std::string& retError, int boardnumber = -1,
                       bool keepOversize = false);
    // Bytes the record of this board takes after its size field, as SaveBoard (ZZT) or
    // SaveSuperBoard would write it now.
    size_t RecordSize(bool bSuperZZT) const;
    // Single-board files. Saving replaces the file only once the new one is complete.
    bool LoadBoardFile(const std::string& FileName, std::string& retError, std::string& retWarning);
    bool LoadSuperBoardFile(const std::string& FileName, std::string& retError, std::string& retWarning);
    bool SaveBoardFile(const std::string& FileName, std::string& retError);
    bool SaveSuperBoardFile(const std::string& FileName, std::string& retError);
    // A single-board file's bytes: the record of the wanted kind, refused when it is plainly one
    // of the other kind. A record that cannot be read completely is loaded as far as it can be
    // and kept (IsDamaged) when its size field says it ends where the file does.
    bool LoadBoardFileBytes(const std::vector<uint8_t>& data, bool bSuperZZT, std::string& retError,
                            std::string& retWarning);

    // ---- records kept as they were read ----
    // Loads what can be read of a record known to lie in [offset, end): the name, the tiles and
    // the information as far as they are there and the stats that are whole. Always succeeds; the
    // board is damaged (below) and retWarning says where the record ended.
    void LoadDamagedBoard(const std::vector<uint8_t>& data, size_t offset, size_t end, bool bSuperZZT,
                          std::string& retWarning, int boardnumber = -1);
    // Keeps the bytes [offset, end) of a record this board was just read from, to be written back
    // instead of the model while the board stays as it was read. damaged: the record was not
    // read completely.
    void KeepRecord(const std::vector<uint8_t>& data, size_t offset, size_t end, bool bSuperZZT, bool damaged);
    // The board could not be read completely, is unchanged since, and will be written back byte
    // for byte. Editing it replaces what could not be read: call MarkEdited first.
    bool IsDamaged() const;
    // The saved record will be the one read (the board is unchanged since it was read).
    bool WritesKeptRecord() const;
    // Drops the kept record; from now on the board is written from the model. A board whose stats
    // could not be read gets a player, so that what is saved is a board the game can play.
    void MarkEdited();
    // Exits and passage destinations through `map` (board numbers); a kept record follows, so an
    // unedited board stays unedited.
    void RetargetLinks(const std::function<uint8_t(uint8_t)>& map);
    // One link: an exit (field 0..3 = N, S, W, E) or stat `stat`'s P3 (field 4), as board
    // renumbering sets it; a kept record follows as above.
    void SetLink(int field, int stat, uint8_t value);
    // One line naming the tiles of elements the game does not define, which saving turns into
    // Empty (ZZT) or into other elements (Super ZZT); empty when there are none.
    std::string UndefinedElementsWarning(int boardnumber) const;

    // ---- stat and tile operations (stats.cpp) ----
    int ObjectAt(int x, int y) const;
    int NextFreeStat(int x, int y) const;
    int CreateStat(int x, int y);
    void GetStatLocation(int StatNumber, int& xRET, int& yRET) const;
    void GetObjectInfo1(int ObjectNum, int16_t& retXStep, int16_t& retYStep, int16_t& retCycle,
                        uint8_t& retP1, uint8_t& retP2, uint8_t& retP3) const;
    void SetObjectInfo1(int ObjectNum, int16_t retXStep, int16_t retYStep, int16_t retCycle,
                        uint8_t retP1, uint8_t retP2, uint8_t retP3);
    void GetObjectInfo2(int ObjectNum, int16_t& retfollow, int16_t& retleader, uint8_t& retUnderID,
                        uint8_t& retUnderCol, int32_t& retPointer, int16_t& retInstruction,
                        int16_t& retLength) const;
    void SetObjectInfo2(int ObjectNum, int16_t retfollow, int16_t retleader, uint8_t retUnderID,
                        uint8_t retUnderCol, int32_t retPointer, int16_t retInstruction, int16_t retLength);
    void SetObjectPointer(int ObjectNum, int32_t NewPointer);
    int16_t ObjectLength(int objectnumber) const;
    void SetObjectLength(int objectnumber, int16_t newlength);
    int16_t ObjectCycle(int objectnumber) const;
    // Code as bytes, one per character (code page 437), CR turned into CR LF and back.
    std::string ObjectOOP(int ObjectNum) const;
    void SetObjectOOP(int ObjectNum, const std::string& OOPCode);
    std::string ObjectName(int objectnumber) const;
    void DeleteStat(int StatNumber);
    void EraseObjectAt(int x, int y);
    void MovePlayer(int x, int y);
    void ChangeTiles(int fromID, int fromColor, int toID, int toColor);

    // ---- glyphs (glyphs.cpp) ----
    int ObjectCharAt(int x, int y, int anim) const;

    // ---- direct access for the world, renderers and tests ----
    int Width() const { return width_; }
    int Height() const { return height_; }
    int TileCount() const { return tileCount_; }
    const std::vector<Tile>& Tiles() const { return tiles_; }
    const Stat& GetStat(int n) const { return stats_.at(static_cast<size_t>(n)); }
    Stat& StatRef(int n) { return stats_.at(static_cast<size_t>(n)); }
    const BoardInfo& Info() const { return info_; }
    BoardInfo& InfoRef() { return info_; }
    int16_t BoardSizeField() const { return boardSize_; }
    bool HasStatList() const { return !stats_.empty(); }
    // The player's view a Super ZZT record keeps at bytes 8 to 11 of its board information:
    // 1-based left column and top row.
    int16_t SuperViewLeft() const { return static_cast<int16_t>(superInfo_[8] | superInfo_[9] << 8); }
    int16_t SuperViewTop() const { return static_cast<int16_t>(superInfo_[10] | superInfo_[11] << 8); }
    void SetSuperView(int16_t left, int16_t top) {
        superInfo_[8] = static_cast<uint8_t>(left), superInfo_[9] = static_cast<uint8_t>(left >> 8);
        superInfo_[10] = static_cast<uint8_t>(top), superInfo_[11] = static_cast<uint8_t>(top >> 8);
    }

private:
    int width_ = 1;
    int height_ = 1;
    int tileCount_ = 1;
    std::vector<Tile> tiles_;
    int16_t boardSize_ = 0;
    uint8_t nameLength_ = 0;
    std::array<uint8_t, 50> name_{};
    BoardInfo info_;
    std::vector<Stat> stats_;  // 151 slots once reset or loaded; empty on a blank board

    // Super ZZT parts, carried between reading and writing a Super ZZT record.
    int16_t superBoardSize_ = 0;
    uint8_t superNameLength_ = 0;
    std::array<uint8_t, 60> superName_{};
    std::array<uint8_t, 30> superInfo_{};
    // The 60-byte Super ZZT name is written back as read until the name is set.
    bool superNameKept_ = false;
    // Tiles of the last record read whose element would be saved as another one.
    int undefinedTiles_ = 0;

    // The record as read, with where its fields lie and the board as decoded from it (boardio.cpp).
    struct Kept;
    std::shared_ptr<const Kept> kept_;
    // Where the reader found the information block and each whole stat, from the record's start.
    struct Layout {
        size_t infoAt = SIZE_MAX;
        std::vector<size_t> statAt;
    };

    // The common reader. limit: bytes past it are not read. partial: stop at the first missing
    // part and keep what was read (retCut names it) instead of failing.
    bool ReadRecord(const std::vector<uint8_t>& data, size_t offset, size_t limit, bool bSuperZZT, bool partial,
                    size_t& retEnd, std::string& retCut, std::string& retWarning, int boardnumber, Layout* layout);
    bool SameContent(const clsZZTBoard& o) const;

    void ResolveBinds(std::string& retWarning, int boardnumber);
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Tile& TileAt(int x, int y) { return tiles_[static_cast<size_t>(y * width_ + x)]; }
    const Tile& TileAt(int x, int y) const { return tiles_[static_cast<size_t>(y * width_ + x)]; }
};
