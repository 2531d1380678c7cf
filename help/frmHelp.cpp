/*
 * Shows help topics as rows of 8 by 16 cells and moves between them. A topic's text comes from the
 * loader, has its generated lines filled in and is split into display lines and link records; the
 * canvas paints from those lines at the scroll bar's value, which is the one record of the
 * position. Clicks become line numbers that are looked up in the link records, and a jump first
 * stores the topic, text and position it leaves. After new text or a new height the scroll range
 * has to be recomputed before a position is set, because positions are clamped to the bar's
 * maximum.
 */
#include "help/frmHelp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "display/modFont.h"
#include "world/cp437.h"

namespace {

constexpr QRgb kBackground = qRgb(0, 0, 128);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr int kScrollBarWidth = 17;  // 255 twips
constexpr int kWheelLines = 3;

// The 256 glyphs of the editor's font side by side, in one colour on a clear background.
QImage GlyphStrip(QRgb colour) {
    const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
    // An image is drawn in the colours it holds, so each text colour needs a strip of its own.
    // Opaque and fully clear pixels are the same in premultiplied form, so the colour can be
    // written as it is.
    QImage strip(256 * gw, gh, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (int y = 0; y < gh; ++y) {
        auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int g = 0; g < 256; ++g)
            for (int x = 0; x < gw; ++x)
                if (modFont::GlyphPixel(g, x, y)) row[g * gw + x] = colour;
    }
    return strip;
}

}  // namespace

// The text area: draws the lines at the scroll position and takes the clicks.
class frmHelp::HelpCanvas : public QWidget {
public:
    explicit HelpCanvas(frmHelp* owner) : QWidget(owner), owner_(owner) {
        // Qt no longer clears the area beforehand, so paintEvent has to fill the whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, move events arrive only while a button is held, and the cursor would
        // not change over a link.
        setMouseTracking(true);
        // The canvas has no key handler of its own, so keys pressed on it pass on to the window's
        // keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(kBackground));
        const bool glyphs = modFont::HasGlyphSheet();
        QImage yellow, white, magenta;
        if (glyphs) {
            yellow = GlyphStrip(kYellow);
            white = GlyphStrip(kWhite);
            magenta = GlyphStrip(kMagenta);
        }
        const int h = height(), w = width(), scroll = owner_->ScrollPosition();
        const auto& lines = owner_->lines_;
        for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
            const int y = LineHeight * (i - scroll);
            if (y <= -LineHeight || y >= h) continue;
            const QByteArray& line = lines[static_cast<size_t>(i)];
            const char first = line.isEmpty() ? '\0' : line.front();
            // On a canvas 336 wide, ten characters start at 168 - 40 = 128; text wider than the
            // canvas starts at a negative x and loses both ends.
            auto centred = [w](const QByteArray& t) {
                return w / 2 - CharWidth * static_cast<int>(t.size()) / 2;
            };
            if (first == '!') {
                const QByteArray text = line.mid(1);
                Draw(p, LeftMargin, y, " > ", magenta, kMagenta, glyphs);
                const int x = LeftMargin + 3 * CharWidth;
                Draw(p, x, y, text, white, kWhite, glyphs);
                p.fillRect(x, y + LineHeight - 1, CharWidth * static_cast<int>(text.size()), 1, QColor(kWhite));
            } else if (first == '$') {
                const QByteArray text = line.mid(1);
                Draw(p, centred(text), y, text, white, kWhite, glyphs);
            } else if (first == ':') {
                // A label line reads ":name;heading" and shows the heading only; without a
                // semicolon the row stays blank.
                const qsizetype semi = line.indexOf(';');
                const QByteArray text = semi < 0 ? QByteArray() : line.mid(semi + 1);
                Draw(p, centred(text), y, text, white, kWhite, glyphs);
            } else {
                Draw(p, LeftMargin, y, line, yellow, kYellow, glyphs);
            }
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        setFocus();
        owner_->FollowLinkAt(owner_->ScrollPosition() + static_cast<int>(e->position().y()) / LineHeight);
    }

    void wheelEvent(QWheelEvent* e) override { owner_->wheelEvent(e); }

