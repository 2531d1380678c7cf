// clsCodeBox: the code box, its line-number margin and its find bar.
#include "dialogs/clsCodeBox.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QColor>
#include <QTextBlock>
#include <QTextCursor>

#include "dialogs/clsOOPHighlighter.h"
#include "display/glyphfont.h"
#include "world/cp437.h"

// Lets the user edit ZZT-OOP bytes as text and gets the bytes back. Code enters the document
// through CodeToText and leaves it through TextToCode, so the two must stay each other's inverse.
// The box owns two child widgets laid over its frame: a number strip, which the box paints itself,
// and a find bar, whose keys reach the box through an event filter. Line numbers given to or
// returned by the methods start at 1, while the document's blocks start at 0.
QString CodeToText(const std::string& code) {
    QString text;
    text.reserve(static_cast<qsizetype>(code.size()));
    for (size_t i = 0; i < code.size(); ++i) {
        // Only a full CR LF pair is a line break. A lone CR or LF is a byte like the others and
        // becomes its glyph character, so "A", CR, LF, "B" gives two lines but "A", CR, "B" gives
        // one.
        if (code[i] == '\r' && i + 1 < code.size() && code[i + 1] == '\n') {
            text += QChar('\n');
            ++i;
        } else {
            text += QChar(static_cast<char16_t>(Cp437Glyph(static_cast<uint8_t>(code[i]))));
        }
    }
    return text;
}

std::string TextToCode(const QString& text) {
    std::string code;
    code.reserve(static_cast<size_t>(text.size()));
    // UCS-4 makes a character outside the 16-bit range one element, so it becomes one '?' below
    // and not two.
    const QList<uint> chars = text.toUcs4();
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        if (c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029) {
            // CR LF in the text counts as one break; without the skip it would give an empty line
            // in between.
            if (c == '\r' && i + 1 < chars.size() && chars[i + 1] == '\n') ++i;
            code += "\r\n";
            continue;
        }
        const int b = GlyphToCp437(c);
        // A negative result means the character has no code page 437 byte.
        code.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return code;
}

// The margin left of the code that shows each line's number.
class clsLineNumbers : public QWidget {
public:
    explicit clsLineNumbers(clsCodeBox* box) : QWidget(box), box_(box) {}
    QSize sizeHint() const override { return {box_->LineNumberWidth(), 0}; }

protected:
    // The box does the painting because the block geometry it needs comes from protected members
    // of QPlainTextEdit.
    void paintEvent(QPaintEvent* e) override { box_->PaintLineNumbers(e); }

private:
    clsCodeBox* box_;
};

clsCodeBox::clsCodeBox(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(glyphfont::SheetFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);  // text art keeps its columns
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Yellow on dark blue, as the game shows an object's text.
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor(0x00, 0x00, 0xAA));
    p.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x55));
    p.setColor(QPalette::Highlight, QColor(0xAA, 0xAA, 0xAA));
    p.setColor(QPalette::HighlightedText, QColor(0x00, 0x00, 0xAA));
    setPalette(p);
    highlighter_ = new clsOOPHighlighter(document());

    lineNumbers_ = new clsLineNumbers(this);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateMargins(); });
    // A nonzero dy means the view scrolled, so the strip's pixels are moved along with the text;
    // otherwise only the rows that changed are repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
        if (dy) lineNumbers_->scroll(0, dy);
        else lineNumbers_->update(0, r.y(), lineNumbers_->width(), r.height());
    });
    UpdateMargins();

    findBar_ = new QWidget(this);
    findBar_->setObjectName("findBar");
    findBar_->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(findBar_);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(new QLabel(tr("Find:"), findBar_));
    txtFind = new QLineEdit(findBar_);
    txtFind->setObjectName("txtFind");
    txtFind->setToolTip(tr("Enter finds the next match, Shift+Enter the one before; Esc closes."));
    txtFind->installEventFilter(this);
    row->addWidget(txtFind);
    findBar_->hide();
}

void clsCodeBox::SetCode(const std::string& code) { setPlainText(CodeToText(code)); }

// toRawText, unlike toPlainText, does not turn no-break spaces into plain ones, which could change
// a byte. It parts lines with U+2029, which TextToCode takes as a break.
std::string clsCodeBox::Code() const { return TextToCode(document()->toRawText()); }

void clsCodeBox::AppendCode(const std::string& code) {
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const QString text = document()->toRawText();
    QString add = CodeToText(code);
    // A break goes in front only if the last line has text: after "#end" the addition starts a new
    // line, while an empty box or one ending in a break needs none.
    if (!text.isEmpty() && text.back() != QChar::ParagraphSeparator) add.prepend('\n');
    const int start = c.position();
    // Inserting through a cursor keeps the undo history, which setPlainText in SetCode clears.
    c.insertText(add);
    // Show what was added: its first line, then its end, where the cursor stays.
    QTextCursor first(document());
    first.setPosition(start);
    setTextCursor(first);
    ensureCursorVisible();
    setTextCursor(c);
    ensureCursorVisible();
}

