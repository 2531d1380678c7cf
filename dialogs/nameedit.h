// clsNameEdit: a one-line text box for a name the game stores in code page 437 (board title,
// world name, flag), limited to the bytes its field holds. It shows every byte as the game draws
// it and gives back exactly the bytes it was given unless the user changes them; an edit that
// would bring in a character without a byte, or more bytes than the field holds, is refused
// whole (the text stays as it was) and Refused says why.
#pragma once
#include <QLineEdit>
#include <QValidator>
#include <string>

namespace dialogs {

// Name bytes as display text and back, every byte as its glyph (Cp437Glyph) so that a one-line
// box keeps even 0, 9, 10 and 13. TextToName drops what has no byte and reports it through `refused`.
QString NameToText(const std::string& bytes);
std::string TextToName(const QString& text, bool* refused = nullptr);

class clsNameEdit : public QLineEdit {
    Q_OBJECT
public:
    clsNameEdit(int maxBytes, QWidget* parent = nullptr);
    void SetName(const std::string& bytes);  // cut to the limit, without a note
    std::string Name() const;
    int MaxBytes() const { return maxBytes_; }

signals:
    // An edit was refused; the note says why.
    void Refused(const QString& note);

private:
    class Validator;
    void Refuse(const QString& note);
    int maxBytes_;
};

}  // namespace dialogs
