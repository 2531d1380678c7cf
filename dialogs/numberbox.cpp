// The number-box reading rule shared by the dialogs.
#include "dialogs/numberbox.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dialogs {

namespace {
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
}  // namespace

long long NumberBoxValue(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    const qsizetype digitsAt = i;
    while (i < n && IsDigit(text[i])) ++i;
    const qsizetype wholeDigits = i - digitsAt;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && IsDigit(text[i])) ++i;
    }
    const bool negative = start < n && text[start] == u'-';
    constexpr long long kLowest = std::numeric_limits<long long>::min(), kHighest = std::numeric_limits<long long>::max();
    // More whole digits than any range needs: the value lies beyond either end.
    if (wholeDigits > 15) return negative ? kLowest : kHighest;
    // QString reads numbers in the C locale whatever the desktop's locale is.
    bool ok = false;
    double value = text.mid(start, i - start).toDouble(&ok);
    if (!ok) value = 0;  // no digits at all: "", "-", "."
    return static_cast<long long>(std::nearbyint(value));  // the default rounding mode: halves to even
}

int ReadNumberBox(const QString& text, int lowest, int highest) {
    return static_cast<int>(std::clamp(NumberBoxValue(text), static_cast<long long>(lowest), static_cast<long long>(highest)));
}

QFont BoxFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

}  // namespace dialogs
