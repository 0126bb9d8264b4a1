/*
 * Turns Qt key events into the scoring handlers' KeyPress. TranslateKey keeps a printable
 * character when no command modifier is held; otherwise it takes a key code, the native virtual
 * key on Windows when there is one, else VirtualKeyFromQt. VirtualKeyFromQt maps the contiguous Qt
 * ranges (digits, letters, F keys) by arithmetic and other keys through two tables, consulting the
 * keypad table first when the keypad flag is set. IsModifierKey names the keys that callers keep
 * away from the handlers.
 */
#include "KeyCodes.h"

#include <QKeyEvent>
#include <QString>

namespace scoring {

namespace {

// One row of a lookup table: a Qt key and its virtual-key code. Several Qt keys can share a code,
// as the shifted and unshifted characters of one physical key do, so the search goes from Qt key
// to code and never back.
struct KeyEntry
{
    int qtKey;
    quint16 vk;
};

// Keys whose code does not follow from a range below. Presenter remotes send PageUp/PageDown,
// media remotes the media and volume keys: all of them must be learnable.
constexpr KeyEntry fixedKeys[] = {
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Tab, 9 },
    { Qt::Key_Backtab, 9 },
    { Qt::Key_Clear, 12 },
    { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },
    { Qt::Key_Shift, 16 },
    { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 18 },
    { Qt::Key_AltGr, 18 },
    { Qt::Key_Pause, 19 },
    { Qt::Key_CapsLock, 20 },
    { Qt::Key_Escape, 27 },
    { Qt::Key_Space, 32 },
    { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },
    { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },
    { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },
    { Qt::Key_Down, 40 },
    { Qt::Key_Select, 41 },
    { Qt::Key_Printer, 42 },
    { Qt::Key_Execute, 43 },
    { Qt::Key_Print, 44 },
    { Qt::Key_Insert, 45 },
    { Qt::Key_Delete, 46 },
    { Qt::Key_Help, 47 },
    { Qt::Key_Meta, 91 },
    { Qt::Key_Super_L, 91 },
    { Qt::Key_Super_R, 92 },
    { Qt::Key_Menu, 93 },
    { Qt::Key_Sleep, 95 },
    { Qt::Key_NumLock, 144 },
    { Qt::Key_ScrollLock, 145 },
    { Qt::Key_Back, 166 },
    { Qt::Key_Forward, 167 },
    { Qt::Key_Refresh, 168 },
    { Qt::Key_Stop, 169 },
    { Qt::Key_Search, 170 },
    { Qt::Key_Favorites, 171 },
    { Qt::Key_HomePage, 172 },
    { Qt::Key_VolumeMute, 173 },
    { Qt::Key_VolumeDown, 174 },
    { Qt::Key_VolumeUp, 175 },
    { Qt::Key_MediaNext, 176 },
    { Qt::Key_MediaPrevious, 177 },
    { Qt::Key_MediaStop, 178 },
    { Qt::Key_MediaPlay, 179 },
    { Qt::Key_MediaPause, 179 },
    { Qt::Key_MediaTogglePlayPause, 179 },
    { Qt::Key_LaunchMail, 180 },
    { Qt::Key_LaunchMedia, 181 },
    { Qt::Key_Launch0, 182 },
    { Qt::Key_Launch1, 183 },
    { Qt::Key_Semicolon, 186 },
    { Qt::Key_Colon, 186 },
    { Qt::Key_Equal, 187 },
    { Qt::Key_Plus, 187 },
    { Qt::Key_Comma, 188 },
    { Qt::Key_Less, 188 },
    { Qt::Key_Minus, 189 },
    { Qt::Key_Underscore, 189 },
    { Qt::Key_Period, 190 },
    { Qt::Key_Greater, 190 },
    { Qt::Key_Slash, 191 },
    { Qt::Key_Question, 191 },
    { Qt::Key_QuoteLeft, 192 },
    { Qt::Key_AsciiTilde, 192 },
    { Qt::Key_BracketLeft, 219 },
    { Qt::Key_BraceLeft, 219 },
    { Qt::Key_Backslash, 220 },
    { Qt::Key_Bar, 220 },
    { Qt::Key_BracketRight, 221 },
    { Qt::Key_BraceRight, 221 },
    { Qt::Key_Apostrophe, 222 },
    { Qt::Key_QuoteDbl, 222 },
    { Qt::Key_Play, 250 },
    { Qt::Key_Zoom, 251 },
};

// The keypad's own codes, taken only when Qt marks the key as a keypad key.
constexpr KeyEntry keypadKeys[] = {
    { Qt::Key_Asterisk, 106 },
    { Qt::Key_Plus, 107 },
    { Qt::Key_Minus, 109 },
    { Qt::Key_Period, 110 },
    { Qt::Key_Comma, 110 },
    { Qt::Key_Slash, 111 },
};

} // namespace

quint16 VirtualKeyFromQt(int qtKey, bool keypad)
{
    // Keypad digits come first: Qt::Key_7 with keypad set gives 96 + 7 = 103. A keypad key found
    // in neither keypad rule falls through to the ordinary mapping below.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return quint16(96 + (qtKey - Qt::Key_0));
        for (const KeyEntry& e : keypadKeys)
            if (e.qtKey == qtKey)
                return e.vk;
    }
    // Without keypad, Qt::Key_7 gives 48 + 7 = 55, and Qt::Key_C gives 65 + 2 = 67, since Qt
    // numbers digits and letters consecutively.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return quint16(48 + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return quint16(65 + (qtKey - Qt::Key_A));
    // Qt numbers F1 to F24 consecutively, so Qt::Key_F3 gives 112 + 2 = 114.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return quint16(112 + (qtKey - Qt::Key_F1));
    // A linear search in which the first matching row wins; keys without a row in the table reach
    // the 0 below.
    for (const KeyEntry& e : fixedKeys)
        if (e.qtKey == qtKey)
            return e.vk;
    return 0;
}

bool IsModifierKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

KeyPress TranslateKey(
    int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, quint32 nativeVirtualKey)
{
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool alt = modifiers.testFlag(Qt::AltModifier);
    // Ctrl alone or Alt alone gives true; neither or both gives false.
    const bool commandHeld = ctrl != alt; // Ctrl and Alt together are AltGr
    KeyPress p;
    // Only text of exactly one character is kept, and control characters below 32 and DEL (127)
    // are excluded; empty text, longer text and those characters go on to be translated as codes.
    if (!commandHeld && text.size() == 1 && text.at(0).unicode() >= 32
        && text.at(0).unicode() != 127) {
        p.keyChar = text.at(0);
        return p;
    }
#ifdef Q_OS_WIN
    // On Windows a non-zero native virtual key that fits in 16 bits is used as it is, ahead of the
    // Qt key.
    if (nativeVirtualKey > 0 && nativeVirtualKey <= 0xFFFF) {
        p.key = quint16(nativeVirtualKey);
        return p;
    }
#else
    // Outside Windows the native code is ignored and the Qt key is always mapped.
    Q_UNUSED(nativeVirtualKey)
#endif
    p.key = VirtualKeyFromQt(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    return p;
}

KeyPress TranslateKey(const QKeyEvent& e)
{
    // The event's native virtual key is passed through, so on Windows it takes precedence over the
    // Qt key.
    return TranslateKey(e.key(), e.modifiers(), e.text(), e.nativeVirtualKey());
}

} // namespace scoring
