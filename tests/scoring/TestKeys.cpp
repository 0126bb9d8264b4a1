/*
 * Checks the scoring key translation: VirtualKeyFromQt maps a Qt key code and a keypad flag to a
 * numeric key code, and TranslateKey turns a key-press event into a KeyPress that carries either a
 * character or a key code. Both tests are data-driven, each row giving a key and the values
 * expected back.
 */
#include "common/TestMain.h"
#include "scoring/KeyCodes.h"

#include <QKeyEvent>
#include <QTest>

using scoring::TranslateKey;
using scoring::VirtualKeyFromQt;

class TestKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The keypad flag changes only some keys: Key_0 gives 48 off the keypad and 96 on it, while
    // Return and keypad Enter both give 13.
    void virtualKeys_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<int>("vk");
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false << 8;
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 13;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << 13;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false << 27;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << false << 33;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << false << 34;
        QTest::newRow("End") << int(Qt::Key_End) << false << 35;
        QTest::newRow("Home") << int(Qt::Key_Home) << false << 36;
        QTest::newRow("Left") << int(Qt::Key_Left) << false << 37;
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 38;
        QTest::newRow("Right") << int(Qt::Key_Right) << false << 39;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 40;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << false << 45;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << false << 46;
        // Only the ends of the digit and letter ranges are checked: 0 and 9 give 48 and 57, A and
        // Z give 65 and 90.
        QTest::newRow("0") << int(Qt::Key_0) << false << 48;
        QTest::newRow("9") << int(Qt::Key_9) << false << 57;
        QTest::newRow("A") << int(Qt::Key_A) << false << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << false << 90;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << true << 96;
        QTest::newRow("keypad *") << int(Qt::Key_Asterisk) << true << 106;
        QTest::newRow("keypad +") << int(Qt::Key_Plus) << true << 107;
        QTest::newRow("keypad -") << int(Qt::Key_Minus) << true << 109;
        QTest::newRow("F1") << int(Qt::Key_F1) << false << 112;
        QTest::newRow("F2") << int(Qt::Key_F2) << false << 113;
        QTest::newRow("F3") << int(Qt::Key_F3) << false << 114;
        QTest::newRow("F24") << int(Qt::Key_F24) << false << 135;
        QTest::newRow("browser back") << int(Qt::Key_Back) << false << 166;
        QTest::newRow("browser home") << int(Qt::Key_HomePage) << false << 172;
        QTest::newRow("mute") << int(Qt::Key_VolumeMute) << false << 173;
        QTest::newRow("volume down") << int(Qt::Key_VolumeDown) << false << 174;
        QTest::newRow("volume up") << int(Qt::Key_VolumeUp) << false << 175;
        QTest::newRow("next track") << int(Qt::Key_MediaNext) << false << 176;
        QTest::newRow("previous track") << int(Qt::Key_MediaPrevious) << false << 177;
        QTest::newRow("stop") << int(Qt::Key_MediaStop) << false << 178;
        QTest::newRow("play/pause") << int(Qt::Key_MediaTogglePlayPause) << false << 179;
        // Play/pause and play share the code 179.
        QTest::newRow("play") << int(Qt::Key_MediaPlay) << false << 179;
        QTest::newRow("launch media") << int(Qt::Key_LaunchMedia) << false << 181;
        // A key with no mapping gives 0.
        QTest::newRow("unknown") << int(Qt::Key_unknown) << false << 0;
    }

    void virtualKeys()
    {
        QFETCH(int, qtKey);
        QFETCH(bool, keypad);
        // QTEST fetches the "vk" column itself and compares it with the code, so no QFETCH is
        // needed for it.
        QTEST(int(VirtualKeyFromQt(qtKey, keypad)), "vk");
    }

    // A press becomes either a character with code 0 or a code with no character: printable text
    // alone, or with Shift, the keypad or Ctrl and Alt together, keeps its character, while Ctrl
    // alone, Alt alone and keys whose text is a control character or empty give the code instead.
    void pressShapes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("character");
        QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << 0 << "5";
        QTest::newRow("keypad digit")
            << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << 0 << "5";
        QTest::newRow("plus with Shift")
            << int(Qt::Key_Plus) << int(Qt::ShiftModifier) << "+" << 0 << "+";
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << 0 << "a";
        QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << 0 << " ";
        // Ctrl with Alt, as AltGr sends it, still yields the character "@".
        QTest::newRow("AltGr character")
            << int(Qt::Key_At) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << 0 << "@";
        // Ctrl+A's text is the control character 0x01, and the result is code 65 with no
        // character.
        QTest::newRow("Ctrl+letter")
            << int(Qt::Key_A) << int(Qt::ControlModifier) << "\x01" << 65 << "";
        QTest::newRow("Alt+digit") << int(Qt::Key_5) << int(Qt::AltModifier) << "5" << 53 << "";
        QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << "" << 38 << "";
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << 13 << "";
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8 << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27 << "";
        // Delete's text is the DEL character, yet it gives code 46 and no character.
        QTest::newRow("Delete yields DEL") << int(Qt::Key_Delete) << 0 << "\x7f" << 46 << "";
        QTest::newRow("presenter page down") << int(Qt::Key_PageDown) << 0 << "" << 34 << "";
        QTest::newRow("media key") << int(Qt::Key_MediaTogglePlayPause) << 0 << "" << 179 << "";
    }

    void pressShapes()
    {
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(QString, character);
        // The event is built by hand, so the result depends only on the key, modifiers and text
        // given, not on a real keyboard.
        const QKeyEvent e(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), text);
        const scoring::KeyPress p = TranslateKey(e);
        QTEST(int(p.key), "code");
        // A null keyChar is read as an empty string so it can be compared with the empty character
        // column.
        QCOMPARE(p.keyChar.isNull() ? QString() : QString(p.keyChar), character);
    }
};

SCORVANE_TEST(TestKeys)
#include "TestKeys.moc"
