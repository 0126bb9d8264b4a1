#pragma once

#ifndef SCORVANE_CORE_TESTS
#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace testing {

// The controls Tab reaches going forward from `first`, by objectName, until the focus comes back
// to `first` (or has gone round more times than the window has widgets). Real key events: a
// field that takes Tab as text stops the walk, and shows in the result as the last control.
inline QStringList tabChain(QWidget* first)
{
    QWidget* window = first->window();
    first->setFocus(Qt::TabFocusReason);
    QStringList names { first->objectName() };
    const qsizetype most = window->findChildren<QWidget*>().size() + 1;
    QWidget* last = first;
    for (qsizetype i = 0; i < most; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first || now == last)
            break;
        names << now->objectName();
        last = now;
    }
    return names;
}

// Every control of the window that Tab should reach: shown, enabled, taking focus by Tab, and
// not a part of another control (a combo box's list, a view's viewport). Of a group of exclusive
// radio buttons (a QButtonGroup, or auto-exclusive siblings) Tab reaches the checked one only, or
// the first of the focus chain when none is checked: the arrows move within the group.
inline QStringList tabControls(QWidget* window)
{
    const auto groupOf = [](QRadioButton* radio) {
        QList<QAbstractButton*> members;
        if (radio->group() && radio->group()->exclusive())
            members = radio->group()->buttons();
        else if (radio->autoExclusive())
            for (QRadioButton* r : radio->parentWidget()->findChildren<QRadioButton*>(
                     QString(), Qt::FindDirectChildrenOnly))
                if (r->autoExclusive())
                    members << r;
        return members;
    };
    QStringList names;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled() || w->focusProxy()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* radio = qobject_cast<QRadioButton*>(w); radio && !radio->isChecked()) {
            const QList<QAbstractButton*> members = groupOf(radio);
            if (std::any_of(members.cbegin(), members.cend(),
                    [](const QAbstractButton* b) { return b->isChecked(); }))
                continue;
            QWidget* entry = nullptr;
            for (QWidget* f = window->nextInFocusChain(); f != window && !entry;
                 f = f->nextInFocusChain())
                if (members.contains(f) && f->isVisible() && f->isEnabled())
                    entry = f;
            if (entry && entry != radio)
                continue;
        }
        names << w->objectName();
    }
    return names;
}

} // namespace testing
#endif