    void mouseMoveEvent(QMouseEvent* e) override {
        const int line = owner_->ScrollPosition() + static_cast<int>(e->position().y()) / LineHeight;
        const auto& links = owner_->links_;
        const bool onLink = std::any_of(links.begin(), links.end(), [line](const LinkRecord& l) {
            return l.Line == line && !l.Target.isEmpty();
        });
        setCursor(onLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }

private:
    // Draws code page 437 bytes from (x, y), one glyph per 8 x 16 cell.
    static void Draw(QPainter& p, int x, int y, const QByteArray& text, const QImage& strip, QRgb colour,
                     bool glyphs) {
        if (!glyphs) {
            // Without a glyph sheet (no display made yet) the desktop's fixed font stands in.
            p.setPen(QColor(colour));
            p.drawText(QRect(x, y, CharWidth * static_cast<int>(text.size()) + CharWidth, LineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       QString::fromStdString(Cp437ToUtf8(std::string(text.constData(), text.size()))));
            return;
        }
        const int gw = modFont::GlyphWidth(), gh = modFont::GlyphHeight();
        for (qsizetype i = 0; i < text.size(); ++i) {
            // char may be signed; without the cast, codes from 128 up would give a negative place
            // in the strip.
            const int g = static_cast<uint8_t>(text[i]);
            p.drawImage(QRect(x + CharWidth * static_cast<int>(i), y, CharWidth, LineHeight), strip,
                        QRect(g * gw, 0, gw, gh));
        }
    }

    frmHelp* owner_;
};

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Kov Help"));
    if (parent) setWindowIcon(parent->windowIcon());
    canvas_ = new HelpCanvas(this);
    canvas_->setObjectName(QStringLiteral("picHelp"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(10);
    VScroll1->setRange(0, 0);
    VScroll1->setEnabled(false);
    VScroll1->setFocusPolicy(Qt::NoFocus);  // the keys are the window's
    // Change and Scroll (dragging) both redraw.
    connect(VScroll1, &QScrollBar::valueChanged, canvas_, [this] { canvas_->update(); });
    setMinimumSize(16 * CharWidth, 4 * LineHeight);
    resize(353, 527);
    // The same state Split gives for an empty text, so painting and clicks work before a topic is
    // shown.
    lines_ = {QByteArray(), QByteArray()};
    links_ = {LinkRecord{}};
}

QWidget* frmHelp::Canvas() const { return canvas_; }

int frmHelp::ScrollPosition() const { return VScroll1->value(); }

int frmHelp::VisibleRows() const { return canvas_->height() / LineHeight; }

void frmHelp::Split(const QByteArray& text) {
    lines_.assign(2, QByteArray());
    size_t current = 1;
    for (const char c : text) {
        if (c == '\r') {
            lines_.emplace_back();
            current = lines_.size() - 1;
        } else if (c != '\n') {
            lines_[current].append(c);
        }
    }
    links_.clear();
    for (size_t l = 0; l < lines_.size(); ++l) {
        QByteArray& line = lines_[l];
        if (!line.startsWith('!')) continue;
        LinkRecord r;
        r.Line = static_cast<int>(l);
        const qsizetype semi = line.indexOf(';');
        if (semi < 0) {
            r.Text = line;
        } else {
            // "!-lang:loops;Loops" gives the target "-lang:loops" and the text "Loops".
            r.Target = line.mid(1, semi - 1);
            r.Text = line.mid(semi + 1);
        }
        // The target leaves the displayed line, but the '!' stays because paintEvent recognises
        // links by it.
        line = '!' + r.Text;
        links_.push_back(r);
    }
    if (links_.empty()) links_.push_back(LinkRecord{});
}

// Takes effect at the next ShowHelp; a topic already on screen keeps its text.
void frmHelp::SetGeneratedText(const QByteArray& marker, const QByteArray& text) {
    for (auto& [m, t] : generated_)
        if (m == marker) {
            t = text;
            return;
        }
    generated_.emplace_back(marker, text);
}

bool frmHelp::ShowHelp(const QString& topic) {
    QByteArray text;
    if (!loader_.LoadHelp(topic, text)) return false;
    for (const auto& [marker, insert] : generated_) {
        // The line end is part of the search, so "@keys" does not match a line "@keysets".
        const QByteArray line = marker + "\r\n";
        const qsizetype at = text.startsWith(line) ? 0 : text.indexOf("\r\n" + line);
        if (at >= 0) text.replace(at == 0 ? 0 : at + 2, line.size(), insert + "\r\n");
    }
    ShowHelpText(topic, text);
    return true;
}

void frmHelp::ShowHelpText(const QString& topic, const QByteArray& text) {
    // Has to come before the fields and the scroll position change, as it stores the place being
    // left. The first topic stores nothing, since topic_ is still empty.
    if (!topic_.isEmpty()) history_.push_back({topic_, text_, ScrollPosition()});
    Split(text);
    text_ = text;
    topic_ = topic.toUpper();
    UpdateScrollRange();
    VScroll1->setValue(0);
    canvas_->update();
    show();
    raise();
    activateWindow();
    canvas_->setFocus();
}

bool frmHelp::GoBack() {
    if (history_.empty()) return false;
    const Place back = history_.back();
    history_.pop_back();
    // After a jump within one topic only the position differs, so the split is skipped. The text
    // is compared too, because generated lines can change under the same topic name.
    if (back.topic != topic_ || back.text != text_) {
        Split(back.text);
        text_ = back.text;
        topic_ = back.topic;
        UpdateScrollRange();
    }
    // Comes after the range is updated; the maximum of a shorter topic would clamp the position
    // too low.
    ScrollTo(back.position);
    canvas_->update();
    return true;
}

void frmHelp::UpdateScrollRange() {
    // Lines 0..n take n + 1 rows; counting a partly shown row as room would hide the last line.
    const int rows = VisibleRows();
    const int n = static_cast<int>(lines_.size()) - 1;
    if (rows < n + 1) {
        VScroll1->setEnabled(true);
        VScroll1->setMaximum(n + 1 - rows);
    } else {
        VScroll1->setValue(0);
        VScroll1->setMaximum(0);
        VScroll1->setEnabled(false);
    }
}

void frmHelp::ScrollTo(int position) { VScroll1->setValue(std::clamp(position, 0, VScroll1->maximum())); }

int frmHelp::FindLabel(const QByteArray& label) const {
    // The semicolon closes the name, so "loop" does not find ":LOOPS;".
    const QByteArray wanted = ':' + label.toUpper() + ';';
    for (size_t i = 0; i < lines_.size(); ++i)
        if (!lines_[i].isEmpty() && lines_[i].toUpper().startsWith(wanted)) return static_cast<int>(i);
    return -1;
}

void frmHelp::FollowLinkAt(int line) {
    const auto it = std::find_if(links_.begin(), links_.end(), [line](const LinkRecord& l) { return l.Line == line; });
    if (it == links_.end() || it->Target.isEmpty()) return;
    // A copy, because ShowHelp rebuilds links_ and a reference into it would dangle.
    const QByteArray target = it->Target;
    if (target.startsWith('-')) {
        // "-topic:label" opens the topic at that label.
        const qsizetype colon = target.indexOf(':');
        // In "-lang:loops" the colon is at 5, so mid(1, 4) gives "lang"; without a colon the
        // length -1 takes the rest. ShowHelp stores the place left, so nothing is pushed here, and
        // an unknown label leaves the new topic at its top.
        if (!ShowHelp(QString::fromLatin1(target.mid(1, colon < 0 ? -1 : colon - 1))) || colon < 0) return;
        const int to = FindLabel(target.mid(colon + 1));
        if (to >= 0) ScrollTo(to);
        return;
    }
    const int to = FindLabel(target);
    // Tested before the push, so that a link to a missing label adds no step for Backspace.
    if (to < 0) return;
    history_.push_back({topic_, text_, ScrollPosition()});
    // A label in the last screenful comes as far up as the topic scrolls.
    ScrollTo(to);
}

void frmHelp::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int w = width(), h = height();
    // The canvas gets its size before UpdateScrollRange, which counts rows from the canvas height.
    canvas_->setGeometry(0, 0, std::max(0, w - kScrollBarWidth), h);
    VScroll1->setGeometry(w - kScrollBarWidth, 0, kScrollBarWidth, h);
    UpdateScrollRange();
}

void frmHelp::keyPressEvent(QKeyEvent* e) {
    // One row of the old view stays visible as an overlap, and the bound of 1 keeps the page keys
    // moving in a very low window.
    const int page = std::max(1, VisibleRows() - 1);
    switch (e->key()) {
        case Qt::Key_PageUp: ScrollTo(ScrollPosition() - page); break;
        case Qt::Key_PageDown: ScrollTo(ScrollPosition() + page); break;
        case Qt::Key_Up: ScrollTo(ScrollPosition() - 1); break;
        case Qt::Key_Down: ScrollTo(ScrollPosition() + 1); break;
        case Qt::Key_Home: ScrollTo(0); break;
        case Qt::Key_End: ScrollTo(VScroll1->maximum()); break;
        case Qt::Key_Backspace: GoBack(); break;
        case Qt::Key_Escape: close(); break;
        default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void frmHelp::wheelEvent(QWheelEvent* e) {
    // Fine-grained wheels and touch pads send parts of a notch; they add up.
    wheelRest_ += e->angleDelta().y();
    // Three deltas of 50 add up to 150: one notch, with 30 kept. Division truncates toward zero,
    // so -150 gives -1 and keeps -30. Positive movement scrolls up, hence the subtraction below.
    const int notches = wheelRest_ / 120;
    wheelRest_ -= notches * 120;
    if (notches != 0) ScrollTo(ScrollPosition() - notches * kWheelLines);
    e->accept();
}
