// Play Music of a stat's code: which lines are queued, what of them, in which order, and that
// it starts afresh from whatever was playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/clsZZTSound.h"
#include "sound/playmusic.h"
#include "sound/soundoutput.h"

namespace {

// Discards tones and stops, so the tests can step the player without a sound device and judge it
// by its queue and playing state.
class SilentOutput : public SoundOutput {
public:
    void Tone(MusicTime, int) override {}
    void StopSound() override {}
};

}  // namespace

TEST(PlayMusic, CollectsTheNotesOfThePlayLines) {
    struct Case {
        const char* what;
        std::string code;
        // Expected notes in code order, upper-cased and without line ends. An empty string is a
        // play line with no notes; an empty list means no play line was found.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"two lines, one behind a direction", "#play cde\r\n/n#play fg\r\n", {"CDE", "FG"}},
        {"no space after #play", "#playcde\r\n", {}},
        {"line beginning with a letter", "hello #play cde\r\n", {}},
        {"line beginning with a label", ":tune\r\n#play c\r\n", {"C"}},
        {"behind ? and @", "?n#play c\r\n@name #play d\r\n", {}},
        {"a #play behind #if is a #play line; #send is not followed", "#if x then #play c\r\n#send tune\r\n:tune\r\n#play d\r\n", {"C", "D"}},
        {"the text after the first #PLAY only", "#PLAY A#PLAY B\r\n", {"A#PLAY B"}},
        {"lower case is upper-cased", "#Play q.c#d!\r\n", {"Q.C#D!"}},
        {"no line end at the end", "#play c", {"C"}},
        {"#play with nothing after it", "#play \r\n#play c\r\n", {"", "C"}},
        {"line ends of LF only", "#play c\n/i#play d\n", {"C", "D"}},
        {"line ends of CR only", "#play c\r#play d\r", {"C", "D"}},
        {"blank lines between", "\r\n\r\n#play c\r\n\r\n", {"C"}},
        {"empty code", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playmusic::CollectPlayLines(c.code), c.lines);
    }
}

TEST(PlayMusic, StopsWhatPlaysAndQueuesEachLineWithItsOwnLineEnd) {
    clsZZTSound player(std::make_unique<SilentOutput>());
    player.AddToBuffer("WCDEFG");
    // W makes each note 32 ticks, over 100 cycles, so after one cycle the first C still sounds and
    // leftover notes would spoil the exact match below.
    player.RunCycle();
    ASSERT_TRUE(player.Playing());
    // The line behind the apostrophe is skipped but the one behind /s counts, so two of the four
    // lines are queued, each closed by a carriage return.
    playmusic::PlayMusic(player, "@tune\r\n#play +c\r\n'#play x\r\n/s#play -d\r\n");
    EXPECT_EQ(player.PendingNotes(), "+C\r-D\r");
}

TEST(PlayMusic, CodeWithoutPlayLinesLeavesThePlayerSilent) {
    clsZZTSound player(std::make_unique<SilentOutput>());
    player.AddToBuffer("WC");
    player.RunCycle();
    // With nothing to queue, the long C must still be cut off, only one cycle into its 32 ticks.
    playmusic::PlayMusic(player, "#end\r\n");
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(player.PendingNotes(), "");
}
