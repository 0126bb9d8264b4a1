#pragma once

#include <QChar>
#include <QtGlobal>

class QKeyEvent;

namespace scoring {

// A key press as the scoring handlers see it: a Windows virtual-key code and a character, one
// of them 0. A printable character typed without Ctrl or Alt (AltGr counts as neither) arrives
// as that character with code 0; every other press arrives as its code with character 0.
struct KeyPress
{
    quint16 key = 0;
    QChar keyChar;
};

// Windows virtual-key code of a Qt key; keypad tells the keypad's digits and operators apart.
// 0 for a key that has no such code.
quint16 VirtualKeyFromQt(int qtKey, bool keypad = false);

// Shift, Ctrl, Alt, AltGr, Meta, Super, Hyper and the lock keys: they change the next key, they
// are not keys of their own. Pressed or released alone they never reach the scoring handlers, so
// they neither act nor hold the key guard (Shift+& on AZERTY must still type 1).
bool IsModifierKey(int qtKey);

KeyPress TranslateKey(
    int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeVirtualKey = 0);
KeyPress TranslateKey(const QKeyEvent& e);

} // namespace scoring
