#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QStringList>
#include <QWidget>

namespace testing {

// What a screen reader announces for the widget.
inline QString accessibleName(QWidget* w)
{
    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w))
        return a->text(QAccessible::Name);
    return w->accessibleName();
}

// Every control of the window that the keyboard reaches or that is a button, and that has no
// accessible name, as "objectName (class)". Widgets inside a spin box, a combo box or a view (its
// corner button) are their parts, named through them; explicitly hidden ones, and those of another
// window (a dialog the window owns), are left out.
inline QStringList unnamedControls(QWidget* window)
{
    QStringList out;
    QList<QWidget*> all = window->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->isHidden() || w->window() != window)
            continue;
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)
            || qobject_cast<QAbstractItemView*>(parent))
            continue;
        const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
        if (!button && !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (accessibleName(w).trimmed().isEmpty())
            out << QStringLiteral("%1 (%2)").arg(
                w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return out;
}

} // namespace testing
