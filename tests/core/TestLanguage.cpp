/*
 * Checks language selection and installation. ChooseLanguage turns a forced code, a settings value
 * and the locale's interface languages into a LanguageChoice with no side effects; LanguageSetting
 * reads the key from a settings file; WithoutLanguageOption and ArgvWithoutLanguage remove the
 * language option from argument lists. InstallLanguage applies a choice, and its effect is
 * observed through QCoreApplication::translate on both a program text and a Qt text. cleanup
 * reinstalls French after each slot so installed translations do not carry into the next one.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Language.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

// How the interface language is chosen and installed: the command line over the settings key,
// the key over the system's locale, French when nothing has a translation.
using testing::strings;

class TestLanguage : public QObject
{
    Q_OBJECT

    static QString scoringText()
    {
        return QCoreApplication::translate("scoring::TMainFrm", "Nouveau match");
    }

private Q_SLOTS:
    // Runs after every slot, so a later slot starts from French whatever the previous one
    // installed.
    void cleanup() { core::InstallLanguage(QStringLiteral("fr"), QString()); }

    void available()
    {
        // French is absent because the source texts are already French.
        QCOMPARE(core::AvailableLanguages(),
            QStringList({ QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("nl") }));
    }

    // chosen tells whether a language was actually picked rather than fallen back to; warning
    // tells whether a warning text is produced.
    void choose_data()
    {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("ui");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("warning");
        const QStringList c { QStringLiteral("C") };
        const QStringList de { QStringLiteral("de-DE"), QStringLiteral("de-Latn-DE"),
            QStringLiteral("de") };
        const QStringList nlBE { QStringLiteral("nl-BE"), QStringLiteral("nl-Latn-BE") };
        // The "C" locale matches nothing, so French is the fallback: not chosen and no warning.
        QTest::newRow("unset locale") << ""
                                      << "" << c << "fr" << false << false;
        QTest::newRow("no locale at all") << ""
                                          << "" << QStringList() << "fr" << false << false;
        QTest::newRow("German locale") << ""
                                       << "" << de << "de" << true << false;
        // Entries with a region match the bare language: nl-BE selects nl.
        QTest::newRow("Belgian Dutch, no bare nl") << ""
                                                   << "" << nlBE << "nl" << true << false;
        // The first locale entry decides, and French counts as chosen though it has no entry in
        // AvailableLanguages.
        QTest::newRow("French locale before English")
            << ""
            << "" << strings({ "fr-BE", "en-GB" }) << "fr" << true << false;
        // A locale language without translation is skipped and the next entry is tried.
        QTest::newRow("Spanish without translation, then English")
            << ""
            << "" << strings({ "es-ES", "en-GB" }) << "en" << true << false;
        QTest::newRow("Spanish only") << ""
                                      << "" << strings({ "es-ES" }) << "fr" << false << false;
        QTest::newRow("key over locale") << ""
                                         << "de" << nlBE << "de" << true << false;
        QTest::newRow("command line over key") << "en"
                                               << "de" << nlBE << "en" << true << false;
        QTest::newRow("--lang fr over a German locale") << "fr"
                                                        << "" << de << "fr" << true << false;
        // Region and letter case in a forced code are ignored: EN_gb gives en.
        QTest::newRow("region and case") << "EN_gb"
                                         << "" << c << "en" << true << false;
        // An unknown forced code falls back to French with a warning; neither the key nor the
        // locale is tried.
        QTest::newRow("unknown code: French, not the key") << "xx"
                                                           << "de" << de << "fr" << false << true;
        // A key naming an untranslated language also warns and falls back to French, ignoring the
        // German locale.
        QTest::newRow("key without translation") << ""
                                                 << "es" << de << "fr" << false << true;
        // A key of blanks counts as no key, so the locale decides.
        QTest::newRow("blank key is no key") << ""
                                             << "  " << de << "de" << true << false;
    }

    void choose()
    {
        QFETCH(QString, forced);
        QFETCH(QString, setting);
        QFETCH(QStringList, ui);
        const core::LanguageChoice choice = core::ChooseLanguage(forced, setting, ui);
        QTEST(choice.code, "code");
        QTEST(choice.chosen, "chosen");
        // Only whether a warning exists is checked, not its wording.
        QTEST(!choice.warning.isEmpty(), "warning");
    }

    void settingKey_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("value");
        // The key is read from the GENERAL section.
        QTest::newRow("in GENERAL")
            << QByteArray("[WIFI]\r\nport=1\r\n[GENERAL]\r\nLangue=nl\r\n") << "nl";
        QTest::newRow("any letter case") << QByteArray("[general]\r\nlangue=de\r\n") << "de";
        // The same key in another section is not read.
        QTest::newRow("other section") << QByteArray("[TITRES]\r\nLangue=de\r\n") << "";
        QTest::newRow("no file") << QByteArray() << "";
    }

    void settingKey()
    {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ini"));
        // For the "no file" row nothing is written, so LanguageSetting gets a path that does not
        // exist.
        if (!ini.isEmpty())
            testing::writeBytes(path, ini);
        QTEST(core::LanguageSetting(path), "value");
    }

    void withoutLanguageOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("none") << strings({ "prn", "a.txt" }) << strings({ "prn", "a.txt" });
        QTest::newRow("before the file")
            << strings({ "prn", "--lang", "en", "a.txt" }) << strings({ "prn", "a.txt" });
        QTest::newRow("with =") << strings({ "prn", "--pdf", "o.pdf", "--lang=de", "a.txt" })
                                << strings({ "prn", "--pdf", "o.pdf", "a.txt" });
        // The first argument is the program name and is kept even when it looks like the option.
        QTest::newRow("program named --lang")
            << strings({ "--lang", "a.txt" }) << strings({ "--lang", "a.txt" });
    }

    void withoutLanguageOption()
    {
        QFETCH(QStringList, arguments);
        QTEST(core::WithoutLanguageOption(arguments), "kept");
        // The byte arrays must outlive argv, whose pointers point into them.
        std::vector<QByteArray> bytes;
        for (const QString& a : arguments)
            bytes.push_back(a.toLocal8Bit());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // Ends the list with a null pointer as a real argv does; argc excludes it.
        argv.push_back(nullptr);
        core::ArgvWithoutLanguage plain(int(arguments.size()), argv.data());
        QStringList got;
        for (int i = 0; i < plain.argc(); ++i)
            got.append(QString::fromLocal8Bit(plain.argv()[i]));
        QTEST(got, "kept");
        // The filtered argv must also end with a null pointer at index argc.
        QCOMPARE(plain.argv()[plain.argc()], nullptr);
    }

    // Through the parser the programs use, then the settings file, then back to French.
    void install()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("FeuilleMatch.ini"));
        // The settings file asks for German.
        testing::writeBytes(ini, "[GENERAL]\r\nLangue=de\r\n");

        QCommandLineParser parser;
        // Registers the language option, so parsing "--lang en" succeeds.
        core::AddLanguageOption(parser);
        QVERIFY(parser.parse(
            { QStringLiteral("Scorvane"), QStringLiteral("--lang"), QStringLiteral("en") }));
        // The command line's en wins over the file's de, and the installed code is returned.
        QCOMPARE(core::InstallLanguage(parser, ini), QStringLiteral("en"));
        QCOMPARE(scoringText(), QStringLiteral("New match"));
        // Qt's own texts follow.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));

        // Parsing again without the option leaves the settings key to decide.
        QVERIFY(parser.parse({ QStringLiteral("Scorvane") }));
        QCOMPARE(core::InstallLanguage(parser, ini), QStringLiteral("de"));
        QCOMPARE(scoringText(), QStringLiteral("Neues Spiel"));
        // Qt's own texts switch to German as well.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));

        // Tests run with LANG=C.UTF-8: without the key the program stays French, Qt untranslated.
        QCOMPARE(core::InstallLanguage(parser, dir.filePath(QStringLiteral("none.ini"))),
            QStringLiteral("fr"));
        QCOMPARE(scoringText(), QStringLiteral("Nouveau match"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));

        // Asked for by name, French also brings Qt's French.
        QCOMPARE(core::InstallLanguage(QStringLiteral("fr"), QString()), QStringLiteral("fr"));
        // Asking for French by name installs Qt's French texts, which the fallback above does not.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    }
};

SCORVANE_TEST(TestLanguage)
#include "TestLanguage.moc"
