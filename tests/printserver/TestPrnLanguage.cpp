/*
 * Runs the print server window in a chosen language the way its main does: it parses --lang,
 * installs the language from the parser and the settings path, then builds TMainFrm. It then
 * checks the texts, tool tips and accessible names the window shows. Other cases start the built
 * program in its batch form with a controlled environment and read its error output, and they skip
 * when the binary is absent. Each test function gets its own data folder through
 * SCORVANE_DATA_DIR, and cleanup puts French back so one function's language does not leak into
 * the next.
 */
#include "common/Accessibility.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Language.h"
#include "core/SheetFormat.h"
#include "printserver/MainPrn.h"
#include "printserver/PrnSettings.h"
#include "printserver/StatsFrm.h"
#include "printserver/serveurVCL.h"

#include <QCommandLineParser>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using printserver::TMainFrm;

// ScorvanePrn in another language, chosen as its main chooses it, and what a screen reader meets
// in its windows.
using testing::strings;

class TestPrnLanguage : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_data;
    // The batch and file tests skip when nothing exists at this path.
    QString m_program = QStringLiteral(SCORVANE_BUILD_DIR "/bin/ScorvanePrn");

    QString iniPath() const { return m_data->filePath(QStringLiteral("FeuilleMatchPrn.ini")); }

    std::unique_ptr<TMainFrm> open(const QStringList& arguments)
    {
        QCommandLineParser parser;
        core::AddLanguageOption(parser);
        // A program name is prepended because QCommandLineParser takes the first item as the
        // executable; a parse failure gives a null window, which each caller's QVERIFY catches.
        if (!parser.parse(QStringList { QStringLiteral("ScorvanePrn") } + arguments))
            return nullptr;
        core::InstallLanguage(parser, printserver::PrnSettingsPath());
        auto w = std::make_unique<TMainFrm>();
        w->show();
        return w;
    }

    template <class T> static T* child(QWidget* w, const char* name)
    {
        return w->findChild<T*>(QLatin1String(name));
    }

    // The batch form as a user runs it, in the test's data folder; its error output.
    QString batchError(const QStringList& arguments, int& code)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SCORVANE_DATA_DIR"), m_data->path());
        // A neutral locale, with LANGUAGE and LC_ALL removed below, keeps the host's language out
        // of the choice, so each row's language comes only from --lang, the settings key or the
        // French default.
        env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_data->path()); // no warning about it
        env.remove(QStringLiteral("LANGUAGE"));
        env.remove(QStringLiteral("LC_ALL"));
        p.setProcessEnvironment(env);
        p.start(m_program, arguments);
        // On a timeout, code keeps the caller's -1, so the exit-code check fails along with the
        // text check.
        if (!p.waitForFinished(60000))
            return QStringLiteral("(no end)");
        code = p.exitCode();
        return QString::fromUtf8(p.readAllStandardError());
    }

