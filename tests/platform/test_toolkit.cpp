// The window toolkit layer: key codes and modifier sums, message boxes, menu item arrays,
// the picture box's events and units, and the process facts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/toolkit.h"

using namespace toolkit;

// Several Qt keys share one number: Return and Enter are both 13, Tab and Backtab both 9. A
// shifted character gives the number of its key, so "!" gives that of "1" and "~" the same 192 as
// the back quote. A key without a number gives 0. The way back can return only one of the sharing
// keys, so the round trip below starts from the number, not from the Qt key.
TEST(VirtualKeys, QtKeysMapToTheEditorsKeyNumbers) {
    const std::pair<int, int> cases[] = {
        {Qt::Key_A, 65},       {Qt::Key_Z, 90},         {Qt::Key_0, 48},       {Qt::Key_9, 57},
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},        {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},   {Qt::Key_Shift, 16},     {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
        {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},     {Qt::Key_PageUp, 33},  {Qt::Key_PageDown, 34},
        {Qt::Key_Left, 37},    {Qt::Key_Up, 38},        {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
        {Qt::Key_Delete, 46},  {Qt::Key_F1, 112},       {Qt::Key_F4, 115},     {Qt::Key_F5, 116},
        {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_Exclam, '1'},
        {Qt::Key_Comma, 0},    {Qt::Key_unknown, 0},
    };
    // Hexadecimal, because Qt's special keys are large values such as 0x01000000 for Escape.
    for (const auto& [qt, vk] : cases) EXPECT_EQ(VirtualKey(qt), vk) << std::hex << qt;
    // Every code the editor uses comes back to a key that maps to it.
    for (int vk : {8, 9, 13, 16, 17, 18, 27, 32, 33, 34, 37, 38, 39, 40, 46, 65, 90, 112, 116, 192})
        EXPECT_EQ(VirtualKey(QtKeyFromVirtual(vk)), vk) << vk;
    EXPECT_EQ(QtKeyFromVirtual(7), 0);
}

// Each modifier and button is a bit of its own, so sums can be taken apart again: Shift 1, Control
// 2, Alt 4, and left 1, right 2, middle 4. Shift with Control gives 1 + 2 = 3.
TEST(VirtualKeys, ModifierAndButtonSums) {
    EXPECT_EQ(ShiftSum(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftSum(Qt::ShiftModifier), 1);
    EXPECT_EQ(ShiftSum(Qt::ControlModifier), 2);
    EXPECT_EQ(ShiftSum(Qt::ShiftModifier | Qt::ControlModifier), 3);
    EXPECT_EQ(ShiftSum(Qt::AltModifier), 4);
    // Keypad and Meta have no bit and must not disturb the sum.
    EXPECT_EQ(ShiftSum(Qt::AltModifier | Qt::KeypadModifier | Qt::MetaModifier), 4);
    EXPECT_EQ(ButtonSum(Qt::LeftButton), 1);
    EXPECT_EQ(ButtonSum(Qt::RightButton), 2);
    EXPECT_EQ(ButtonSum(Qt::MiddleButton), 4);
    EXPECT_EQ(ButtonSum(Qt::LeftButton | Qt::RightButton), 3);
}

TEST(MessageBoxes, ResponderSeesTheBoxAndAnswersIt) {
    std::vector<MsgRequest> seen;
    // The responder takes the place of a real box, which would otherwise wait for a user. It
    // writes to the local vector seen, so it must be removed before the test ends.
    SetMsgBoxResponder([&](const MsgRequest& r) {
        seen.push_back(r);
        return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::OK;
    });
    EXPECT_EQ(MsgBox("Really clear board?", MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(MsgBox("Done.", MsgButtons::OK, MsgIcon::Critical, "Cannot load this file."), MsgResult::OK);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].title, "Kov");  // without a title of its own
    EXPECT_EQ(seen[0].text, "Really clear board?");
    EXPECT_EQ(seen[0].icon, MsgIcon::None);
    EXPECT_EQ(seen[1].title, "Cannot load this file.");
    EXPECT_EQ(seen[1].icon, MsgIcon::Critical);
    // An empty function removes the responder, and the one that was installed comes back as the
    // result.
    const MsgResponder old = SetMsgBoxResponder({});
    EXPECT_TRUE(static_cast<bool>(old));
}

TEST(MenuArrays, ItemsKeepIndexOrderAndReportTheirIndex) {
    QMenu menu;
    QAction* tail = menu.addAction("Tail");
    // Items go in front of tail, which keeps the array in its place within a larger menu.
    clsMenuArray arr(&menu, tail);
    // Loaded out of order and with gaps. Each item is placed by its index, so 0 lands before 2,
    // and 1 between them.
    arr.Load(2, "two");
    arr.Load(0, "zero");
    arr.Load(5, "-");
    arr.Load(1, "one");
    // Reads the menu itself rather than the array, so the order checked is the one the user sees.
    auto texts = [&] {
        QStringList t;
        for (QAction* a : menu.actions()) t << (a->isSeparator() ? "-" : a->text());
        return t;
    };
    EXPECT_EQ(texts(), QStringList({"zero", "one", "two", "-", "Tail"}));
    // The highest index in use, not the count: four items are loaded, but the last has index 5.
    EXPECT_EQ(arr.UBound(), 5);
    arr.Load(1, "uno");  // replaces in place
    arr.Unload(2);
    arr.Unload(7);  // absent: nothing
    EXPECT_EQ(texts(), QStringList({"zero", "uno", "-", "Tail"}));
    EXPECT_EQ(arr.Item(2), nullptr);

    // Each entry of the spy is one signal with its arguments; clicks[0][0] is the index carried by
    // the first click.
    QSignalSpy clicks(&arr, &clsMenuArray::Click);
    arr.Item(1)->trigger();
    arr.Item(0)->trigger();
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    EXPECT_EQ(clicks[1][0].toInt(), 0);
    // UBound is read once, before the first removal, and counting down passes over the gaps
    // harmlessly. An emptied array reports -1, so the same loop would do nothing on it.
    for (int i = arr.UBound(); i >= 0; --i) arr.Unload(i);
    EXPECT_EQ(arr.UBound(), -1);
    EXPECT_EQ(texts(), QStringList({"Tail"}));
}

// A separator made at run time looks exactly like one the menu was built with: a plain line,
// without its "-" caption drawn beside it.
TEST(MenuArrays, RunTimeSeparatorDrawsAsAPlainLine) {
    QMenu built, grown;
    built.addAction("one");
    built.addSeparator();
    built.addAction("two");
    // With no tail item the entries are simply appended at the end of the menu.
    clsMenuArray arr(&grown, nullptr);
    arr.Load(0, "one");
    arr.Load(1, "-");
    arr.Load(2, "two");
    ASSERT_TRUE(arr.Item(1)->isSeparator());
    // Gives both menus their natural size without showing them; images of different sizes could
    // never be equal.
    built.adjustSize();
    grown.adjustSize();
    ASSERT_EQ(grown.size(), built.size());
    EXPECT_EQ(grown.grab().toImage(), built.grab().toImage());
}

TEST(MenuArrays, CheckMarks) {
    QMenu menu;
    QAction* a = AddMenuItem(&menu, "[&G] Show Grid", true);
    QAction* b = AddMenuItem(&menu, "[&N] Animate", true, true);
    QAction* sep = AddMenuItem(&menu, "-");
    EXPECT_FALSE(IsChecked(a));
    EXPECT_TRUE(IsChecked(b));
    EXPECT_TRUE(sep->isSeparator());
    // Triggering a checkable item flips its mark, as a user's click would.
    a->trigger();
    EXPECT_TRUE(IsChecked(a));
    SetChecked(b, false);
    EXPECT_FALSE(IsChecked(b));
    // A missing item counts as unchecked, so callers may pass a null action.
    EXPECT_FALSE(IsChecked(nullptr));
}

namespace {
// A window with a picture box and a text box after it, so Tab has somewhere to go.
struct PictureWindow {
    QWidget window;
    // The layout makes window the parent of both widgets, so these pointers are not deleted here;
    // they are valid as long as window is.
    clsPictureBox* pic;
    QLineEdit* next;
    PictureWindow() {
        auto* layout = new QVBoxLayout(&window);
        pic = new clsPictureBox;
        next = new QLineEdit;
        layout->addWidget(pic);
        layout->addWidget(next);
        pic->ResizeImage(960, 800);  // a 2x view: 2 pixels per unit
        window.show();
        window.activateWindow();
        // Keyboard focus exists only in the active window, so activation comes before setFocus.
        QApplication::setActiveWindow(&window);
        pic->setFocus();
        // Lets the event loop deliver the pending show and activation events before a test sends
        // input.
        QTest::qWait(1);
    }
};
}  // namespace

TEST(PictureBox, KeysArriveAsVirtualCodesAndTabStaysInTheView) {
    PictureWindow w;
    ASSERT_EQ(QApplication::focusWidget(), w.pic);
    QSignalSpy down(w.pic, &clsPictureBox::KeyDown), up(w.pic, &clsPictureBox::KeyUp),
        press(w.pic, &clsPictureBox::KeyPress);
    QTest::keyClick(w.pic, Qt::Key_Tab);
    QTest::keyClick(w.pic, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(w.pic, Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(w.pic, Qt::Key_Left, Qt::AltModifier);
    QTest::keyClick(w.pic, 'a');
    // Tab and Shift+Tab would normally have moved the focus to the text box.
    EXPECT_EQ(QApplication::focusWidget(), w.pic);
    // QTest presses the modifier keys themselves too; they arrive as 16, 17 and 18.
    std::vector<std::pair<int, int>> keys;
    bool sawModifierKeys = false;
    for (const auto& args : down) {
        const int vk = args[0].toInt();
        // The modifier presses are set aside, since they would otherwise stand between the keys
        // compared below.
        if (vk >= 16 && vk <= 18)
            sawModifierKeys = true;
        else
            keys.emplace_back(vk, args[1].toInt());
    }
    EXPECT_TRUE(sawModifierKeys);
    // Pairs of key number and modifier sum. Shift+Control+C is {67, 3}, and a plain "a" is {65,
    // 0}, because KeyDown reports the key; KeyPress reports the character, 97.
    const std::vector<std::pair<int, int>> want = {{9, 0}, {9, 1}, {67, 3}, {37, 4}, {65, 0}};
    EXPECT_EQ(keys, want);
    EXPECT_EQ(up.size(), down.size());
    ASSERT_FALSE(press.isEmpty());
    EXPECT_EQ(press.back()[0].toInt(), 'a');

    // A typed character outside ASCII arrives as its code page 437 byte.
    press.clear();
    // The key code is 0, so the character can come only from the event's text.
    QKeyEvent e(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xE9)));  // é
    QApplication::sendEvent(w.pic, &e);
    ASSERT_EQ(press.size(), 1);
    EXPECT_EQ(press[0][0].toInt(), 130);
}

TEST(PictureBox, MouseInViewUnitsWithButtonAndModifierSums) {
    PictureWindow w;
    QSignalSpy down(w.pic, &clsPictureBox::MouseDown), move(w.pic, &clsPictureBox::MouseMove);
    QTest::mousePress(w.pic, Qt::RightButton, Qt::ControlModifier, QPoint(100, 200));
    ASSERT_EQ(down.size(), 1);
    // The arguments are button, modifier sum, x and y. Both sums are 2 here, for the right button
    // and for Control.
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][1].toInt(), 2);
    // At 2 pixels per unit the point (100, 200) becomes (50, 100).
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 100.0);
    QTest::mouseRelease(w.pic, Qt::RightButton, Qt::ControlModifier, QPoint(100, 200));
    QTest::mouseMove(w.pic, QPoint(958, 798));
    ASSERT_FALSE(move.isEmpty());
    EXPECT_DOUBLE_EQ(move.back()[2].toDouble(), 479.0);
    EXPECT_DOUBLE_EQ(move.back()[3].toDouble(), 399.0);
    // The corners are inclusive: units 8 to 15 are 8 units, so 16 pixels wide from x 16, and units
    // 16 to 31 are 16 units, so 32 pixels high from y 32.
    EXPECT_EQ(w.pic->UnitsToPixels(8, 16, 15, 31), QRect(16, 32, 16, 32));
}

