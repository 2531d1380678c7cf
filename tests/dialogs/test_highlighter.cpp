// ZZT-OOP colouring, line by line: which parts of a line are named, labels, commands, messages,
// moves, words of the language, numbers, music, choices and centred text.
#include <gtest/gtest.h>

#include <QString>
#include <QTextDocument>
#include <QTextLayout>
#include <string>
#include <vector>

#include "dialogs/clsOOPHighlighter.h"

namespace {

using Kind = clsOOPHighlighter::Kind;

// Count has no text of its own: it leaves the switch and ends at "?", as would a value outside the
// list.
const char* KindName(Kind k) {
    switch (k) {
    case Kind::Name: return "name";
    case Kind::Label: return "label";
    case Kind::Comment: return "comment";
    case Kind::Command: return "command";
    case Kind::Message: return "message";
    case Kind::Move: return "move";
    case Kind::Word: return "word";
    case Kind::Number: return "number";
    case Kind::Music: return "music";
    case Kind::Link: return "link";
    case Kind::Centered: return "centered";
    case Kind::Count: break;
    }
    return "?";
}

// The spans of a line as "kind:text" items separated by spaces.
std::string Spans(const QString& line) {
    std::string out;
    // Items follow the order Classify gives them in. Text without a span leaves no trace in the
    // result, so an empty string means that nothing was coloured. A span may hold spaces itself:
    // "/cw seek/n" gives the two items "move:/cw seek" and "move:/n".
    for (const auto& s : clsOOPHighlighter::Classify(line)) {
        if (!out.empty()) out += " ";
        out += std::string(KindName(s.kind)) + ":" + line.mid(s.start, s.length).toStdString();
    }
    return out;
}

}  // namespace

// The first word after # decides the span: "#end" is a command, while "#alarm" is not one of the
// language's commands and is coloured whole, # included, as a message. A command can also stand
// without #, as "shoot" does after the condition in "#if alligned then shoot seek". Words with no
// kind of their own get no span, such as "nomoney" after "#take health 10" or the flag name in
// "#set door_open".
TEST(OOPHighlighter, ClassifiesATableOfLines) {
    const struct {
        const char* line;
        const char* spans;
    } cases[] = {
        {"@guard", "name:@guard"},
        {":touch", "label::touch"},
        {"'zapped label", "comment:'zapped label"},
        {"$Centred title", "centered:$Centred title"},
        {"!buy;Buy a torch", "link:!buy;"},
        {"!nosemicolon", "link:!nosemicolon"},
        {"Hello there, #player!", ""},  // text the object shows: no colours
        {"", ""},
        {"#end", "command:#end"},
        {"#END", "command:#END"},
        {"#give gems 5", "command:#give word:gems number:5"},
        {"#take health 10 nomoney", "command:#take word:health number:10"},
        {"#play t+c-gec", "command:#play music:t+c-gec"},
        {"#play", "command:#play"},
        {"#send guard:alarm", "command:#send message:guard:alarm"},
        {"#zap touch", "command:#zap message:touch"},
        {"#bind leader", "command:#bind message:leader"},
        {"#alarm", "message:#alarm"},
        {"#others:wake", "message:#others:wake"},
        {"#if blocked n #go s", "command:#if word:blocked word:n command:#go word:s"},
        {"#if not alligned shoot seek", "command:#if word:not word:alligned command:shoot word:seek"},
        {"#if alligned then shoot seek", "command:#if word:alligned word:then command:shoot word:seek"},
        {"#if contact then #die", "command:#if word:contact word:then command:#die"},
        {"#try e walk w", "command:#try word:e command:walk word:w"},
        {"#put n red boulder", "command:#put word:n word:red word:boulder"},
        {"#change yellow key empty", "command:#change word:yellow word:key word:empty"},
        {"#set door_open", "command:#set"},
        {"#char 2", "command:#char number:2"},
        {"/n/n?rnd", "move:/n move:/n move:?rnd"},
        {"/i#end", "move:/i command:#end"},
        {"/cw seek/n", "move:/cw seek move:/n"},
        {"?opp rndp n", "move:?opp rndp n"},
        {"#walk cw flow", "command:#walk word:cw word:flow"},
        {"#become spinninggun", "command:#become word:spinninggun"},
        {"#if any lava #die", "command:#if word:any word:lava command:#die"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Spans(QString::fromUtf8(c.line)), c.spans) << c.line;
    }
}

TEST(OOPHighlighter, ColoursTheDocumentItIsGiven) {
    QTextDocument doc;
    doc.setPlainText("@guard\n#end\nplain text");
    clsOOPHighlighter h(&doc);
    // No event loop runs here, so the colouring is asked for directly rather than left to a later
    // event. Blocks 0, 1 and 2 are the three lines of the text.
    h.rehighlight();
    auto formatsOf = [&](int block) { return doc.findBlockByNumber(block).layout()->formats(); };
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(formatsOf(0).size(), 1);
    EXPECT_EQ(formatsOf(0)[0].format.foreground(), h.Format(Kind::Name).foreground());
    ASSERT_EQ(formatsOf(1).size(), 1);
    EXPECT_EQ(formatsOf(1)[0].format.foreground(), h.Format(Kind::Command).foreground());
    // Without this check, the two comparisons above would also pass if names and commands had the
    // same colour.
    EXPECT_NE(h.Format(Kind::Name).foreground(), h.Format(Kind::Command).foreground());
    EXPECT_TRUE(formatsOf(2).isEmpty());
}
