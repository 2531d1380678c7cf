// clsZZTWorld: the open world — header, 256 board slots, kind and unsaved-changes flags —
// with the ZZT (.ZZT/.SAV) and Super ZZT (.SZT) world files.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/types.h"
#include "world/zztboard.h"

class clsZZTWorld {
public:
    explicit clsZZTWorld(bool bSuperZZT = false);  // an empty world of that kind (NewWorld)
    // Deep copies: undo keeps whole worlds for world-wide steps.
    clsZZTWorld(const clsZZTWorld& other);
    clsZZTWorld& operator=(const clsZZTWorld& other);
    clsZZTWorld(clsZZTWorld&&) noexcept = default;
    clsZZTWorld& operator=(clsZZTWorld&&) noexcept = default;
    // Everything a file would hold (boards in use, header, kind); the unsaved flag is not compared.
    bool operator==(const clsZZTWorld& other) const;

    // ---- world files ----
    void NewWorld(bool bSuperZZT);
    // The questions a load may ask; the text is the question to show (Yes/No), true = Yes.
    // UnidentifiedType: the first word is neither -1 nor -2; Yes loads it as a ZZT world.
    // CutShort: the file ends inside (or before) board N; Yes opens the N boards before it.
    enum class LoadQuestion { UnidentifiedType, CutShort };
    using Ask = std::function<bool(LoadQuestion kind, const std::string& question)>;
    static constexpr const char* UnidentifiedQuestion = "This world doesn't have an identifiable type. Load anyway?";
    // On failure the open world is left exactly as it was and retError says why, with two
    // exceptions around the unidentified-type question: without `ask` such a file is refused like
    // any other bad file; when `ask` answers No the world becomes the empty ZZT world and the
    // result is false with retError empty (the user cancelled, there is nothing to report).
    // Without `ask` a file cut short is refused; No to that question refuses it too.
    // On success retWarning says what needed repairing to read the file (empty when nothing did).
    // The caller selects the start board afterwards (the model knows no editor state).
    bool LoadWorld(const std::string& FileName, std::string& retError, std::string& retWarning,
                   const Ask& ask = {});
    // The same from the file's bytes.
    bool LoadWorldFromBytes(const std::vector<uint8_t>& data, std::string& retError, std::string& retWarning,
                            const Ask& ask = {});
    // Names the world after the file, writes a temporary file next to FileName and renames it over
    // FileName only when complete; on failure the file on disk, the name and the flag stay as they were.
    bool SaveWorld(const std::string& FileName, bool bForTest, std::string& retError);
    // The whole file as bytes, as SaveWorld would write it, with the world name as it is now.
    // keepOversize: boards over 32767 bytes are written as they are (the loader reads them back).
    bool EncodeWorld(std::vector<uint8_t>& out, std::string& retError, bool keepOversize = false);

    // ---- boards ----
    int16_t BoardCount() const { return info_.LastBoard; }
    int CreateNewBoard();  // -1 when board 255 exists already
    void DeleteBoard(int boardnumber);
    // Raw board list edits for undo: no exit, passage or start board is touched.
    // InsertBoard puts a copy at `at` (1..LastBoard+1), moving later boards up; false when full.
    bool InsertBoard(int at, const clsZZTBoard& b);
    // RemoveBoard takes board `at` (1..LastBoard) out, moving later boards down.
    void RemoveBoard(int at);
    bool SaveBoard(int boardnumber, const std::string& FileName, std::string& retError);
    // Single-board files of the world's kind; board numbers outside 0..255 are refused.
    bool LoadBoard(int boardnumber, const std::string& FileName, std::string& retError);
    bool LoadBoard(int boardnumber, const std::string& FileName, std::string& retError, std::string& retWarning);
    // The same from a board file's bytes.
    bool LoadBoardFromBytes(int boardnumber, const std::vector<uint8_t>& data, std::string& retError,
                            std::string& retWarning);
    // A board that could not be read completely and is kept as it was read (clsZZTBoard::IsDamaged);
    // MarkBoardEdited before its first change. False for numbers outside 0..255.
    bool IsBoardDamaged(int boardnumber) const;
    void MarkBoardEdited(int boardnumber);
    void ChangeAllTiles(int fromID, int fromColor, int toID, int toColor);
    // Bytes a board's record takes after its size field in this world's format. The games load a
    // board into a buffer of GameBoardLimit bytes: a larger board corrupts their memory.
    size_t BoardRecordSize(int boardnumber) const { return board(boardnumber).RecordSize(superZZT_); }
    static constexpr size_t GameBoardLimit = 20000;

