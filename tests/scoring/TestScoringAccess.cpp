#include "MainFrmFixture.h"
#include "common/Accessibility.h"
#include "common/TestMain.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>

using testing::MainFrmFixture;
using testing::unnamedControls;
using testing::whenModal;

// What a screen reader and a keyboard user meet in Scorvane: a name on every control, the
// scoreboard's figures as text, a tab order that follows the tools page, and the "À propos" box.
class TestScoringAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlNamed()
    {
        MainFrmFixture t;
        QCOMPARE(unnamedControls(t.frm.get()).join(u','), QString());
        t.frm->btnAffichTabTools->click();
        QCOMPARE(unnamedControls(t.frm.get()).join(u','), QString());
        // Icon-only buttons are named after their tooltip.
        QCOMPARE(testing::accessibleName(t.frm->btnSetSerie), QStringLiteral("valider la série"));
        QCOMPARE(testing::accessibleName(t.frm->btnPrint), QStringLiteral("Imprimer la feuille"));
        QCOMPARE(testing::accessibleName(t.frm->EditHost), QStringLiteral("Hôte du serveur :"));
    }

    void dialogsNamed()
    {
        MainFrmFixture t;
        QStringList unnamed { QStringLiteral("not shown") };
        whenModal([&](QWidget* w) {
            unnamed = unnamedControls(w);
            w->close();
        });
        t.frm->btnMatchClick();
        QCOMPARE(unnamed.join(u','), QString());

        t.frm->btnClockSum->click(); // the players' times, which a click on them changes
        unnamed = QStringList { QStringLiteral("not shown") };
        whenModal([&](QWidget* w) {
            unnamed = unnamedControls(w);
            w->close();
        });
        t.frm->Chrono1LblClick(t.frm->Chrono1Lbl);
        QCOMPARE(unnamed.join(u','), QString());
    }

    // The figures are labels: their text is what a screen reader reads.
    void scoreboardReadsAsText()
    {
        MainFrmFixture t;
        t.run(QStringLiteral("7"));
        QCOMPARE(testing::accessibleName(t.frm->Total1Lbl), QStringLiteral("7"));
        QCOMPARE(testing::accessibleName(t.frm->Nom1Lbl), QStringLiteral("Joueur 1"));
        QVERIFY(!testing::accessibleName(t.frm->imgPauseChrono).isEmpty());
    }

    // Column by column, each from top to bottom.
    void toolsTabOrder()
    {
        MainFrmFixture t;
        t.frm->btnAffichTabTools->click();
        scoring::TMainFrm& f = *t.frm;
        const QList<QWidget*> expected { f.StringGrid1, f.btnDel, f.RadioPlus, f.RadioMoins,
            f.RadioOK, f.RadioChrono, f.btnAffecteRemote, f.btnMatchOutils, f.EditHost, f.EditPort,
            f.RadioFeuilleEnCours, f.RadioFeuillesArchive, f.btnprintFeuille,
            f.EditDiffusionAdresse, f.EditDiffusionPort, f.btnDiffusion, f.btnAPropos };
        // Every control of the page that Tab stops at, in the order Tab visits them.
        QList<QWidget*> chain;
        QWidget* w = f.StringGrid1;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && f.TabUtils->isAncestorOf(w)
                && w->isVisibleTo(f.TabUtils) && !qobject_cast<QAbstractScrollArea*>(w->parent()))
                chain << w;
            w = w->nextInFocusChain();
        } while (w != f.StringGrid1);
        QStringList got, want;
        for (QWidget* c : chain)
            got << c->objectName();
        for (QWidget* c : expected)
            want << c->objectName();
        QCOMPARE(got, want);
    }

    void about()
    {
        MainFrmFixture t;
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        t.frm->btnAffichTabTools->click();
        QVERIFY(t.frm->btnAPropos->isVisibleTo(t.frm.get()));
        QString caption, text;
        whenModal([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                caption = box->windowTitle();
                text = box->text();
            }
            w->close();
        });
        t.frm->btnAPropos->click();
        QCoreApplication::setApplicationVersion(QString());
        QVERIFY2(text.contains(QStringLiteral("version 9.8.7")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
        QVERIFY(caption.startsWith(QStringLiteral("À propos de ")));
    }
};

SCORVANE_TEST(TestScoringAccess)
#include "TestScoringAccess.moc"
