#include "MainFrmFixture.h"
#include "common/TestMain.h"
#include "core/Language.h"

#include <QComboBox>
#include <QCommandLineParser>
#include <QDialogButtonBox>
#include <QToolButton>

using testing::inDir;
using testing::MainFrmFixture;
using testing::whenModal;

// Scorvane in another language, chosen as the program chooses it: --lang on its command line, the
// Langue key of [GENERAL] in FeuilleMatch.ini, else the system's locale (unset here: French).
class TestScoringLanguage : public QObject
{
    Q_OBJECT

    // The window again, after the language was installed the way main installs it.
    static void reopen(MainFrmFixture& t, const QStringList& arguments, bool fresh = false)
    {
        t.frm.reset();
        if (fresh) // the first window saved the names it showed
            for (const char* file : { "FeuilleMatch.ini", "FeuilleMatch.bin" })
                QFile::remove(inDir(t, file));
        QCommandLineParser parser;
        core::AddLanguageOption(parser);
        QVERIFY(parser.parse(QStringList { QStringLiteral("Scorvane") } + arguments));
        core::InstallLanguage(parser, inDir(t, "FeuilleMatch.ini"));
        t.frm = std::make_unique<scoring::TMainFrm>();
        t.frm->show();
    }

private Q_SLOTS:
    void cleanup() { core::InstallLanguage(QStringLiteral("fr"), QString()); }

    void english()
    {
        MainFrmFixture t;
        reopen(t, { QStringLiteral("--lang"), QStringLiteral("en") }, true);
        QCOMPARE(t.frm->btnStart->text(), QStringLiteral("New match"));
        QCOMPARE(t.frm->btnAffichTabTools->toolTip(), QStringLiteral("Tools"));
        QCOMPARE(t.frm->btnAffichTabTools->accessibleName(), QStringLiteral("Tools"));
        QCOMPARE(t.frm->btnDel->text(), QStringLiteral("delete inning"));
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Player 1"));
    }

    // The key is read, never written: the file stays as it was, the key with it.
    void germanFromSettings()
    {
        MainFrmFixture t;
        t.frm.reset(); // writes the settings file
        const QString ini = inDir(t, "FeuilleMatch.ini");
        const QByteArray withKey = testing::readAll(ini) + "[GENERAL]\r\nLangue=de\r\n";
        testing::writeBytes(ini, withKey);
        reopen(t, {});
        QCOMPARE(t.frm->btnStart->text(), QStringLiteral("Neues Spiel"));
        QCOMPARE(t.frm->btnDel->text(), QStringLiteral("Aufnahme löschen"));
        t.frm.reset();
        QCOMPARE(testing::readAll(ini), withKey);

        // The command line wins over the key.
        reopen(t, { QStringLiteral("--lang=nl") });
        QCOMPARE(t.frm->btnStart->text(), QStringLiteral("Nieuwe partij"));
    }

    void unsetLocaleStaysFrench()
    {
        MainFrmFixture t;
        reopen(t, {});
        QCOMPARE(t.frm->btnStart->text(), QStringLiteral("Nouveau match"));
        QCOMPARE(t.frm->Nom1Lbl->text(), QStringLiteral("Joueur 1"));
        const QByteArray ini = testing::readAll(inDir(t, "FeuilleMatch.ini"));
        t.frm.reset();
        QVERIFY(!testing::readAll(inDir(t, "FeuilleMatch.ini")).contains("Langue"));
        QVERIFY(!ini.contains("GENERAL"));
    }

    // The discipline is stored by its French name whatever the language shows, so that a
    // settings file reads the same in every language.
    void disciplineStoredInFrench()
    {
        MainFrmFixture t;
        reopen(t, { QStringLiteral("--lang"), QStringLiteral("en") });
        QString shown;
        whenModal([&](QWidget* w) {
            auto* d = w->findChild<QComboBox*>(QStringLiteral("Discipline"));
            d->setCurrentIndex(2);
            shown = d->currentText();
            auto* box = w->findChild<QDialogButtonBox*>();
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole)
                    b->click();
        });
        t.frm->btnMatchClick();
        QCOMPARE(shown, QStringLiteral("Three-cushion"));
        QCOMPARE(t.frm->Regles.Discipline, QStringLiteral("3 bandes"));

        // Read back in another language, the preset is found again.
        t.frm.reset();
        QVERIFY(testing::readAll(inDir(t, "FeuilleMatch.ini")).contains("Discipline=3 bandes"));
        reopen(t, { QStringLiteral("--lang"), QStringLiteral("de") });
        whenModal([&](QWidget* w) {
            shown = w->findChild<QComboBox*>(QStringLiteral("Discipline"))->currentText();
            w->close();
        });
        t.frm->btnMatchClick();
        QCOMPARE(shown, QStringLiteral("Dreiband"));
    }
};

SCORVANE_TEST(TestScoringLanguage)
#include "TestScoringLanguage.moc"
