#pragma once

#include <QDir>

#include "common/ManualClock.h"
#include "common/TestUtil.h"
#include "scoring/BoardWidgets.h"
#include "scoring/Feuille2_serie.h"
#include "scoring/FeuilleMain2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace testing {

// A real main window over an empty data folder, with a manual clock.
class MainFrmFixture
{
public:
    // settings: the text of FeuilleMatch.ini before the window starts (none when empty).
    explicit MainFrmFixture(const QByteArray& settings = {})
    {
        qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
        if (!settings.isEmpty()) {
            QFile f(QDir(dir.path()).filePath(QStringLiteral("FeuilleMatch.ini")));
            if (f.open(QIODevice::WriteOnly))
                f.write(settings);
        }
        frm = std::make_unique<scoring::TMainFrm>();
        frm->resize(1000, 748);
        frm->show();
    }

    // The rows as "p1|p2" joined by ";", an empty cell for null.
    QString rows() const
    {
        QStringList out;
        for (const core::InningsRow& r : frm->Feuille.rows())
            out << (r.Pts1 ? QString::number(*r.Pts1) : QString()) + QLatin1Char('|')
                    + (r.Pts2 ? QString::number(*r.Pts2) : QString());
        return out.join(QLatin1Char(';'));
    }

    // Where the keyboard is when the scoreboard shows.
    QWidget* target() const
    {
        QWidget* f = frm->TabControl1->currentWidget() == frm->TabAffichage ? frm->RectangleFondTab
                                                                            : nullptr;
        return f ? f : frm.get();
    }

    void keyDown(int key, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier,
        bool repeat = false, QWidget* to = nullptr)
    {
        QKeyEvent e(QEvent::KeyPress, key, m, text, repeat);
        QApplication::sendEvent(to ? to : target(), &e);
    }
    void keyUp(int key, const QString& text = QString(), Qt::KeyboardModifiers m = Qt::NoModifier,
        bool repeat = false, QWidget* to = nullptr)
    {
        QKeyEvent e(QEvent::KeyRelease, key, m, text, repeat);
        QApplication::sendEvent(to ? to : target(), &e);
    }
    void key(int k, const QString& text = QString(), QWidget* to = nullptr)
    {
        keyDown(k, text, Qt::NoModifier, false, to);
        keyUp(k, text, Qt::NoModifier, false, to);
    }
    // Types digits and validates with Enter.
    void run(const QString& digits)
    {
        for (QChar c : digits)
            key(Qt::Key_0 + c.digitValue(), QString(c));
        key(Qt::Key_Return, QStringLiteral("\r"));
    }

    template <class T> T* child(const char* name) const
    {
        return frm->findChild<T*>(QLatin1String(name));
    }

    QTemporaryDir dir;
    ManualClock clock;
    std::unique_ptr<scoring::TMainFrm> frm;
};

// Answers the next message box with `button` after recording what it showed.
struct BoxSeen
{
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    bool shown = false;
};

// Records what the box `w` shows in `seen`, then presses `button` (any other window is closed).
inline void recordAndAnswer(QWidget* w, BoxSeen& seen, QMessageBox::StandardButton button)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) {
        w->close();
        return;
    }
    seen.shown = true;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.buttons = box->standardButtons();
    seen.defaultButton
        = box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton;
    box->button(button)->click();
}

inline void answerBox(BoxSeen& seen, QMessageBox::StandardButton button)
{
    whenModal([&seen, button](QWidget* w) { recordAndAnswer(w, seen, button); });
}

// For a box that comes after work on another thread (a send): the window's event loop turns
// freely meanwhile and would use up answerBox's tries, so `watch` looks every few milliseconds
// for as long as it lives.
inline void answerBoxWhenShown(QTimer& watch, BoxSeen& seen, QMessageBox::StandardButton button)
{
    QObject::connect(&watch, &QTimer::timeout, &watch, [&watch, &seen, button] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            watch.stop();
            recordAndAnswer(w, seen, button);
        }
    });
    watch.start(5);
}

// A file in the fixture's data folder.
inline QString inDir(const MainFrmFixture& t, const char* name)
{
    return QDir(t.dir.path()).filePath(QString::fromUtf8(name));
}

} // namespace testing
