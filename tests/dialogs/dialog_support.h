// Helpers of the dialog tests: showing a dialog on the offscreen screen, typing any text into a
// box and clicking check boxes on their indicator.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace kovtest {

// Shows the dialog (modal, as the editor shows it) and gives it the keyboard.
inline void ShowDialog(QDialog& d) {
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
}

// Types text key by key; characters outside ASCII arrive as key events carrying their text, as
// a keyboard layout or an input method delivers them.
inline void Type(QWidget* box, const QString& text) {
    for (char32_t c : text.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (c >= 32 && c < 127) QTest::keyClicks(box, one);
        else QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, one, Qt::NoModifier);
    }
}

// Replaces a text box's text the way a user does: select all, delete, type.
inline void Retype(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    Type(box, text);
}

// Clicks a check box where its indicator is drawn.
inline void ClickCheckBox(QCheckBox* box) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

}  // namespace kovtest
