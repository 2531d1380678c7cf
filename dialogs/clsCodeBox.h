// clsCodeBox: the stat editor's code box — ZZT-OOP as code page 437 bytes shown in the editor's
// glyph font, every byte kept, with line numbers, ZZT-OOP colouring and a find bar (Ctrl+F).
#pragma once
#include <QPlainTextEdit>
#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class clsOOPHighlighter;

// The text that shows code bytes (lines separated by CR LF) and back: a line break for each
// CR LF, the glyph character of Cp437Glyph for every other byte, so that every byte comes back.
QString CodeToText(const std::string& code);
std::string TextToCode(const QString& text);  // also takes '\n', U+2028 and U+2029 as line breaks

class clsCodeBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit clsCodeBox(QWidget* parent = nullptr);

    void SetCode(const std::string& code);
    std::string Code() const;
    // Appends code at the end, on a line of its own.
    void AppendCode(const std::string& code);

    // The find bar under the box; hidden until Ctrl+F.
    QWidget* FindBar() const { return findBar_; }
    QLineEdit* txtFind = nullptr;
    // Selects the next (or previous) match of txtFind's text, ignoring case and going round the end;
    // false when there is none.
    bool FindNext(bool backwards = false);
    void ShowFindBar();
    void HideFindBar();
    // Underlines whole lines (1-based; World Check's findings) until the next call; and the lines
    // underlined now, as their blocks have moved with edits.
    void MarkLines(const std::vector<int>& lines);
    std::vector<int> MarkedLines() const;
    // Puts the text cursor at the start of a line (1-based) and shows it.
    void GoToLine(int line);
    clsOOPHighlighter* Highlighter() const { return highlighter_; }
    int LineNumberWidth() const;

signals:
    // Esc pressed in the box (not in the find bar).
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class clsLineNumbers;
    void PaintLineNumbers(QPaintEvent* e);
    void UpdateMargins();
    void PlaceFindBar();
    QWidget* lineNumbers_ = nullptr;
    QWidget* findBar_ = nullptr;
    clsOOPHighlighter* highlighter_ = nullptr;
};
