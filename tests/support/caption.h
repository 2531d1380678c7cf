// The window caption as the window system shows it: "[*]" becomes "*" while the window is
// marked modified and vanishes otherwise ("[*][*]" is a literal "[*]").
#pragma once
#include <QString>
#include <QWidget>

namespace kovtest {

inline QString ShownCaption(const QWidget* w) {
    QString t = w->windowTitle();
    t.replace(QLatin1String("[*][*]"), QStringLiteral("\x01"));
    t.replace(QLatin1String("[*]"), w->isWindowModified() ? QStringLiteral("*") : QString());
    return t.replace(QStringLiteral("\x01"), QStringLiteral("[*]"));
}

}  // namespace kovtest