    // ---- header ----
    int16_t StartBoard() const { return info_.StartBoard; }
    void SetStartBoard(int newboard) { info_.StartBoard = static_cast<int16_t>(newboard); }
    std::string WorldName() const;
    void SetWorldName(const std::string& newname);
    void GetWorldInfo1(int16_t& xAmmo, int16_t& xGems, std::array<uint8_t, 7>& xKeys, int16_t& xHealth,
                       int16_t& xTorches, int16_t& xTorchCycles, int16_t& xEnergyCycles) const;
    void SetWorldInfo1(int16_t xAmmo, int16_t xGems, const std::array<uint8_t, 7>& xKeys, int16_t xHealth,
                       int16_t xTorches, int16_t xTorchCycles, int16_t xEnergyCycles);
    void GetWorldInfo2(int16_t& xScore, std::array<std::string, 16>& xFlagNames, int16_t& xTimePassed,
                       uint8_t& xLocked) const;
    void SetWorldInfo2(int16_t xScore, const std::array<std::string, 16>& xFlagNames, int16_t xTimePassed,
                       uint8_t xLocked);
    // The header as stored (the board count excepted), for exact undo of header edits.
    struct Header {
        WorldInfo Info;
        std::array<FlagName, 6> ExtraFlags{};
        std::array<uint8_t, 404> SuperBytes{};
        bool operator==(const Header&) const = default;
    };
    Header GetHeader() const { return {info_, extraFlags_, superHeader_}; }
    // Keeps the world's own LastBoard.
    void SetHeader(const Header& h) {
        const int16_t last = info_.LastBoard;
        info_ = h.Info;
        info_.LastBoard = last;
        extraFlags_ = h.ExtraFlags;
        superHeader_ = h.SuperBytes;
    }
    bool UnsavedChanges() const { return unsaved_; }
    bool IsSuperZZT() const { return superZZT_; }
    const WorldInfo& Info() const { return info_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // ---- tiles, with bounds checks ----
    int BoardID(int boardnumber, int x, int y) const;
    int BoardCol(int boardnumber, int x, int y) const;
    void SetBoardID(int boardnumber, int x, int y, int id);
    void SetBoardCol(int boardnumber, int x, int y, int c);

    // ---- forwarding to the board named ----
    int16_t StatCount(int b) const { return board(b).StatCount(); }
    std::string BoardName(int b) const { return board(b).BoardName(); }
    void SetBoardName(int b, const std::string& n) { board(b).SetBoardName(n); }
    void GetBoardInfo(int b, uint8_t& retShots, uint8_t& retDark, uint8_t& retRestart, uint8_t& retBoardN,
                      uint8_t& retBoardS, uint8_t& retBoardW, uint8_t& retBoardE, int16_t& retTime) const {
        board(b).GetBoardInfo(retShots, retDark, retRestart, retBoardN, retBoardS, retBoardW, retBoardE, retTime);
    }
    void SetBoardInfo(int b, uint8_t Shots, uint8_t Dark, uint8_t Restart, uint8_t BoardN, uint8_t BoardS,
                      uint8_t BoardW, uint8_t BoardE, int16_t Time) {
        board(b).SetBoardInfo(Shots, Dark, Restart, BoardN, BoardS, BoardW, BoardE, Time);
    }
    void ResetBoard(int b) { board(b).ResetBoard(superZZT_); }
    int ObjectCharAt(int b, int x, int y, int anim) const { return board(b).ObjectCharAt(x, y, anim); }
    void MovePlayer(int b, int x, int y) { board(b).MovePlayer(x, y); }
    void GetStatLocation(int b, int StatNumber, int& xRET, int& yRET) const {
        board(b).GetStatLocation(StatNumber, xRET, yRET);
    }
    void GetObjectInfo1(int b, int n, int16_t& xs, int16_t& ys, int16_t& cy, uint8_t& p1, uint8_t& p2,
                        uint8_t& p3) const {
        board(b).GetObjectInfo1(n, xs, ys, cy, p1, p2, p3);
    }
    void SetObjectInfo1(int b, int n, int16_t xs, int16_t ys, int16_t cy, uint8_t p1, uint8_t p2, uint8_t p3) {
        board(b).SetObjectInfo1(n, xs, ys, cy, p1, p2, p3);
    }
    void GetObjectInfo2(int b, int n, int16_t& fo, int16_t& le, uint8_t& uid, uint8_t& uc, int32_t& ptr,
                        int16_t& ins, int16_t& len) const {
        board(b).GetObjectInfo2(n, fo, le, uid, uc, ptr, ins, len);
    }
    void SetObjectInfo2(int b, int n, int16_t fo, int16_t le, uint8_t uid, uint8_t uc, int32_t ptr, int16_t ins,
                        int16_t len) {
        board(b).SetObjectInfo2(n, fo, le, uid, uc, ptr, ins, len);
    }
    void SetObjectPointer(int b, int n, int32_t p) { board(b).SetObjectPointer(n, p); }
    int CreateStat(int b, int x, int y) { return board(b).CreateStat(x, y); }
    int NextFreeStat(int b, int x, int y) const { return board(b).NextFreeStat(x, y); }
    int ObjectAt(int b, int x, int y) const { return board(b).ObjectAt(x, y); }
    void EraseObjectAt(int b, int x, int y) { board(b).EraseObjectAt(x, y); }
    std::string ObjectOOP(int b, int n) const { return board(b).ObjectOOP(n); }
    void SetObjectOOP(int b, int n, const std::string& code) { board(b).SetObjectOOP(n, code); }
    void ChangeTiles(int b, int fi, int fc, int ti, int tc) { board(b).ChangeTiles(fi, fc, ti, tc); }
    std::string ObjectName(int b, int n) const { return board(b).ObjectName(n); }
    int16_t ObjectLength(int b, int n) const { return board(b).ObjectLength(n); }
    void SetObjectLength(int b, int n, int16_t l) { board(b).SetObjectLength(n, l); }
    int16_t ObjectCycle(int b, int n) const { return board(b).ObjectCycle(n); }
    void DeleteStat(int b, int n) { board(b).DeleteStat(n); }

    // Direct access for renderers, commands and tests. Board numbers outside 0..255 throw.
    const clsZZTBoard& board(int b) const { return *boards_.at(static_cast<size_t>(b)); }
    clsZZTBoard& board(int b) { return *boards_.at(static_cast<size_t>(b)); }
    void SetUnsavedChanges(bool v) { unsaved_ = v; }

private:
    std::array<std::unique_ptr<clsZZTBoard>, 256> boards_;
    WorldInfo info_;
    // Super ZZT header bytes (404) kept so that uninterpreted bytes and flags 10..15 survive.
    std::array<uint8_t, 404> superHeader_{};
    std::array<FlagName, 6> extraFlags_{};  // flags 10..15
    int width_ = 60;
    int height_ = 25;
    int tileCount_ = 1500;
    bool unsaved_ = false;
    bool superZZT_ = false;

    bool Inside(int boardnumber, int x, int y) const {
        return boardnumber >= 0 && boardnumber <= 255 && x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    void SuperHeaderToInfo();  // superHeader_ -> info_ and flags 10..15
    void InfoToSuperHeader();  // info_ and flags 10..15 -> superHeader_
};
