#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/BoardWidgets.h"
#include "scoring/PublicScreen.h"
#include "scoring/model/ScoreSnapshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSpinBox>
#include <QToolButton>

using namespace testing;

// The match rules through the real window: the end box, refused validations, the figures shown.
class TestMatchWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endBoxThenRefusalThenUndo()
    {
        MainFrmFixture t;
        t.frm->Regles.Distance1 = 10;
        t.frm->Regles.Distance2 = 10;
        t.frm->Regles.Egalisation = false;
        t.run(QStringLiteral("4"));
        t.run(QStringLiteral("2"));

        BoxSeen end;
        answerBox(end, QMessageBox::Ok);
        t.run(QStringLiteral("12")); // past the distance: kept as typed
        QVERIFY(end.shown);
        QCOMPARE(end.caption, QStringLiteral("Fin du match"));
        QVERIFY2(end.text.startsWith(QStringLiteral("Joueur 1 gagne\n")), qPrintable(end.text));
        QVERIFY(end.text.contains(QStringLiteral("Joueur 1 : 16 points en 2 reprises")));
        QCOMPARE(t.rows(), QStringLiteral("4|2;12|"));
        QCOMPARE(t.frm->AFaire1Lbl->text(), QStringLiteral("reste 0"));

        // Nothing more is recorded; the run stays on the counter.
        BoxSeen refused;
        answerBox(refused, QMessageBox::Ok);
        t.run(QStringLiteral("3"));
        QVERIFY(refused.shown);
        QCOMPARE(refused.caption, QStringLiteral("Fin du match"));
        QVERIFY(refused.text.contains(QStringLiteral("Nouveau match")));
        QCOMPARE(t.rows(), QStringLiteral("4|2;12|"));
        QCOMPARE(t.frm->lblSerie->text(), QStringLiteral("3"));

        // Undoing the winning run reopens the match: the counter's run is taken again.
        t.frm->UndoEntry();
        QCOMPARE(t.rows(), QStringLiteral("4|2;|"));
        t.run(QString());
        QCOMPARE(t.rows(), QStringLiteral("4|2;3|"));
        QCOMPARE(t.frm->AFaire1Lbl->text(), QStringLiteral("reste 3"));
    }

    // Once the box is closed the result stays: on the board and the spectator screen, the winner's
    // box lit and his name in the current-run box, nobody lit as if to play on; until an undo.
    void resultStaysUntilUndo_data()
    {
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<int>("winner"); // 0: a draw
        QTest::addColumn<QString>("result");
        QTest::newRow("player 1 reaches the distance")
            << testing::strings({ "4", "2", "6" }) << 1 << QStringLiteral("Anne gagne");
        QTest::newRow("player 2 reaches the distance")
            << testing::strings({ "4", "10" }) << 2 << QStringLiteral("Bruno gagne");
        QTest::newRow("both reach it: a draw")
            << testing::strings({ "10", "10" }) << 0 << QStringLiteral("Match nul");
    }

    void resultStaysUntilUndo()
    {
        QFETCH(QStringList, runs);
        QFETCH(int, winner);
        QFETCH(QString, result);
        MainFrmFixture t;
        t.frm->session().rename(1, QStringLiteral("Anne"));
        t.frm->session().rename(2, QStringLiteral("Bruno"));
        t.frm->Regles.Distance1 = 10;
        t.frm->Regles.Distance2 = 10;
        t.frm->Regles.Egalisation = winner == 0;
        t.frm->btnEcranPublic->click();
        scoring::SpectatorWindow* room = t.frm->Spectateur;
        QVERIFY(room);
        BoxSeen end;
        answerBox(end, QMessageBox::Ok);
        for (const QString& r : runs)
            t.run(r);
        QVERIFY(end.shown);
        QApplication::processEvents();

        scoring::TMainFrm& f = *t.frm;
        const QColor dark = f.ColorFond;
        const QColor colours[2] = { f.color1, f.color2 };
        scoring::ColorBox* boxes[2] = { f.Rectangle1, f.Rectangle2 };
        QVERIFY(f.ResultatLbl->isVisible());
        QCOMPARE(f.ResultatLbl->text(), result);
        QVERIFY(!f.lblSerie->isVisible());
        QCOMPARE(f.RectangleSerieLbl->fillColor(), winner == 0 ? dark : colours[winner - 1]);
        for (int i = 0; i < 2; ++i) {
            const bool lit = winner == i + 1;
            QCOMPARE(boxes[i]->fillColor(), lit ? colours[i] : dark);
            QCOMPARE(boxes[i]->borderWidth(), lit ? 4 : 0);
        }
        // The room sees the same.
        QTRY_COMPARE(
            room->findChild<scoring::BoardLabel*>(QStringLiteral("lblSerie"))->text(), result);
        for (int i = 0; i < 2; ++i) {
            auto* box
                = room->findChild<scoring::ColorBox*>(QStringLiteral("Rectangle%1").arg(i + 1));
            QCOMPARE(box->fillColor(), boxes[i]->fillColor());
        }

        // An undo reopens the match: the board is back to play.
        f.UndoEntry();
        QApplication::processEvents();
        QVERIFY(!f.ResultatLbl->isVisible());
        QVERIFY(f.lblSerie->isVisible());
        const int atTable = f.Joueur1() ? 0 : 1;
        QCOMPARE(boxes[atTable]->fillColor(), colours[atTable]);
        QCOMPARE(boxes[1 - atTable]->fillColor(), dark);
        QCOMPARE(f.RectangleSerieLbl->fillColor(), colours[atTable]);
        QTRY_COMPARE(room->findChild<scoring::BoardLabel*>(QStringLiteral("lblSerie"))->text(),
            QStringLiteral("--"));
    }

    // The end box is written at the board's size, not at a dialog's usual one.
    void endBoxIsReadable()
    {
        MainFrmFixture t;
        t.frm->resize(1280, 720);
        QApplication::processEvents();
        t.frm->Regles.Distance1 = 5;
        t.frm->Regles.Egalisation = false;
        int pixels = 0;
        int boxWidth = 0;
        whenModal([&](QWidget* w) {
            pixels = w->font().pixelSize();
            boxWidth = w->width();
            w->close();
        });
        t.run(QStringLiteral("5"));
        QVERIFY2(pixels >= 24, qPrintable(QString::number(pixels)));
        QVERIFY(boxWidth <= t.frm->width());
    }

    void equalisingInningThenDraw()
    {
        MainFrmFixture t;
        t.frm->Regles.Distance1 = 5;
        t.frm->Regles.Distance2 = 5;
        BoxSeen early;
        answerBox(early, QMessageBox::Ok);
        t.run(QStringLiteral("5")); // player 2 is owed his inning: no end yet
        QVERIFY(!early.shown);
        QCOMPARE(t.frm->Joueur1(), false);
        // Let the unused answer run out before the next one waits for its box.
        for (int i = 0; i < 250; ++i)
            QApplication::processEvents();

        BoxSeen end;
        answerBox(end, QMessageBox::Ok);
        t.run(QStringLiteral("5"));
        QVERIFY(end.shown);
        QVERIFY2(end.text.startsWith(QStringLiteral("Match nul\n")), qPrintable(end.text));
    }

    void figuresShownOnlyWithRules()
    {
        MainFrmFixture t;
        QVERIFY(!t.frm->AFaire1Lbl->isVisible());
        QVERIFY(!t.frm->AFaire2Lbl->isVisible());
        QVERIFY(!t.frm->ResteReprisesLbl->isVisible());

        t.frm->Regles.Distance2 = 20; // a handicap: player 1 plays without a distance
        t.frm->Regles.MaxReprises = 3;
        t.run(QStringLiteral("4"));
        t.run(QStringLiteral("6"));
        QVERIFY(!t.frm->AFaire1Lbl->isVisible());
        QVERIFY(t.frm->AFaire2Lbl->isVisible());
        QCOMPARE(t.frm->AFaire2Lbl->text(), QStringLiteral("reste 14"));
        QVERIFY(t.frm->ResteReprisesLbl->isVisible());
        QCOMPARE(t.frm->ResteReprisesLbl->text(), QStringLiteral("reste 2 rep."));

        // Nothing overlaps in player 2's box: the figure, the total and the name stay apart.
        for (QSize size : { QSize(1024, 600), QSize(1280, 720), QSize(3840, 2160) }) {
            t.frm->resize(size);
            QApplication::processEvents();
            const QRect figure = t.frm->AFaire2Lbl->geometry();
            QVERIFY(!figure.intersects(t.frm->Total2Lbl->geometry()));
            QVERIFY(!figure.intersects(t.frm->Nom2Lbl->geometry()));
            QVERIFY(t.frm->Rectangle2->rect().contains(figure));
            const QRect left = t.frm->ResteReprisesLbl->geometry();
            QVERIFY(!left.intersects(t.frm->RectangleSerieLbl->geometry()));
            QVERIFY(!left.intersects(t.frm->ReprisesLbl->geometry()));
        }
    }

    // Pictures of the board with both figures and the players' times, left in the build folder
    // to be looked at: build/match-1280x720.png and build/match-1920x1080.png.
    void screenshots()
    {
        MainFrmFixture t;
        t.frm->Regles.Distance1 = 50;
        t.frm->Regles.Distance2 = 40;
        t.frm->Regles.MaxReprises = 25;
        t.frm->session().rename(1, QStringLiteral("Émile Dupré"));
        t.frm->session().rename(2, QStringLiteral("Léo Martin"));
        t.frm->btnClockSum->click();
        t.run(QStringLiteral("12"));
        t.run(QStringLiteral("7"));
        t.run(QStringLiteral("3"));
        for (QSize size : { QSize(1280, 720), QSize(1920, 1080) }) {
            t.frm->resize(size);
            QApplication::processEvents();
            QVERIFY(t.frm->AFaire1Lbl->isVisible());
            QVERIFY(t.frm->Chrono1Lbl->isVisible());
            // With the times shown the figure and the time share the line side by side.
            QVERIFY(!t.frm->AFaire1Lbl->geometry().intersects(t.frm->Chrono1Lbl->geometry()));
            QVERIFY(!t.frm->AFaire2Lbl->geometry().intersects(t.frm->Chrono2Lbl->geometry()));
            QVERIFY(!t.frm->AFaire1Lbl->geometry().intersects(t.frm->Total1Lbl->geometry()));
            // Readable on either box: the figure takes its box's text colour, at the table or not.
            QCOMPARE(t.frm->AFaire1Lbl->textColor(), t.frm->Total1Lbl->textColor());
            QCOMPARE(t.frm->AFaire2Lbl->textColor(), t.frm->Total2Lbl->textColor());
            const QString file = QStringLiteral(SCORVANE_BUILD_DIR "/match-%1x%2.png")
                                     .arg(size.width())
                                     .arg(size.height());
            QVERIFY(t.frm->grab().save(file));
        }
    }

    void feedCarriesTheMatch()
    {
        MainFrmFixture t;
        const auto json
            = [&t] { return QJsonDocument::fromJson(t.frm->session().scoreJson()).object(); };
        QVERIFY(!json().contains(QStringLiteral("match"))); // no rules: the JSON as it always was

        t.frm->Regles.Discipline = QStringLiteral("Bande");
        t.frm->Regles.Distance2 = 3;
        t.frm->Regles.MaxReprises = 5;
        t.run(QStringLiteral("7"));
        BoxSeen end;
        answerBox(end, QMessageBox::Ok);
        t.run(QStringLiteral("4"));
        QVERIFY(end.shown);
        const QJsonObject m = json().value(QStringLiteral("match")).toObject();
        QCOMPARE(m.value(QStringLiteral("discipline")).toString(), QStringLiteral("Bande"));
        QCOMPARE(
            m.value(QStringLiteral("distance")).toArray(), (QJsonArray { QJsonValue::Null, 3 }));
        QCOMPARE(m.value(QStringLiteral("toMake")).toArray(), (QJsonArray { QJsonValue::Null, 0 }));
        QCOMPARE(m.value(QStringLiteral("maxInnings")).toInt(), 5);
        QCOMPARE(m.value(QStringLiteral("inningsLeft")).toInt(), 4);
        QCOMPARE(m.value(QStringLiteral("over")).toBool(), true);
        QCOMPARE(m.value(QStringLiteral("winner")).toInt(), 2);
    }

    // The archived sheet carries the rules, so that the print server names the same winner;
    // without rules its header is the three items it always had.
    void archiveCarriesTheRules_data()
    {
        QTest::addColumn<int>("distance1");
        QTest::addColumn<QString>("discipline");
        QTest::addColumn<QByteArray>("rulesItem"); // empty: none
        QTest::newRow("handicap") << 30 << QStringLiteral("Libre")
                                  << QByteArray("regles=30/20/0/1/Libre");
        QTest::newRow("no rules") << 0 << QString() << QByteArray();
    }

    void archiveCarriesTheRules()
    {
        QFETCH(int, distance1);
        QFETCH(QString, discipline);
        QFETCH(QByteArray, rulesItem);
        MainFrmFixture t;
        t.frm->Regles.Distance1 = distance1;
        t.frm->Regles.Distance2 = distance1 > 0 ? 20 : 0;
        t.frm->Regles.Discipline = discipline;
        t.run(QStringLiteral("5"));
        t.run(QStringLiteral("3"));
        t.frm->ArchiveSheet();
        const QByteArray archive = readAll(inDir(t, "FeuilleMatch.txt"));
        const QList<QByteArray> header = archive.left(archive.indexOf('\r')).split('\t');
        QCOMPARE(header.size(), rulesItem.isEmpty() ? 3 : 4);
        QCOMPARE(header.value(0), QByteArray("Joueur 1"));
        QCOMPARE(header.value(3), rulesItem);
        QVERIFY2(archive.contains("\r\r\n5\t3\r\r\n"), archive.constData());
    }

    void swapCarriesTheHandicap()
    {
        MainFrmFixture t;
        t.frm->Regles.Distance1 = 30;
        t.frm->Regles.Distance2 = 20;
        t.frm->session().rename(1, QStringLiteral("Ann"));
        t.frm->session().rename(2, QStringLiteral("Bob"));
        t.key(Qt::Key_F3);
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Bob"));
        QCOMPARE(t.frm->Regles.Distance1, 20);
        QCOMPARE(t.frm->Regles.Distance2, 30);
        QCOMPARE(t.frm->AFaire1Lbl->text(), QStringLiteral("reste 20"));
        QVERIFY(readAll(inDir(t, "FeuilleMatch.ini")).contains("Distance1=20\r\nDistance2=30\r\n"));

        // From the second inning on, neither the names nor the distances move.
        t.run(QStringLiteral("1"));
        t.run(QStringLiteral("1"));
        t.key(Qt::Key_F3);
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Bob"));
        QCOMPARE(t.frm->Regles.Distance1, 20);
    }

    void dialogPresetWritesSettings()
    {
        MainFrmFixture t;
        whenModal([](QWidget* w) {
            auto* combo = w->findChild<QComboBox*>(QStringLiteral("Discipline"));
            if (!combo) {
                w->close();
                return;
            }
            combo->setCurrentIndex(combo->findText(QStringLiteral("3 bandes")));
            Q_EMIT combo->activated(combo->currentIndex());
            // A handicap on top of the preset.
            w->findChild<QSpinBox*>(QStringLiteral("Distance2"))->setValue(25);
            w->findChild<QSpinBox*>(QStringLiteral("MaxReprises"))->setValue(40);
            qobject_cast<QDialog*>(w)->accept();
        });
        t.frm->btnMatchOutils->click();
        QCOMPARE(t.frm->Regles.Discipline, QStringLiteral("3 bandes"));
        QCOMPARE(t.frm->Regles.Distance1, 30);
        QCOMPARE(t.frm->Regles.Distance2, 25);
        QCOMPARE(t.frm->Regles.MaxReprises, 40);
        QVERIFY(t.frm->Regles.Egalisation);
        QVERIFY(readAll(inDir(t, "FeuilleMatch.ini"))
                    .contains("[MATCH]\r\nDiscipline=3 bandes\r\nDistance1=30\r\nDistance2=25\r\n"
                              "MaxReprises=40\r\nEgalisation=1\r\n"));
        QCOMPARE(t.frm->AFaire1Lbl->text(), QStringLiteral("reste 30"));
    }
};

SCORVANE_TEST(TestMatchWindow)
#include "TestMatchWindow.moc"
