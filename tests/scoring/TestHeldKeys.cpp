// A held key belongs to the window its press went to: the rule itself, then the real window with
// key events that come through the windows as the platform delivers them (a box answered with a
// held Enter, the end-of-match box opened by a held Enter).
#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/HeldKeys.h"

#include <QWindow>

using scoring::HeldKeys;
using testing::MainFrmFixture;

namespace {

using Press = HeldKeys::Press;

// Sends one key event through a window, as the platform does (not straight to a widget).
void press(QWindow* w, Qt::Key key, const QString& text = QString())
{
    QTest::simulateEvent(w, true, key, Qt::NoModifier, text, false);
}

void release(QWindow* w, Qt::Key key, const QString& text = QString())
{
    QTest::simulateEvent(w, false, key, Qt::NoModifier, text, false);
}

QWindow* boxWindow()
{
    QWidget* box = QApplication::activeModalWidget();
    return box ? box->windowHandle() : nullptr;
}

} // namespace

Q_DECLARE_METATYPE(HeldKeys::Press)

class TestHeldKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Steps "p<key>@<window>" (press) and "r<key>" (release), the verdict of the last press.
    void verdicts_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Press>("last");
        QTest::newRow("a press of its own") << testing::strings({ "p1@a" }) << Press::First;
        QTest::newRow("held in the same window")
            << testing::strings({ "p1@a", "p1@a" }) << Press::Repeat;
        QTest::newRow("held into another window")
            << testing::strings({ "p1@a", "p1@b" }) << Press::Foreign;
        QTest::newRow("released, then pressed elsewhere")
            << testing::strings({ "p1@a", "r1", "p1@b" }) << Press::First;
        QTest::newRow("another key meanwhile")
            << testing::strings({ "p1@a", "p2@b", "r2", "p1@a" }) << Press::Repeat;
        QTest::newRow("its window gone")
            << testing::strings({ "p1@gone", "p1@a" }) << Press::Foreign;
    }

    void verdicts()
    {
        QFETCH(QStringList, steps);
        QFETCH(Press, last);
        QObject a, b;
        auto* gone = new QObject;
        HeldKeys keys;
        Press verdict = Press::First;
        for (const QString& s : steps) {
            const HeldKeys::Key k { 0, s.mid(1, 1).toInt() };
            if (s.startsWith(u'r')) {
                keys.release(k);
                continue;
            }
            const QString where = s.section(u'@', 1);
            verdict = keys.press(k,
                where == QLatin1String("a")       ? &a
                    : where == QLatin1String("b") ? &b
                                                  : gone);
            if (where == QLatin1String("gone")) {
                delete gone;
                gone = nullptr;
            }
        }
        delete gone;
        QCOMPARE(verdict, last);
    }

    // The system's key state drops keys whose release was lost; a key with no code is kept.
    void keysReportedUpAreForgotten()
    {
        HeldKeys keys;
        QObject w;
        keys.press({ 36, Qt::Key_Return }, &w);
        keys.press({ 0, Qt::Key_A }, &w);
        keys.press({ 50, Qt::Key_Shift }, &w);
        std::bitset<256> down;
        down.set(50);
        keys.keepOnlyDown(down);
        QVERIFY(!keys.isHeld({ 36, Qt::Key_Return }));
        QVERIFY(keys.isHeld({ 0, Qt::Key_A }));
        QVERIFY(keys.isHeld({ 50, Qt::Key_Shift }));
        // The same physical key, whatever character it gave.
        QVERIFY(keys.isHeld({ 50, Qt::Key_unknown }));
    }

    // F2, then Enter held to answer "Oui": the box closes on the press, and the repeats that
    // follow reach the board, which must not take them for a run of 0.
    void enterHeldToAnswerTheBoxDoesNotScore_data()
    {
        QTest::addColumn<bool>("releaseF2First");
        QTest::newRow("F2 let go in the box") << true;
        QTest::newRow("F2 still held when Enter is pressed") << false;
    }

    void enterHeldToAnswerTheBoxDoesNotScore()
    {
        QFETCH(bool, releaseF2First);
        MainFrmFixture t;
        t.run(QStringLiteral("3"));
        t.run(QStringLiteral("4"));
        QWindow* board = t.frm->windowHandle();
        QVERIFY(board);
        QString asked;
        testing::whenModal([&](QWidget* w) {
            asked
                = qobject_cast<QMessageBox*>(w) ? static_cast<QMessageBox*>(w)->text() : QString();
            QWindow* box = boxWindow();
            if (releaseF2First)
                release(box, Qt::Key_F2);
            press(box, Qt::Key_Return, QStringLiteral("\r")); // "Oui" is the default
        });
        press(board, Qt::Key_F2);
        QCOMPARE(asked, QStringLiteral("Effacer les données actuelles ?"));
        QVERIFY(!QApplication::activeModalWidget());
        if (!releaseF2First)
            release(board, Qt::Key_F2);
        QCOMPARE(t.rows(), QStringLiteral("|")); // the new match
        for (int i = 0; i < 10; ++i) // the held Enter's repeats, on the board now
            press(board, Qt::Key_Return, QStringLiteral("\r"));
        release(board, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(t.rows(), QStringLiteral("|"));
        QVERIFY(t.frm->Joueur1());

        // The board is not left deaf: the next press validates.
        press(board, Qt::Key_Return, QStringLiteral("\r"));
        release(board, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(t.rows(), QStringLiteral("0|"));
    }

    // The Enter held to validate the last run opens "Fin du match": its repeats do not close the
    // box; a new press does.
    void enterHeldIntoTheEndBoxKeepsItOpen()
    {
        MainFrmFixture t;
        t.frm->Regles.Distance1 = 10;
        t.frm->Regles.Distance2 = 10;
        t.frm->Regles.Egalisation = false;
        t.run(QStringLiteral("4"));
        t.run(QStringLiteral("2"));
        QWindow* board = t.frm->windowHandle();
        press(board, Qt::Key_6, QStringLiteral("6"));
        release(board, Qt::Key_6, QStringLiteral("6"));

        bool openAfterRepeats = false;
        QString caption;
        testing::whenModal([&](QWidget* w) {
            caption = w->windowTitle();
            QWindow* box = boxWindow();
            for (int i = 0; i < 10; ++i)
                press(box, Qt::Key_Return, QStringLiteral("\r"));
            openAfterRepeats = w->isVisible() && QApplication::activeModalWidget() == w;
            release(box, Qt::Key_Return, QStringLiteral("\r"));
            press(box, Qt::Key_Return, QStringLiteral("\r")); // read, then closed on purpose
        });
        press(board, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(caption, QStringLiteral("Fin du match"));
        QVERIFY(openAfterRepeats);
        QVERIFY(!QApplication::activeModalWidget());
        release(board, Qt::Key_Return, QStringLiteral("\r"));
        QCOMPARE(t.rows(), QStringLiteral("4|2;6|"));
    }
};

SCORVANE_TEST(TestHeldKeys)
#include "TestHeldKeys.moc"
