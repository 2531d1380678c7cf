// clsNameEdit and the code page 437 name text it edits.
#include "dialogs/nameedit.h"

#include "world/cp437.h"

namespace dialogs {

QString NameToText(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (char b : bytes) {
        const char32_t c = Cp437Glyph(static_cast<uint8_t>(b));
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

std::string TextToName(const QString& text, bool* refused) {
    std::string out;
    if (refused) *refused = false;
    for (char32_t c : text.toUcs4()) {
        const int b = GlyphToCp437(c);
        if (b < 0) {
            if (refused) *refused = true;
            continue;
        }
        out.push_back(static_cast<char>(b));
    }
    return out;
}

// Refuses an edit whose text has a character without a byte or more bytes than the field holds;
// the box then keeps its text as it was.
class clsNameEdit::Validator : public QValidator {
public:
    explicit Validator(clsNameEdit* box) : QValidator(box), box_(box) {}
    State validate(QString& input, int& /*pos*/) const override {
        bool unknown = false;
        const std::string bytes = TextToName(input, &unknown);
        if (unknown) {
            box_->Refuse(tr("The game has no character for some of that text; it was not taken."));
            return Invalid;
        }
        if (bytes.size() > static_cast<size_t>(box_->maxBytes_)) {
            box_->Refuse(tr("This name holds at most %1 characters; the rest was not taken.").arg(box_->maxBytes_));
            return Invalid;
        }
        return Acceptable;
    }

private:
    clsNameEdit* box_;
};

clsNameEdit::clsNameEdit(int maxBytes, QWidget* parent) : QLineEdit(parent), maxBytes_(maxBytes) {
    setValidator(new Validator(this));
}

void clsNameEdit::SetName(const std::string& bytes) {
    setText(NameToText(bytes.substr(0, static_cast<size_t>(maxBytes_))));
}

std::string clsNameEdit::Name() const { return TextToName(text()); }

void clsNameEdit::Refuse(const QString& note) { emit Refused(note); }

}  // namespace dialogs