void clsCodeBox::MarkLines(const std::vector<int>& lines) {
    QList<QTextEdit::ExtraSelection> marks;
    for (const int line : lines) {
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        // Line numbers outside the document are passed over.
        if (!block.isValid()) continue;
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(QColor(0xFF, 0x55, 0x55));
        marks.push_back(mark);
    }
    setExtraSelections(marks);
}

std::vector<int> clsCodeBox::MarkedLines() const {
    std::vector<int> out;
    // The cursors in the selections move with edits, so this gives present line numbers, not those
    // passed to MarkLines.
    for (const QTextEdit::ExtraSelection& mark : extraSelections()) out.push_back(mark.cursor.blockNumber() + 1);
    return out;
}

void clsCodeBox::GoToLine(int line) {
    // A line below 1 goes to the first line; one past the end leaves the cursor where it is.
    const QTextBlock block = document()->findBlockByNumber(std::max(line, 1) - 1);
    if (!block.isValid()) return;
    setTextCursor(QTextCursor(block));
    centerCursor();
}

int clsCodeBox::LineNumberWidth() const {
    int digits = 1;
    for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
    return 6 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void clsCodeBox::UpdateMargins() { setViewportMargins(LineNumberWidth(), 0, 0, 0); }

void clsCodeBox::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    const QRect cr = contentsRect();
    lineNumbers_->setGeometry(QRect(cr.left(), cr.top(), LineNumberWidth(), cr.height()));
    PlaceFindBar();
}

void clsCodeBox::PlaceFindBar() {
    const QRect cr = contentsRect();
    const QSize bar = findBar_->sizeHint();
    // The bar shrinks to the space left of the scroll bar, but not below 60: with a hint of 200
    // and a scroll bar of 16, a box 150 wide gives 130 and one 70 wide gives 60.
    const int w = std::min(bar.width(), std::max(cr.width() - verticalScrollBar()->width() - 4, 60));
    findBar_->setGeometry(cr.right() - verticalScrollBar()->width() - w - 2, cr.top() + 2, w, bar.height());
}

void clsCodeBox::PaintLineNumbers(QPaintEvent* e) {
    QPainter p(lineNumbers_);
    p.fillRect(e->rect(), QColor(0x00, 0x00, 0x55));
    p.setPen(QColor(0x55, 0x55, 0xFF));
    p.setFont(font());
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int w = lineNumbers_->width() - 4;
    // Starts at the first visible block and stops below the area to repaint, so the cost does not
    // grow with the length of the code.
    while (block.isValid() && top <= e->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= e->rect().top())
            p.drawText(0, top, w, height, Qt::AlignRight | Qt::AlignVCenter, QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

void clsCodeBox::ShowFindBar() {
    findBar_->show();
    findBar_->raise();
    PlaceFindBar();
    txtFind->setFocus();
    txtFind->selectAll();
}

void clsCodeBox::HideFindBar() {
    findBar_->hide();
    setFocus();
}

bool clsCodeBox::FindNext(bool backwards) {
    const QString needle = txtFind->text();
    if (needle.isEmpty()) return false;
    QTextDocument::FindFlags flags;
    if (backwards) flags |= QTextDocument::FindBackward;
    QTextCursor from = textCursor();
    // Searching back starts before the current match, so that match is not found again at once.
    if (backwards) from.setPosition(from.selectionStart());
    QTextCursor found = document()->find(needle, from, flags);
    if (found.isNull()) {
        QTextCursor round(document());
        if (backwards) round.movePosition(QTextCursor::End);
        // This second search covers the whole document, so a sole match that is already selected
        // is found again and counts as success.
        found = document()->find(needle, round, flags);  // round the end
    }
    QPalette p = txtFind->palette();
    p.setColor(QPalette::Base, found.isNull() ? QColor(0xFF, 0xCC, 0xCC) : QColor(Qt::white));
    p.setColor(QPalette::Text, Qt::black);  // not the code's yellow, which white would swallow
    txtFind->setPalette(p);
    if (found.isNull()) return false;
    setTextCursor(found);
    ensureCursorVisible();
    return true;
}

void clsCodeBox::keyPressEvent(QKeyEvent* e) {
    if (e->matches(QKeySequence::Find)) {
        ShowFindBar();
        return;
    }
    if (e->key() == Qt::Key_F3) {
        // F3 repeats the last search even while the bar is hidden; with nothing to search for it
        // opens the bar.
        if (txtFind->text().isEmpty()) ShowFindBar();
        else FindNext(e->modifiers() & Qt::ShiftModifier);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        emit escapePressed();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool clsCodeBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == txtFind && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_F3) {
            FindNext(k->modifiers() & Qt::ShiftModifier);
            // Returning true ends the key here, so Enter does not travel on to a parent dialog and
            // press its default button.
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            HideFindBar();
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, e);
}
