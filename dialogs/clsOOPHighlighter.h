// clsOOPHighlighter: colours ZZT-OOP in a code box — the object's name, labels, comments,
// # commands and the messages they send, / and ? moves, #play music, and the ! and $ text lines —
// from a table of the language's words.
#pragma once
#include <QSyntaxHighlighter>
#include <QString>
#include <QTextCharFormat>
#include <array>
#include <vector>

class clsOOPHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    enum class Kind {
        Name,      // @name
        Label,     // :label
        Comment,   // 'comment (a zapped label)
        Command,   // #command, also the command word after #if or #try
        Message,   // #label sent as a message, or the target:label of #send
        Move,      // /n ?rnd
        Word,      // a word the language knows: direction, condition, item, colour, element, target
        Number,
        Music,     // the notes of #play
        Link,      // !label; of a choice line
        Centered,  // $text
        Count
    };
    struct Span {
        int start = 0;
        int length = 0;
        Kind kind = Kind::Word;
        bool operator==(const Span&) const = default;
    };

    explicit clsOOPHighlighter(QTextDocument* document);

    // The coloured parts of one line of code; plain text lines have none.
    static std::vector<Span> Classify(const QString& line);
    const QTextCharFormat& Format(Kind kind) const { return formats_[static_cast<size_t>(kind)]; }

protected:
    void highlightBlock(const QString& text) override;

private:
    std::array<QTextCharFormat, static_cast<size_t>(Kind::Count)> formats_;
};
