// Keyboard and remote control: the scoreboard's keys, the held-key guard, the OK key's repeat
// filter, and learning the remote's codes on the tools page.
#include "FeuilleMain2.h"

#include "BoardWidgets.h"
#include "Feuille2_serie.h"
#include "KeyCodes.h"
#include "X11AutoRepeat.h"
#include "core/Clock.h"
#include "core/Error.h"
#include "core/Log.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QTabWidget>

namespace scoring {

void TMainFrm::setKeyPlus(quint16 k)
{
    fKeyPlus = k;
    RadioPlus->setText(tr("Plus 1 (%1)").arg(k));
}

void TMainFrm::setKeyMoins(quint16 k)
{
    fKeyMoins = k;
    RadioMoins->setText(tr("Moins 1 (%1)").arg(k));
}

void TMainFrm::setKeyOK(quint16 k)
{
    fKeyOK = k;
    RadioOK->setText(tr("OK (%1)").arg(k));
}

void TMainFrm::setKeyChrono(quint16 k)
{
    fKeyChrono = k;
    RadioChrono->setText(tr("Chrono (%1)").arg(k));
}

void TMainFrm::FormKeyDown(QObject*, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers)
{
    const quint64 keyUpsBefore = m_keyUps;
    if (IsKeyDown)
        qCDebug(core::lcKeys) << "key" << Key << "ignored: the previous key is still held";
    if (!IsKeyDown && TabControl1->currentWidget() == TabAffichage) {
        if (!KeyChar.isNull()) {
            const char16_t c = KeyChar.unicode();
            if (c >= u'0' && c <= u'9')
                Serie->AddCharValue(KeyChar);
            else if (c == u'+')
                Serie->AddValue1();
            else if (c == u'-')
                Serie->DecValue1();
            else if (c == u'*')
                imgPauseChronoClick(imgPauseChrono);
        } else if (Key == 13) {
            btnSetSerieClick();
        } else if (Key == fKeyOK) {
            // A remote repeats its OK key; presses closer than fdTime13Max validate once. The
            // monotonic clock keeps a press after midnight or a clock change from being lost.
            const qint64 t = core::clock().monotonicMs();
            const bool pass = !fKey13Seen || t - fLastTimeKey13 > fdTime13Max;
            fLastTimeKey13 = t;
            fKey13Seen = true;
            if (pass)
                btnSetSerieClick();
            else
                qCDebug(core::lcKeys) << "OK key repeated within" << fdTime13Max << "ms: ignored";
        } else if (Key == fKeyPlus) {
            Serie->AddValue1();
        } else if (Key == fKeyMoins) {
            Serie->DecValue1();
        } else if (Key == fKeyChrono) {
            imgPauseChronoClick(imgPauseChrono);
        } else if (Decompte > 0 && fKeyExtension != 0 && Key == fKeyExtension) {
            btnExtensionClick();
        } else if (Key == 8) {
            if (Serie->Points() <= 0)
                UndoEntry();
            else
                Serie->DecCharValue();
        } else if (Key == 113) {
            btnStartClick();
        } else if (Key == 114) {
            // A handicap's swap writes the settings file: with what the tools page shows.
            StoreSettings();
            m_session->swapNames();
        }
    }
    // Set only now: an action that opened a modal box has already returned. When the key was let
    // go inside that box, its release has been seen already: the guard stays open (the release of
    // a letter that answered the box dies with the box and would never come).
    IsKeyDown = m_keyUps == keyUpsBefore;
}

void TMainFrm::FormKeyUp(QObject*, quint16&, QChar&, Qt::KeyboardModifiers)
{
    IsKeyDown = false;
    ++m_keyUps;
}

void TMainFrm::RadioPlusKeyDown(QObject*, quint16& Key, QChar& KeyChar, Qt::KeyboardModifiers)
{
    if (KeyChar.isNull() && Key > 0) {
        lblKeyTest->setTag(Key);
        lblKeyTest->setText(QString::number(Key));
        ColorAnimation1->stop();
        ColorAnimation1->start();
    } else {
        lblKeyTest->setTag(0);
        lblKeyTest->setText(QStringLiteral("0"));
    }
    Key = 0;
    KeyChar = QChar();
}

void TMainFrm::btnAffecteRemoteClick()
{
    guarded([this] {
        const int tag = lblKeyTest->tag();
        if (tag > 0) {
            const quint16 code = quint16(tag & 0xFFFF);
            bool written = true;
            if (RadioPlus->isChecked())
                setKeyPlus(code);
            else if (RadioMoins->isChecked())
                setKeyMoins(code);
            else if (RadioOK->isChecked())
                setKeyOK(code);
            else if (RadioChrono->isChecked())
                setKeyChrono(code);
            else if (RadioExtension->isChecked())
                setKeyExtension(code);
            else
                written = false;
            if (written) {
                SaveSettings();
                return;
            }
        }
        ShowError(tr("Vous devez sélectionner une action et une touche de code non nul "
                     "sur la télécommande"));
    });
}

void TMainFrm::ResetKeyTest()
{
    // An exclusive group always keeps one choice; lift the rule to clear all four.
    remoteGroup->setExclusive(false);
    for (QAbstractButton* b : remoteGroup->buttons())
        b->setChecked(false);
    remoteGroup->setExclusive(true);
    lblKeyTest->setTag(0);
    lblKeyTest->setText(QStringLiteral("0"));
}

void TMainFrm::HandleKeyPress(QObject* sender, QKeyEvent* e)
{
    if (IsModifierKey(e->key()))
        return;
    // A repeat never scores: a held key has acted on its press, or its press went to a box.
    if (e->isAutoRepeat() || (e == m_repeatEvent && e->timestamp() == m_repeatStamp)) {
        qCDebug(core::lcKeys) << "key" << e->key() << "repeated: ignored";
        return;
    }
    const KeyPress p = TranslateKey(*e);
    quint16 key = p.key;
    QChar ch = p.keyChar;
    if (key == 0 && ch.isNull())
        return;
    FormKeyDown(sender, key, ch, e->modifiers());
}

void TMainFrm::HandleKeyRelease(QObject* sender, QKeyEvent* e)
{
    // A repeat's release is not the end of the press; a modifier's release ends no press of ours
    // (Shift let go before the digit it shifted must not reopen the guard).
    if (e->isAutoRepeat() || IsModifierKey(e->key()))
        return;
    const KeyPress p = TranslateKey(*e);
    quint16 key = p.key;
    QChar ch = p.keyChar;
    FormKeyUp(sender, key, ch, e->modifiers());
}

bool TMainFrm::FollowHeldKey(QObject* window, QKeyEvent* e)
{
    const HeldKeys::Key k { e->nativeScanCode(), e->key() };
    if (e->type() == QEvent::KeyRelease) {
        if (!e->isAutoRepeat())
            m_heldKeys.release(k);
        return false;
    }
    const HeldKeys::Press p = m_heldKeys.press(k, window);
    if (p == HeldKeys::Press::Foreign) {
        qCDebug(core::lcKeys) << "key" << e->key()
                              << "held since its press in another window: ignored";
        return true;
    }
    const bool repeat = p == HeldKeys::Press::Repeat || e->isAutoRepeat();
    m_repeatEvent = repeat ? e : nullptr;
    m_repeatStamp = repeat ? e->timestamp() : 0;
    return false;
}

void TMainFrm::ForgetReleasedKeys()
{
    // A release sent to a window that a modal box blocked, or to another program, never comes.
    if (const std::optional<std::bitset<256>> down = X11KeysDown())
        m_heldKeys.keepOnlyDown(*down);
    else if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        m_heldKeys.clear();
}

void TMainFrm::keyPressEvent(QKeyEvent* e) { HandleKeyPress(this, e); }

bool TMainFrm::eventFilter(QObject* watched, QEvent* e)
{
    // Each key event reaches a window once, before the control with the focus: the place to tell
    // which window a held key belongs to.
    if (watched->isWindowType()) {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            return FollowHeldKey(watched, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::WindowUnblocked)
            ForgetReleasedKeys();
        return QMainWindow::eventFilter(watched, e);
    }
    // A box that has just taken the keyboard gets every release from now on; one that went to
    // the window it blocked until then is lost and must not leave its key held.
    if (e->type() == QEvent::ApplicationStateChange
        || (e->type() == QEvent::WindowActivate && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow())) {
        ForgetReleasedKeys();
        return QMainWindow::eventFilter(watched, e);
    }
    // Every release reaches FormKeyUp, wherever the focus is: a line edit, a message box answered
    // with its letter. Seen here, on the application, before any control can keep it.
    if (e->type() == QEvent::KeyRelease && watched->isWidgetType()) {
        HandleKeyRelease(watched, static_cast<QKeyEvent*>(e));
        if (!qobject_cast<QRadioButton*>(watched))
            return false;
    }
    if (watched == RectangleFondTab && e->type() == QEvent::Resize) {
        FormResize();
        return false;
    }
    auto* radio = qobject_cast<QRadioButton*>(watched);
    if (!radio)
        return QMainWindow::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab)
            return false; // moves the focus
        if (IsModifierKey(ke->key()))
            return true; // Shift of a remote's Shift+F5 is not the code to learn
        const KeyPress p = TranslateKey(*ke);
        quint16 key = p.key;
        QChar ch = p.keyChar;
        RadioPlusKeyDown(watched, key, ch, ke->modifiers());
        if (key != 0 || !ch.isNull())
            FormKeyDown(watched, key, ch, ke->modifiers());
        return true;
    }
    if (e->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(e);
        return ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab;
    }
    return QMainWindow::eventFilter(watched, e);
}

} // namespace scoring
