// How the dialogs read their number boxes: the number the text begins with, 0 when it begins with
// none, rounded to the nearest integer (halves to even) and kept inside the field's range.
#pragma once
#include <QFont>
#include <QString>

namespace dialogs {

// Leading spaces, an optional sign, digits with an optional fraction ("12.6", "-3", ".5", "7 cats").
// Values beyond the range, however many digits they have, become the nearer end of it.
int ReadNumberBox(const QString& text, int lowest, int highest);
// The same number before it is kept inside a range: far-off values are held at the 64-bit range.
long long NumberBoxValue(const QString& text);

// The fixed-pitch font of the dialogs' number and name boxes.
QFont BoxFont();

}  // namespace dialogs