TEST(PictureBox, KeepsItsImageAcrossPaints) {
    PictureWindow w;
    // Drawn straight into Image. Painting must only copy it to the screen, never clear or redraw
    // it.
    w.pic->Image.fill(qRgb(3, 171, 3));
    w.pic->Image.setPixel(5, 7, qRgb(255, 255, 255));
    w.pic->repaint();
    const QImage shot = w.pic->grab().toImage();
    EXPECT_EQ(shot.pixel(5, 7), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(900, 700), qRgb(3, 171, 3));
}

TEST(Process, TitleCommandLineFolderAndScreen) {
    EXPECT_EQ(ProgramTitle(), "Kov");
    EXPECT_GT(ProgramRevision(), 0);
    const char* argv[] = {"kov", "/tmp/my", "world.zzt"};
    // The program's own name is left out and the rest is joined with single spaces, which restores
    // a path that was split at its space.
    EXPECT_EQ(CommandLineText(3, argv), "/tmp/my world.zzt");
    EXPECT_EQ(CommandLineText(1, argv), "");
    const QString folder = ExecutableFolder();
    // The closing separator lets callers append a file name directly.
    EXPECT_TRUE(folder.endsWith(QDir::separator()));
    EXPECT_TRUE(QDir(folder).exists());
    SetScreenSizeOverride(QSize(799, 600));
    EXPECT_EQ(ScreenSize(), QSize(799, 600));
    // Removes the override, which would otherwise stay in force for later tests.
    SetScreenSizeOverride(std::nullopt);
    EXPECT_GT(ScreenSize().width(), 0);
}

TEST(Text, CodePage437NamesShowTheirGlyphs) {
    EXPECT_EQ(FromCP437("Town"), "Town");
    // In code page 437 the byte 0x82 is é and 0xE9 is Θ, while ASCII letters keep their values.
    EXPECT_EQ(FromCP437(std::string("\x82t\xe9", 3)), QString::fromUtf8("étΘ"));
}
