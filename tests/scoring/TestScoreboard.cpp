/*
 * Checks the scoreboard's geometry and look. ScoreboardScale::compute turns a board size into
 * lengths and font sizes, RoundHalfEven rounds them, and the frame's resize places its widgets
 * from the result. The layout slots size the board through sizeBoard, then compare positions,
 * sizes and fonts with numbers traced from 1000 by 700. Other slots check overlaps at common
 * window sizes, the run buttons' size, glyph overhang, turn colours, renaming and the page
 * buttons, each building its own MainFrmFixture.
 */
#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "scoring/model/ScoreboardScale.h"

#include <QInputDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using scoring::ScoreboardScale;
using testing::MainFrmFixture;

namespace {

// Gives the scoreboard area exactly w by h.
void sizeBoard(MainFrmFixture& t, int w, int h)
{
    // The frame's size minus the board's size is the room the rest of the window takes. Adding it
    // to w by h therefore gives the board exactly w by h, and QTRY waits for the layout to settle
    // after the resize.
    QWidget* board = t.frm->RectangleFondTab;
    const QSize extra = t.frm->size() - board->size();
    t.frm->resize(QSize(w, h) + extra);
    QTRY_COMPARE(board->size(), QSize(w, h));
}

} // namespace

class TestScoreboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsHalvesToEven_data()
    {
        // Halves go to the even neighbour (87.5 to 88, 86.5 to 86, 0.5 to 0), and other values go
        // to the nearest integer. 87.5, 175.5, 70.4 and 140.8 are values that come up in the
        // scale_data rows.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("87.5 down") << 87.5 << 88;
        QTest::newRow("175.5 up") << 175.5 << 176;
        QTest::newRow("86.5 down") << 86.5 << 86;
        QTest::newRow("0.5") << 0.5 << 0;
        QTest::newRow("70.4") << 70.4 << 70;
        QTest::newRow("140.8") << 140.8 << 141;
    }

    void roundsHalvesToEven()
    {
        QFETCH(double, value);
        QTEST(scoring::RoundHalfEven(value), "rounded");
    }

    void scale_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<QList<int>>("abcdef");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("serieFont");
        // The numbers for 1000 by 700 fit these sums: A = 0.4 × 1000 = 400, B = 700 / 2 = 350, C =
        // 700 / 4 = 175, D = 175 / 2 = 87.5 rounded to 88, E = 0.8 × 175 = 140, F = 0.4 × 175 =
        // 70, top = 700 / 8 = 87.5, and serieFont = 0.8 × 140 = 112.
        QTest::newRow("1000 x 700")
            << 1000 << 700 << QList<int> { 400, 350, 175, 88, 140, 70 } << 87.5 << 112.0;
        // At 702, C = 175.5 rounds to even, giving 176. Then E = 0.8 × 176 = 140.8 gives 141, F =
        // 70.4 gives 70, top stays unrounded at 87.75, and serieFont = 0.8 × 141 = 112.8.
        QTest::newRow("1000 x 702")
            << 1000 << 702 << QList<int> { 400, 351, 176, 88, 141, 70 } << 87.75 << 112.8;
    }

    void scale()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        const ScoreboardScale s = ScoreboardScale::compute(w, h);
        QTEST((QList<int> { s.A, s.B, s.C, s.D, s.E, s.F }), "abcdef");
        QTEST(s.topMargin, "top");
        QTEST(s.serieFont, "serieFont");
        // These values are the same in both rows: Wc 200 and R 260 at width 1000, X = 340/3 ≈
        // 113.33, and Y is half of C (87.5 at 700).
        QCOMPARE(s.Wc, 200);
        QCOMPARE(s.R, 260);
        QVERIFY(qAbs(s.X - 340.0 / 3) < 1e-9);
        QCOMPARE(s.Y, s.C / 2.0);
    }

    void resizeAppliesTheScale()
    {
        MainFrmFixture t;
        sizeBoard(t, 1000, 700);
        const auto& f = *t.frm;
        // Both side columns are A = 400 wide, and the right one starts at 1000 − 400 = 600.
        QCOMPARE(f.LayoutGauche->width(), 400);
        QCOMPARE(f.LayoutDroite->width(), 400);
        QCOMPARE(f.LayoutDroite->x(), 600);
        // The player boxes take B = 350. The innings label and the run box take C = 175 in height,
        // and the run box is R = 260 wide.
        QCOMPARE(f.Rectangle1->height(), 350);
        QCOMPARE(f.Rectangle2->height(), 350);
        QCOMPARE(f.ReprisesLbl->height(), 175);
        QCOMPARE(f.RectangleSerieLbl->size(), QSize(260, 175));
        for (scoring::BoardLabel* l :
            { f.Nom1Lbl, f.Moyenne1Lbl, f.Serie1Lbl, f.Chrono1Lbl, f.AutresStatsLbl, f.Nom2Lbl,
                f.Moyenne2Lbl, f.Serie2Lbl, f.Chrono2Lbl, f.lblChronoPoint }) {
            // Every one-line label is D = 88 high with a font of F = 70. The totals and innings
            // use E = 140, and the current run uses serieFont 112.
            QCOMPARE(l->height(), 88);
            QCOMPARE(l->font().pixelSize(), 70);
        }
        for (scoring::BoardLabel* l : { f.Total1Lbl, f.Total2Lbl, f.ReprisesLbl })
            QCOMPARE(l->font().pixelSize(), 140);
        QCOMPARE(f.lblSerie->font().pixelSize(), 112);

        // The run buttons around the current-run box: X = 113.33 before it, after it, and between.
        const int boxLeft = f.RectangleSerieLbl->x();
        // 370 = (1000 − 260) / 2 centres the run box. btnDec starts 113 left of it. btnAdd, 48
        // wide, ends 113 right of the box (370 + 260 + 113 = 743, so x = 695). btnSetSerie starts
        // 113 after btnAdd ends (695 + 48 + 113 = 856). Their top is 87 below the box's top, just
        // under Y = 87.5.
        QCOMPARE(boxLeft, 370);
        QCOMPARE(f.btnDec->x(), boxLeft - 113);
        QCOMPARE(f.btnAdd->x(), boxLeft + 260 + 113 - 48);
        QCOMPARE(f.btnSetSerie->x(), f.btnAdd->x() + 113 + 48);
        QCOMPARE(f.btnDec->y(), f.RectangleSerieLbl->y() + 87);

        // At 702 the same widgets follow the rounded values: 351, 176 and a font of 141.
        sizeBoard(t, 1000, 702);
        QCOMPARE(f.Rectangle1->height(), 351);
        QCOMPARE(f.RectangleSerieLbl->height(), 176);
        QCOMPARE(f.Total1Lbl->font().pixelSize(), 141);
    }

    void nothingOverlapsAtCommonSizes_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("1024 x 600") << QSize(1024, 600);
        QTest::newRow("1280 x 720") << QSize(1280, 720);
        QTest::newRow("1440 x 900") << QSize(1440, 900);
        QTest::newRow("1920 x 1080") << QSize(1920, 1080);
        QTest::newRow("3840 x 2160") << QSize(3840, 2160);
    }

    void nothingOverlapsAtCommonSizes()
    {
        QFETCH(QSize, window);
        MainFrmFixture t;
        // The mode with both clocks shows every item of the board, so all of them take part in the
        // overlap check.
        t.frm->btnClockSum->click(); // every item of the board shown
        t.frm->resize(window);
        QTRY_COMPARE(t.frm->size(), window);
        const auto& f = *t.frm;
        QWidget* board = f.RectangleFondTab;
        // Maps each widget into board coordinates, so widgets held in different parent layouts can
        // be compared.
        auto rect = [board](QWidget* w) { return QRect(w->mapTo(board, QPoint(0, 0)), w->size()); };
        const QList<QWidget*> items { f.Rectangle1, f.Rectangle2, f.Moyenne1Lbl, f.Serie1Lbl,
            f.AutresStatsLbl, f.Moyenne2Lbl, f.Serie2Lbl, f.LayoutImgChrono, f.lblChronoPoint,
            f.RectangleSerieLbl, f.btnDec, f.btnAdd, f.btnSetSerie };
        // Each item must lie inside the board and intersect no other item; every pair is checked
        // in both orders.
        for (QWidget* a : items) {
            QVERIFY2(board->rect().contains(rect(a)), qPrintable(a->objectName()));
            for (QWidget* b : items)
                if (a != b)
                    QVERIFY2(!rect(a).intersects(rect(b)),
                        qPrintable(a->objectName() + QStringLiteral(" over ") + b->objectName()));
        }
        // The innings count lies between the shot clock and the current run.
        QVERIFY(rect(f.ReprisesLbl).top() >= rect(f.lblChronoPoint).bottom());
        // A QRect's bottom() is its last row, so the innings label must start on or after the
        // clock's last row and end before the run box starts.
        QVERIFY(rect(f.ReprisesLbl).bottom() < rect(f.RectangleSerieLbl).top());
    }

    // The +, - and validate buttons grow with the board like the rest of it (a quarter of the
    // current-run box), and never shrink under a finger's 48 px.
    void runButtonsScaleWithTheBoard_data() { nothingOverlapsAtCommonSizes_data(); }
    void runButtonsScaleWithTheBoard()
    {
        QFETCH(QSize, window);
        MainFrmFixture t;
        t.frm->resize(window);
        QTRY_COMPARE(t.frm->size(), window);
        const auto& f = *t.frm;
        const int side = f.btnSetSerie->width();
        // The side must reach the 48 px minimum and come to at least one pixel less than a quarter
        // of the run box's height.
        QVERIFY2(side >= 48, qPrintable(QString::number(side)));
        QVERIFY2(side >= f.RectangleSerieLbl->height() / 4 - 1,
            qPrintable(
                QStringLiteral("%1 for a box of %2").arg(side).arg(f.RectangleSerieLbl->height())));
        // All three buttons are squares with the same side, and their icons fill that side to
        // within 4 px.
        for (QToolButton* b : { f.btnDec, f.btnAdd, f.btnSetSerie }) {
            QCOMPARE(b->size(), QSize(side, side));
            QVERIFY(b->iconSize().width() >= side - 4);
        }
        // Still under the current-run box's middle, on the board.
        QVERIFY(f.btnSetSerie->geometry().bottom() < f.RectangleFondTab->height());
    }

    // A name starting with a glyph that hangs left of its origin ("J") must not paint outside
    // the label, where the frame of the player's box is.
    void overhangingGlyphStaysInside_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("text");
        QTest::newRow("left J") << int(Qt::AlignLeft | Qt::AlignVCenter) << QStringLiteral("Jean");
    }
    void overhangingGlyphStaysInside()
    {
        QFETCH(int, align);
        QFETCH(QString, text);
        // A 160 px font makes any overhang several pixels wide, and the label is rendered alone,
        // outside any frame.
        scoring::BoardLabel label(QStringLiteral("probe"));
        label.setPixelSize(160);
        label.setAlignment(Qt::Alignment(align));
        label.setTextColor(Qt::white);
        label.setText(text);
        label.resize(600, 220);
        const QFontMetricsF fm(label.font());
        const bool left = align & Qt::AlignLeft;
        // Only a bearing below −1 px counts as overhang; if this font's glyph reaches less far,
        // there is nothing to detect and the row is skipped. For a right alignment the last
        // glyph's right bearing would be used.
        if ((left ? fm.leftBearing(text.front()) : fm.rightBearing(text.back())) >= -1)
            QSKIP("this font's glyph does not overhang");
        QImage img(label.size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        label.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        // On a black background, any pixel in the label's outer column with a grey level of 40 or
        // more is ink painted at the very edge.
        const int edge = left ? 0 : img.width() - 1;
        for (int y = 0; y < img.height(); ++y)
            QVERIFY2(
                qGray(img.pixel(edge, y)) < 40, qPrintable(QStringLiteral("ink at row %1").arg(y)));
    }

    void turnColours()
    {
        MainFrmFixture t;
        const auto& f = *t.frm;
        // The colours are given as ARGB with full opacity.
        const QColor offWhite = QColor::fromRgba(0xFFF4EDED), yellow = QColor::fromRgba(0xFFE5E54F),
                     dark = QColor::fromRgba(0xFF23221D);
        QCOMPARE(f.color1, offWhite);
        QCOMPARE(f.color2, yellow);
        QCOMPARE(f.ColorFond, dark);
        QCOMPARE(f.Moyenne1Lbl->textColor(), offWhite);
        QCOMPARE(f.Serie2Lbl->textColor(), yellow);
        QCOMPARE(f.ReprisesLbl->textColor(), QColor::fromRgba(0xFFF0FFFF));

        // Each run of 1 passes the turn, so the loop checks player 1, then player 2, then player 1
        // again, as Joueur1 confirms.
        for (bool player1 : { true, false, true }) {
            QCOMPARE(f.Joueur1(), player1);
            scoring::ColorBox* lit = player1 ? f.Rectangle1 : f.Rectangle2;
            scoring::ColorBox* other = player1 ? f.Rectangle2 : f.Rectangle1;
            const QColor litColour = player1 ? offWhite : yellow;
            const QColor otherColour = player1 ? yellow : offWhite;
            // The player at the table gets their colour with a 4 px frame, while the other box
            // gets the dark background and no frame. The run box shares the lit colour, and the
            // lit player's labels turn black on it.
            QCOMPARE(lit->fillColor(), litColour);
            QCOMPARE(lit->borderWidth(), 4);
            QCOMPARE(other->fillColor(), dark);
            QCOMPARE(other->borderWidth(), 0);
            QCOMPARE(f.RectangleSerieLbl->fillColor(), litColour);
            const auto litLabels = player1
                ? QList<scoring::BoardLabel*> { f.Nom1Lbl, f.Total1Lbl, f.Chrono1Lbl }
                : QList<scoring::BoardLabel*> { f.Nom2Lbl, f.Total2Lbl, f.Chrono2Lbl };
            const auto otherLabels = player1
                ? QList<scoring::BoardLabel*> { f.Nom2Lbl, f.Total2Lbl, f.Chrono2Lbl }
                : QList<scoring::BoardLabel*> { f.Nom1Lbl, f.Total1Lbl, f.Chrono1Lbl };
            for (auto* l : litLabels)
                QCOMPARE(l->textColor(), QColor(Qt::black));
            // The waiting player's labels keep that player's own colour.
            for (auto* l : otherLabels)
                QCOMPARE(l->textColor(), otherColour);
            t.run(QStringLiteral("1"));
        }
    }

    void renamingAPlayer_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Typed text is kept as is, markup included, and shown as plain text. An accepted empty
        // name stays empty, while a cancel keeps the old name.
        QTest::newRow("a new name") << true << "Léa <b>Martin</b>"
                                    << "Léa <b>Martin</b>";
        QTest::newRow("an empty name") << true << ""
                                       << "";
        QTest::newRow("cancelled") << false << "Paul"
                                   << "Joueur 2";
    }

    void renamingAPlayer()
    {
        QFETCH(bool, accept);
        QFETCH(QString, typed);
        MainFrmFixture t;
        QString caption, prompt, initial;
        // The handler records what the dialog showed before answering, so the checks after the
        // click can compare its title, prompt and starting text.
        testing::whenModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QInputDialog*>(w);
            QVERIFY(dlg);
            caption = dlg->windowTitle();
            prompt = dlg->labelText();
            initial = dlg->textValue();
            dlg->setTextValue(typed);
            accept ? dlg->accept() : dlg->reject();
        });
        // A real mouse click on Nom2Lbl opens the dialog, unlike the direct slot calls made
        // elsewhere.
        QTest::mouseClick(t.frm->Nom2Lbl, Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Saisir le nom du joueur"));
        QCOMPARE(prompt, QStringLiteral("Nom :"));
        QCOMPARE(initial, QStringLiteral("Joueur 2"));
        QTEST(t.frm->Nom2Lbl->text(), "name");
        QCOMPARE(t.frm->Nom2Lbl->textFormat(), Qt::PlainText);
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Joueur 1"));
        // A sender that is not a name label is ignored, so no dialog is expected.
        t.frm->Nom1LblClick(t.frm->btnAdd); // not a label: ignored, no dialog
    }

    void pageButtons()
    {
        MainFrmFixture t;
        auto& f = *t.frm;
        // The tab bar is hidden, so the page buttons alone switch pages; the button for the
        // current page stays checked when it is clicked again.
        QVERIFY(f.TabControl1->tabBar()->isHidden());
        QVERIFY(f.btnAffichTabFeuille->isChecked());
        f.btnAffichTabFeuille->click(); // already pressed: same page
        QVERIFY(f.btnAffichTabFeuille->isChecked());
        QCOMPARE(f.TabControl1->currentWidget(), f.TabAffichage);
        f.btnAffichTabTools->click();
        QVERIFY(!f.btnAffichTabFeuille->isChecked());
        QCOMPARE(f.TabControl1->currentWidget(), f.TabUtils);
        f.btnAffichTabFeuille->click();
        QCOMPARE(f.TabControl1->currentWidget(), f.TabAffichage);
        QCOMPARE(f.windowTitle(), QStringLiteral("Scorvane"));
        // Both the page button and the clock button must have icons loaded.
        QVERIFY(!f.btnAffichTabTools->icon().isNull() && !f.btnClock->icon().isNull());
    }
};

SCORVANE_TEST(TestScoreboard)
#include "TestScoreboard.moc"
