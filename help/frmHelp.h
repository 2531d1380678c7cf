// frmHelp: the help window "Kov Help". Shows one help topic at a time in the game's colours
// and the editor's glyph font: headings and labels centred in white, links as " > " and the
// link text, plain text in yellow. A click on a link goes to a label of the topic or to another
// topic ("-topic" at its top, "-topic:label" at a label of it); Backspace goes back. The window does not block the editor.
#pragma once
#include <QByteArray>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "help/clsZZTHelp.h"

class QScrollBar;

class frmHelp : public QWidget {
    Q_OBJECT
public:
    static constexpr int LineHeight = 16, CharWidth = 8, LeftMargin = 8;

    // One link line: its line number, the text it shows and its target (empty without ";").
    struct LinkRecord {
        int Line = 0;
        QByteArray Text;
        QByteArray Target;
    };

    explicit frmHelp(QWidget* parent = nullptr);

    // Loads, splits and shows the topic at its top; false for a topic outside the table, which
    // leaves the topic shown as it was.
    bool ShowHelp(const QString& topic);
    // A line of a topic that reads exactly `marker` ("@keys") shows `text` in its place: texts
    // the editor makes, such as the key list made from its command table.
    void SetGeneratedText(const QByteArray& marker, const QByteArray& text);
    // Shows `text` (help markup, code page 437) as the topic `topic`.
    void ShowHelpText(const QString& topic, const QByteArray& text);
    // Goes back to the topic and place shown before the last link was followed; false when
    // there is nothing to go back to.
    bool GoBack();

    const std::vector<QByteArray>& Lines() const { return lines_; }
    const std::vector<LinkRecord>& Links() const { return links_; }
    QString Topic() const { return topic_; }
    int ScrollPosition() const;
    QScrollBar* VScroll1 = nullptr;
    QWidget* Canvas() const;  // the text area, which takes the clicks

    // What a click on line `line` does: follows its link when it has one with a target.
    void FollowLinkAt(int line);
    // The line a label names: the first line, from 0, that begins with ":" + label + ";" in
    // any letter case; -1 when there is none.
    int FindLabel(const QByteArray& label) const;
    // The number of whole text rows that fit in the window.
    int VisibleRows() const;
    // Sets the scroll bar's range for the window's height: at its end the last line stands
    // on the bottom row.
    void UpdateScrollRange();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    class HelpCanvas;
    friend class HelpCanvas;
    void Split(const QByteArray& text);
    void ScrollTo(int position);

    clsZZTHelp loader_;
    std::vector<std::pair<QByteArray, QByteArray>> generated_;  // marker line, its text
    HelpCanvas* canvas_ = nullptr;
    QString topic_;
    std::vector<QByteArray> lines_;
    std::vector<LinkRecord> links_;
    QByteArray text_;  // the topic's text as loaded
    int wheelRest_ = 0;  // wheel movement short of a whole notch
    // A place to go back to: the topic, its text and the scroll position.
    struct Place {
        QString topic;
        QByteArray text;
        int position = 0;
    };
    std::vector<Place> history_;
};