private Q_SLOTS:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        qputenv("SCORVANE_DATA_DIR", QFile::encodeName(m_data->path()));
    }

    void cleanup()
    {
        // French is restored with no settings path, so later functions that expect French texts
        // start from the default.
        core::InstallLanguage(QStringLiteral("fr"), QString());
        m_data.reset();
    }

    void english()
    {
        auto w = open({ QStringLiteral("--lang"), QStringLiteral("en") });
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("score sheet printing"));
        QCOMPARE(child<QPushButton>(w.get(), "BitBtn1")->text(), QStringLiteral("&Close"));
        QCOMPARE(
            child<QToolButton>(w.get(), "btnOpenFile")->toolTip(), QStringLiteral("open file"));
        QCOMPARE(testing::accessibleName(child<QToolButton>(w.get(), "btnOpenFile")),
            QStringLiteral("open file"));
    }

    // The key is read and kept; the defaults of a new settings file follow the language.
    void germanFromSettings()
    {
        testing::writeBytes(iniPath(), "[GENERAL]\r\nLangue=de\r\n");
        auto w = open({});
        QVERIFY(w);
        QCOMPARE(child<QPushButton>(w.get(), "BitBtn1")->text(), QStringLiteral("&Schließen"));
        QCOMPARE(child<QLineEdit>(w.get(), "TitreEdit1")->text(), QStringLiteral("Titel"));
        w.reset();
        // Destroying the window must leave the key as it was written, Windows line ends included.
        QVERIFY(testing::readAll(iniPath()).contains("[GENERAL]\r\nLangue=de\r\n"));
    }

    void unsetLocaleStaysFrench()
    {
        auto w = open({});
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("impression feuilles de match"));
        QCOMPARE(child<QPushButton>(w.get(), "BitBtn1")->text(), QStringLiteral("&Fermer"));
        w.reset();
        // With no language chosen, nothing about the language may be written to the new settings
        // file.
        QVERIFY(!testing::readAll(iniPath()).contains("Langue"));
    }

    // The real program: --lang anywhere on the line, the key, an unknown code.
    void batchMessages_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("warned");
        const QStringList pdf { QStringLiteral("--pdf"), QStringLiteral("out.pdf") };
        QTest::newRow("French by default")
            << QByteArray() << pdf << "Utilisation : ScorvanePrn --pdf" << false;
        QTest::newRow("--lang before the batch form")
            << QByteArray() << strings({ "--lang", "en" }) + pdf << "Usage: ScorvanePrn --pdf"
            << false;
        QTest::newRow("--lang= after it") << QByteArray() << pdf + strings({ "--lang=nl" })
                                          << "Gebruik: ScorvanePrn --pdf" << false;
        QTest::newRow("the settings key") << QByteArray("[GENERAL]\r\nLangue=de\r\n") << pdf
                                          << "Aufruf: ScorvanePrn --pdf" << false;
        // The unknown code overrides the settings' de but has no translation, so the output is
        // French: the warning comes first, then the French usage text checked by the warned
        // column.
        QTest::newRow("unknown code")
            << QByteArray("[GENERAL]\r\nLangue=de\r\n") << strings({ "--lang", "xx" }) + pdf
            << "Langue « xx » sans traduction" << true;
    }

    void batchMessages()
    {
        if (!QFile::exists(m_program))
            QSKIP("ScorvanePrn is not built");
        QFETCH(QByteArray, ini);
        QFETCH(QStringList, arguments);
        QFETCH(QString, start);
        if (!ini.isEmpty())
            testing::writeBytes(iniPath(), ini);
        int code = -1;
        const QString error = batchError(arguments, code);
        QCOMPARE(code, 2); // the batch form lacks its file
        QVERIFY2(error.startsWith(start), qPrintable(error));
        QFETCH(bool, warned);
        if (warned)
            QVERIFY2(error.contains(QStringLiteral("Utilisation : ScorvanePrn --pdf")),
                qPrintable(error));
    }

    // A sheet opened with --lang before it: the file, not "--lang", is opened.
    void fileAfterLanguage()
    {
        if (!QFile::exists(m_program))
            QSKIP("ScorvanePrn is not built");
        const QString sheet = m_data->filePath(QStringLiteral("a.txt"));
        testing::writeBytes(sheet, "Anne\tBruno\t01/02/2026 20:00\r\r\n3\t1\r\r\n");
        int code = -1;
        const QString pdf = m_data->filePath(QStringLiteral("a.pdf"));
        const QString error = batchError(
            { QStringLiteral("--lang"), QStringLiteral("en"), QStringLiteral("--pdf"), pdf, sheet },
            code);
        // Exit code 0 with no error text shows that --lang en was taken as an option and the sheet
        // as the file to print.
        QCOMPARE(code, 0);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QString text = testing::pdfText(pdf);
        // The text check runs only when testing::pdfText returns text; the English word shows that
        // the language reached the printed report.
        if (!text.isEmpty())
            QVERIFY2(text.contains(QStringLiteral("Innings")), qPrintable(text));
    }

    void everyControlNamed()
    {
        auto w = open({});
        QVERIFY(w);
        // Joining the names puts the unnamed controls themselves into the failure message, not
        // just a count.
        QCOMPARE(testing::unnamedControls(w.get()).join(u','), QString());
        auto* receive = w->findChild<printserver::TserveurFrm*>(QStringLiteral("serveurFrm"));
        QVERIFY(receive);
        QCOMPARE(testing::unnamedControls(receive).join(u','), QString());
        // Built with an empty match list, the statistics window is still checked for unnamed
        // controls.
        printserver::TStatsFrm stats(QList<core::SheetMatch> {});
        QCOMPARE(testing::unnamedControls(&stats).join(u','), QString());
    }

    void about()
    {
        auto w = open({});
        QVERIFY(w);
        // The version is set before the click and cleared after it, so the box shows a known
        // version and other functions see none.
        QCoreApplication::setApplicationVersion(QStringLiteral("9.8.7"));
        QString text;
        // Registered before the click because the modal box keeps the click from returning until
        // the box closes.
        testing::whenModal([&](QWidget* box) {
            if (auto* b = qobject_cast<QMessageBox*>(box))
                text = b->text();
            box->close();
        });
        child<QPushButton>(w.get(), "btnAPropos")->click();
        QCoreApplication::setApplicationVersion(QString());
        QVERIFY2(text.contains(QStringLiteral("version 9.8.7")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("GPL-3.0-or-later")));
        QVERIFY(text.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())));
    }
};

SCORVANE_TEST(TestPrnLanguage)
#include "TestPrnLanguage.moc"
