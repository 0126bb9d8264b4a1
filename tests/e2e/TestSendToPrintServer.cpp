#include "EndToEnd.h"
#include "common/TestMain.h"
#include "printserver/MainPrn.h"
#include "printserver/SheetTreeModel.h"
#include "printserver/serveurVCL.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using printserver::ScoreRow;

namespace {

QStringList matchDates(const printserver::TMainFrm& prn)
{
    QStringList dates;
    const QAbstractItemModel* model = prn.treeModel();
    for (int i = 0; i < model->rowCount(); ++i)
        dates << model->index(i, 0).data().toString();
    return dates;
}

QStringList childLabels(const QModelIndex& node)
{
    QStringList labels;
    for (int i = 0; i < node.model()->rowCount(node); ++i)
        labels << node.model()->index(i, 0, node).data().toString();
    return labels;
}

} // namespace

// Both programs' windows in one process: Scorvane sends over loopback to the receive window of
// ScorvanePrn, whose OK puts the sheet into the tree and the score table.
class TestSendToPrintServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_scoring = std::make_unique<testing::MainFrmFixture>();
        testing::startClockAtMatchTime(*m_scoring);
        m_prn = std::make_unique<printserver::TMainFrm>();
        m_prn->setArguments({});
        m_port = testing::freePort();
        QVERIFY(m_port != 0);
        m_prn->port = m_port;
        m_prn->show();
    }
    void cleanup()
    {
        m_prn.reset();
        m_scoring.reset();
    }

    void currentSheetReachesTheScoreTable()
    {
        testing::scoreMatch(*m_scoring, QStringLiteral("Anne Durand"), QStringLiteral("Léo"),
            { QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("2"),
                QStringLiteral("12"), QStringLiteral("4"), QStringLiteral("7") });

        QStringList memo;
        receive(m_scoring->frm->RadioFeuilleEnCours, memo);
        if (QTest::currentTestFailed())
            return;

        // Names arrive whole, accents included. Each sheet line's own CR shows as a line break.
        QCOMPARE(memo,
            (QStringList { QStringLiteral("Anne Durand\tLéo\t14/12/2024 16:58"),
                QStringLiteral("3\t0"), QStringLiteral("5\t2"), QStringLiteral("12\t4"),
                QStringLiteral("7\t") }));
        QCOMPARE(matchDates(*m_prn), QStringList { QStringLiteral("14/12/2024 16:58") });
        const QModelIndex match = m_prn->treeModel()->index(0, 0);
        QCOMPARE(childLabels(match),
            (QStringList { QStringLiteral("Anne Durand"), QStringLiteral("Léo") }));
        // Running totals inning by inning; the fourth inning, unfinished, makes no row.
        QCOMPARE(m_prn->memTable(),
            (std::vector<ScoreRow> { { 1, 3, 3, 0, 0 }, { 2, 5, 8, 2, 2 }, { 3, 12, 20, 4, 6 } }));
        QCOMPARE(m_prn->port, qint32(m_port));
    }

    void archiveGivesEveryMatch()
    {
        testing::MainFrmFixture& t = *m_scoring;
        testing::scoreMatch(t, QStringLiteral("Anne"), QStringLiteral("Bruno"),
            { QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("7") });
        archiveAndStartAgain();
        t.clock.advance(3600 * 1000);
        testing::scoreMatch(t, QStringLiteral("Claire"), QStringLiteral("Denis"),
            { QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("6"),
                QStringLiteral("3") });
        archiveAndStartAgain();
        t.clock.advance(3600 * 1000);
        // The current sheet is not in the archive.
        testing::scoreMatch(
            t, QStringLiteral("Eve"), QStringLiteral("Franck"), { QStringLiteral("1") });

        QStringList memo;
        receive(t.frm->RadioFeuillesArchive, memo);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(matchDates(*m_prn),
            (QStringList {
                QStringLiteral("14/12/2024 16:58"), QStringLiteral("14/12/2024 17:58") }));
        QCOMPARE(childLabels(m_prn->treeModel()->index(0, 0)),
            (QStringList { QStringLiteral("Anne"), QStringLiteral("Bruno") }));
        QCOMPARE(childLabels(m_prn->treeModel()->index(1, 0)),
            (QStringList { QStringLiteral("Claire"), QStringLiteral("Denis") }));
        // The last match is selected and fills the table.
        QCOMPARE(
            m_prn->memTable(), (std::vector<ScoreRow> { { 1, 2, 2, 9, 9 }, { 2, 0, 2, 6, 15 } }));
    }

private:
    // Presses the print server's wifi button; once its receive window listens, sends from the tools
    // page with `choice`, waits for the sheet, keeps Memo1's lines and presses OK. The window is
    // closed whatever happens.
    void receive(QRadioButton* choice, QStringList& memo)
    {
        bool shown = false;
        testing::whenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<printserver::TserveurFrm*>(w);
            const auto closeIt = qScopeGuard([w] {
                if (w->isVisible())
                    w->close();
            });
            QVERIFY2(dlg, qPrintable(w->objectName()));
            shown = true;
            QVERIFY(dlg->isListening());
            const QStringList boxes = sendFromTools(choice);
            QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
            auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("OKbtn"));
            auto* memo1 = dlg->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 10000);
            memo = memo1->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QTRY_VERIFY(!dlg->isListening()); // one sheet per showing
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        m_prn->WifiBtnClick();
        QVERIFY(shown);
    }

    // Presses "Envoyer ..." with the given choice, the sending section pointed at the receive
    // window. Returns the texts of the boxes the send showed.
    QStringList sendFromTools(QRadioButton* choice)
    {
        testing::BoxCatcher boxes;
        scoring::TMainFrm& frm = *m_scoring->frm;
        frm.EditHost->setText(QStringLiteral("127.0.0.1"));
        frm.EditPort->setText(QString::number(m_port));
        choice->setChecked(true);
        frm.btnprintFeuille->click();
        return boxes.texts;
    }

    // A new match: the finished sheet goes to the archive and the table starts again.
    void archiveAndStartAgain()
    {
        scoring::TMainFrm& frm = *m_scoring->frm;
        testing::whenModal([](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->button(QMessageBox::Yes)->click();
            else
                w->close();
        });
        frm.btnStartClick();
        QCOMPARE(frm.Feuille.rowCount(), 1);
    }

    std::unique_ptr<testing::MainFrmFixture> m_scoring;
    std::unique_ptr<printserver::TMainFrm> m_prn;
    quint16 m_port = 0;
};

SCORVANE_TEST(TestSendToPrintServer)
#include "TestSendToPrintServer.moc"
