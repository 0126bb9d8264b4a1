#pragma once

#include "common/Loopback.h"
#include "scoring/MainFrmFixture.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QTcpServer>
#include <QTimer>

namespace testing {

// Closes every message box that shows up while it lives, keeping its text: a
// handler that fails must fail the test, not hang it.
class BoxCatcher
{
public:
    BoxCatcher()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->reject();
            }
        });
        m_timer.start();
    }
    QStringList texts;

private:
    QTimer m_timer;
};

// When the first sheet of a test is rendered: its header reads 14/12/2024 16:58.
inline void startClockAtMatchTime(MainFrmFixture& t)
{
    t.clock.setLocalNow(QDateTime(QDate(2024, 12, 14), QTime(16, 58)));
}

// Renames a player the way the scorer does: a click on the name, then the input dialog.
inline void renamePlayer(MainFrmFixture& t, QLabel* nameLabel, const QString& name)
{
    whenModal([name](QWidget* w) {
        if (auto* dlg = qobject_cast<QInputDialog*>(w)) {
            dlg->setTextValue(name);
            dlg->accept();
        } else {
            w->close();
        }
    });
    t.frm->Nom1LblClick(nameLabel);
}

// Scores a match on the scoreboard: each run typed as digits and validated, in turn order
// (player 1's run, then player 2's, inning after inning).
inline void scoreMatch(
    MainFrmFixture& t, const QString& name1, const QString& name2, const QStringList& runs)
{
    renamePlayer(t, t.frm->Nom1Lbl, name1);
    renamePlayer(t, t.frm->Nom2Lbl, name2);
    for (const QString& run : runs)
        t.run(run);
}

} // namespace testing
