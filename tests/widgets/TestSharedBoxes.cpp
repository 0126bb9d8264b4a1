/*
 * These tests drive widgets::ShowMessageBox, ShowErrorBox and ShowAboutBox, each of which blocks
 * in a modal box until it is answered. Before each call, a callback is handed to
 * testing::whenModal; that callback receives the open box and checks its object name, title, icon,
 * plain-text format and text. It then clicks a button, which ends the modal loop so the call can
 * return. Tags passed in the text must come back verbatim, because the boxes show plain text
 * rather than rich text.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "widgets/AboutBox.h"
#include "widgets/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// Declaring these metatypes lets addColumn and QFETCH carry the enum and flag types as data
// columns.
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

// The boxes both programs show: what is true of every one of them, whichever program opens it.
class TestSharedBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In a row, NoButton means no default button is checked and a pixel size of 0 means no font
    // size is checked.
    void messageBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
        QTest::addColumn<int>("pixelSize");
        QTest::newRow("markup in a name shows as typed")
            << QStringLiteral("<b>Zoé</b> & <i>Léo</i>")
            << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::NoButton << 0;
        QTest::newRow("the default button given")
            << QStringLiteral("Enregistrer ?")
            << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No) << QMessageBox::No
            << 0;
        QTest::newRow("a pixel size for text and buttons")
            << QStringLiteral("Fin du match") << QMessageBox::StandardButtons(QMessageBox::Ok)
            << QMessageBox::Ok << 31;
    }

    void messageBox()
    {
        QFETCH(QString, text);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::StandardButton, defaultButton);
        QFETCH(int, pixelSize);
        // This stays NoButton unless the callback ran, so the check after the call fails if no box
        // ever opened.
        QMessageBox::StandardButton pressed = QMessageBox::NoButton;
        testing::whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("MessageBox"));
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->text(), text);
            if (pixelSize > 0)
                QCOMPARE(box->font().pixelSize(), pixelSize);
            if (defaultButton != QMessageBox::NoButton)
                QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                    box->button(defaultButton));
            // The last of the buttons: what the helper returns is the button pressed.
            const QList<QAbstractButton*> all = box->buttons();
            // Mapping the clicked button back to its standard value gives the result that
            // ShowMessageBox is expected to return.
            pressed = box->standardButton(all.last());
            all.last()->click();
        });
        const QMessageBox::StandardButton result
            = widgets::ShowMessageBox(nullptr, QMessageBox::Information, QStringLiteral("Titre"),
                text, buttons, defaultButton, pixelSize);
        QVERIFY(pressed != QMessageBox::NoButton);
        QCOMPARE(result, pressed);
    }

    void errorBox()
    {
        // This flag proves the callback ran; without it, a box that never opened would pass
        // silently.
        bool seen = false;
        testing::whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("MessageBox"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), QStringLiteral("Erreur"));
            QCOMPARE(box->text(), QStringLiteral("<p>disque plein</p>"));
            QCOMPARE(box->textFormat(), Qt::PlainText);
            seen = true;
            // Clicking Ok ends the modal loop; without the click, ShowErrorBox would never return.
            box->button(QMessageBox::Ok)->click();
        });
        widgets::ShowErrorBox(nullptr, QStringLiteral("<p>disque plein</p>"));
        QVERIFY(seen);
    }

    void aboutBox()
    {
        // The box's title and first text line are built from these two values, giving "ScorvanePrn
        // version 9.8" and "À propos de ScorvanePrn".
        QCoreApplication::setApplicationName(QStringLiteral("ScorvanePrn"));
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8"));
        QString shown;
        testing::whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            QCOMPARE(box->objectName(), QStringLiteral("AProposBox"));
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->windowTitle(), QStringLiteral("À propos de ScorvanePrn"));
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        widgets::ShowAboutBox(nullptr, QStringLiteral("Serveur <b>d'impression</b>"));
        // Only the start of the text is compared, so anything after the description line is left
        // unchecked. The whole text is printed if the check fails.
        QVERIFY2(shown.startsWith(
                     QStringLiteral("ScorvanePrn version 9.8\nServeur <b>d'impression</b>\n")),
            qPrintable(shown));
    }
};

SCORVANE_TEST(TestSharedBoxes)
#include "TestSharedBoxes.moc"
