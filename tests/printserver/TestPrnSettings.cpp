/*
 * Checks PrnSettings, the print server's settings file. It covers what load reads from each key,
 * including bad or out-of-range text. It covers how save writes the titles, port, report option,
 * window geometry, tree width and continuous reception, and which keys save leaves out when they
 * were never used. Other cases check the title placeholders that print as nothing, the table of
 * settings rows against the window's widgets, the error a failed write raises and the forms
 * StrToInt accepts. Every function writes into one temporary folder held for the whole object, so
 * functions that need a fresh file remove it before saving.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "printserver/MainPrn.h"
#include "printserver/PrnSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using printserver::PrnSettings;

class TestPrnSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every row that calls this overwrites the same file in m_dir.
    QString writeIni(const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("FeuilleMatchPrn.ini"));
        testing::writeBytes(path, text);
        return path;
    }

private Q_SLOTS:
    // The default title and sub-title are placeholders: a report prints nothing for them, and
    // prints whatever the club typed.
    void placeholdersPrintNothing_data()
    {
        QTest::addColumn<QString>("titre1");
        QTest::addColumn<QString>("titre2");
        QTest::addColumn<QString>("printed1");
        QTest::addColumn<QString>("printed2");
        // The first row takes a default-constructed object's values, so it follows any change to
        // the defaults.
        const PrnSettings defaults;
        QTest::newRow("defaults") << defaults.titre1 << defaults.titre2 << QString() << QString();
        // The default sub-title without its two trailing breaks is still a placeholder, so both
        // titles print as empty.
        QTest::newRow("defaults as saved, without the trailing breaks") << QStringLiteral(
            "Titre") << QStringLiteral("Ligne 1\nLigne 2") << QString() << QString();
        QTest::newRow("the club's own")
            << QStringLiteral("Club de Lyon") << QStringLiteral("Ligne 1\nCoupe")
            << QStringLiteral("Club de Lyon") << QStringLiteral("Ligne 1\nCoupe");
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
    }

    void placeholdersPrintNothing()
    {
        QFETCH(QString, titre1);
        QFETCH(QString, titre2);
        QTEST(printserver::PrintedTitle(titre1), "printed1");
        QTEST(printserver::PrintedSubTitle(titre2), "printed2");
    }

    void missingFileGivesDefaults()
    {
        // A path with no file gives the defaults checked below rather than an error.
        const PrnSettings s = PrnSettings::load(m_dir.filePath(QStringLiteral("absent.ini")));
        QCOMPARE(s.titre1, QStringLiteral("Titre"));
        QCOMPARE(s.titre2, QStringLiteral("Ligne 1\nLigne 2\n\n"));
        QCOMPARE(s.port, 50000);
    }

    void readsStoredValues_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("titre1");
        QTest::addColumn<QString>("titre2");
        QTest::addColumn<int>("port");

        const QString t2 = QStringLiteral("Ligne 1\nLigne 2\n\n");
        QTest::newRow("two lines") << QByteArray("[TITRES]\r\ntitre1=Coupe\r\ntitre2=A__B\r\n")
                                   << QStringLiteral("Coupe") << QStringLiteral("A\nB") << 50000;
        // Underscore pairs are read from the left: in A___B the first two become one break and the
        // third stays as text, giving A\n_B; four underscores give two breaks.
        QTest::newRow("three underscores")
            << QByteArray("[TITRES]\r\ntitre2=A___B\r\n") << QStringLiteral("Titre")
            << QStringLiteral("A\n_B") << 50000;
        QTest::newRow("four underscores")
            << QByteArray("[TITRES]\r\ntitre2=____\r\n") << QStringLiteral("Titre")
            << QStringLiteral("\n\n") << 50000;
        // A key that is present but empty stays empty instead of falling back to the default
        // Titre.
        QTest::newRow("empty titre1")
            << QByteArray("[TITRES]\r\ntitre1=\r\ntitre2=\r\n") << QString() << QString() << 50000;
        // Port text that is not a whole number leaves the default 50000, while 0x10 is read as
        // hexadecimal 16.
        QTest::newRow("port of letters")
            << QByteArray("[WIFI]\r\nport=abc\r\n") << QStringLiteral("Titre") << t2 << 50000;
        QTest::newRow("hexadecimal port")
            << QByteArray("[WIFI]\r\nport=0x10\r\n") << QStringLiteral("Titre") << t2 << 16;
        QTest::newRow("decimal port")
            << QByteArray("[WIFI]\r\nport=50001\r\n") << QStringLiteral("Titre") << t2 << 50001;
        // 4294967296 is 2^32, one past the 32-bit unsigned range, so the default 50000 is kept
        // instead of a wrapped value.
        QTest::newRow("port beyond 32 bits") << QByteArray("[WIFI]\r\nport=4294967296\r\n")
                                             << QStringLiteral("Titre") << t2 << 50000;
    }

    void readsStoredValues()
    {
        QFETCH(QByteArray, ini);
        const PrnSettings s = PrnSettings::load(writeIni(ini));
        QTEST(s.titre1, "titre1");
        QTEST(s.titre2, "titre2");
        QTEST(int(s.port), "port");
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("titre1");
        QTest::addColumn<QString>("titre2");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reread");

        QTest::newRow("two lines") << QStringLiteral("Coupe [x]") << QStringLiteral("A\nB")
                                   << QStringLiteral("A__B") << QStringLiteral("A\nB");
        QTest::newRow("defaults") << QStringLiteral("Titre")
                                  << QStringLiteral("Ligne 1\nLigne 2\n\n")
                                  << QStringLiteral("Ligne 1__Ligne 2____")
                                  << QStringLiteral("Ligne 1\nLigne 2\n\n");
        // Underscores the user typed come back as a line break: the file format cannot tell them
        // apart.
        QTest::newRow("typed underscores") << QString() << QStringLiteral("A__B")
                                           << QStringLiteral("A__B") << QStringLiteral("A\nB");
    }

    void roundTrip()
    {
        QFETCH(QString, titre1);
        QFETCH(QString, titre2);
        const QString path = m_dir.filePath(QStringLiteral("round.ini"));
        // The folder is shared by every row, so the file is removed first and each save starts
        // from nothing.
        QFile::remove(path);

        PrnSettings s;
        s.titre1 = titre1;
        s.titre2 = titre2;
        // A port other than the default is set, so the reread proves it came from the file.
        s.port = 16;
        s.save(path);

        // The raw text is read, so the stored form with underscores is checked, not just the value
        // read back.
        const QString text = QString::fromUtf8(testing::readAll(path));
        QFETCH(QString, stored);
        QVERIFY2(text.contains(QStringLiteral("titre2=") + stored), qPrintable(text));
        // Titles come before the port section, the same order everyKeyInItsPlace checks for all
        // keys.
        QVERIFY(text.indexOf(QStringLiteral("[TITRES]")) < text.indexOf(QStringLiteral("[WIFI]")));

        const PrnSettings back = PrnSettings::load(path);
        QCOMPARE(back.titre1, titre1);
        // titre2 is checked against its own column because underscores the user typed come back as
        // breaks.
        QTEST(back.titre2, "reread");
        QCOMPARE(back.port, 16);
    }

    void readsReportAndWindowKeys_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QByteArray>("geometry");
        QTest::newRow("absent") << QByteArray("[TITRES]\r\ntitre1=Coupe\r\n") << false
                                << QByteArray();
        QTest::newRow("Complete=1")
            << QByteArray("[REPORT]\r\nComplete=1\r\n") << true << QByteArray();
        QTest::newRow("Complete=0")
            << QByteArray("[REPORT]\r\nComplete=0\r\n") << false << QByteArray();
        // Letters read as false whatever case the section and key names are in.
        QTest::newRow("Complete of letters")
            << QByteArray("[report]\r\ncomplete=oui\r\n") << false << QByteArray();
        // This stored text reads back as exactly these eight bytes; the write test below uses the
        // same pair.
        QTest::newRow("a geometry") << QByteArray("[GENERAL]\r\nGeometrie=AdnQywADAAA=\r\n")
                                    << false << QByteArray::fromHex("01d9d0cb00030000");
    }

    void readsReportAndWindowKeys()
    {
        QFETCH(QByteArray, ini);
        const PrnSettings s = PrnSettings::load(writeIni(ini));
        QTEST(s.complete, "complete");
        QTEST(s.geometry, "geometry");
    }

    // Left untouched, the settings file holds the three described keys and nothing else; once
    // set, Complete is written back even when it goes back to 0.
    void reportAndWindowKeysAreWrittenOnlyWhenUsed_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QByteArray>("geometry");
        QTest::addColumn<QByteArray>("after");

        // These are the three keys save writes for a default PrnSettings; with nothing else set,
        // the file must match this text byte for byte.
        const QByteArray described
            = "[TITRES]\r\ntitre1=Titre\r\ntitre2=Ligne 1__Ligne 2____\r\n[WIFI]\r\nport=50000\r\n";
        QTest::newRow("untouched, no file") << QByteArray() << false << QByteArray() << described;
        QTest::newRow("untouched, the file as written before")
            << described << false << QByteArray() << described;
        QTest::newRow("set") << described << true << QByteArray()
                             << described + "[REPORT]\r\nComplete=1\r\n";
        // Once the file holds Complete, clearing the option writes Complete=0 instead of dropping
        // the key.
        QTest::newRow("set, then cleared")
            << described + "[REPORT]\r\nComplete=1\r\n"
            << false << QByteArray() << described + "[REPORT]\r\nComplete=0\r\n";
        QTest::newRow("a geometry") << described << false << QByteArray::fromHex("01d9d0cb00030000")
                                    << described + "[GENERAL]\r\nGeometrie=AdnQywADAAA=\r\n";
    }

    void reportAndWindowKeysAreWrittenOnlyWhenUsed()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, complete);
        QFETCH(QByteArray, geometry);
        const QString path = m_dir.filePath(QStringLiteral("keys.ini"));
        // The file is removed first because m_dir is shared; rows with an empty before then save
        // to a path with no file.
        QFile::remove(path);
        if (!before.isEmpty())
            testing::writeBytes(path, before);

        PrnSettings s;
        s.complete = complete;
        s.geometry = geometry;
        s.save(path);
        // The whole file is compared, so an extra key or section, or a change of order, fails the
        // row.
        QTEST(testing::readAll(path), "after");
        const PrnSettings back = PrnSettings::load(path);
        // Reading back must give the same option and bytes, so whatever save writes can also be
        // read.
        QCOMPARE(back.complete, complete);
        QCOMPARE(back.geometry, geometry);
    }

    void continuousReceptionRead_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("continuous");
        QTest::newRow("absent") << QByteArray("[WIFI]\r\nport=50001\r\n") << false;
        QTest::newRow("on") << QByteArray("[RECEPTION]\r\nContinue=1\r\n") << true;
        QTest::newRow("off") << QByteArray("[RECEPTION]\r\nContinue=0\r\n") << false;
        // Section and key names match in any case, while a value that is not a number reads as
        // off.
        QTest::newRow("names in other case") << QByteArray("[reception]\r\ncontinue=1\r\n") << true;
        QTest::newRow("not a number") << QByteArray("[RECEPTION]\r\nContinue=oui\r\n") << false;
    }

    void continuousReceptionRead()
    {
        QFETCH(QByteArray, ini);
        QTEST(PrnSettings::load(writeIni(ini)).continuous, "continuous");
    }

    void continuousReceptionWritten_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("continuous");
        QTest::addColumn<QByteArray>("written"); // empty: the key is not in the file
        // Left off, a file that never had the key is written exactly as before.
        QTest::newRow("off, never set") << QByteArray() << false << QByteArray();
        QTest::newRow("switched on") << QByteArray() << true << QByteArray("Continue=1");
        // A file that had Continue=1 gets Continue=0 written when the option is switched off; the
        // key is not removed.
        QTest::newRow("switched off again")
            << QByteArray("[RECEPTION]\r\nContinue=1\r\n") << false << QByteArray("Continue=0");
    }

    void continuousReceptionWritten()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, continuous);
        QFETCH(QByteArray, written);
        const QString path = writeIni(before);
        PrnSettings s;
        s.continuous = continuous;
        s.save(path);
        const QByteArray text = testing::readAll(path);
        if (written.isEmpty()) {
            QVERIFY2(!text.contains("RECEPTION") && !text.contains("Continue"), text.constData());
        } else {
            // The key must sit right under its section header, with Windows line ends.
            QVERIFY2(text.contains("[RECEPTION]\r\n" + written + "\r\n"), text.constData());
            QCOMPARE(PrnSettings::load(path).continuous, continuous);
        }
    }

    // Every key set: a new file lists them in the table's order, and reads back the same.
    void everyKeyInItsPlace()
    {
        const QString path = m_dir.filePath(QStringLiteral("every.ini"));
        QFile::remove(path);
        PrnSettings s;
        s.titre1 = QStringLiteral("Coupe");
        s.titre2 = QStringLiteral("A\nB");
        s.port = 50001;
        s.complete = true;
        s.geometry = QByteArray::fromHex("01d9d0cb00030000");
        s.treeWidth = 240;
        s.continuous = true;
        s.save(path);
        // Sections come in the order TITRES, WIFI, REPORT, GENERAL, RECEPTION, with LargeurArbre
        // after Geometrie inside GENERAL.
        QCOMPARE(testing::readAll(path),
            QByteArray("[TITRES]\r\ntitre1=Coupe\r\ntitre2=A__B\r\n[WIFI]\r\nport=50001\r\n"
                       "[REPORT]\r\nComplete=1\r\n[GENERAL]\r\nGeometrie=AdnQywADAAA=\r\n"
                       "LargeurArbre=240\r\n[RECEPTION]\r\nContinue=1\r\n"));
        // Each field read back equals the one set, so every key that is written is also read.
        const PrnSettings back = PrnSettings::load(path);
        QCOMPARE(back.titre1, s.titre1);
        QCOMPARE(back.titre2, s.titre2);
        QCOMPARE(back.port, s.port);
        QCOMPARE(back.complete, s.complete);
        QCOMPARE(back.geometry, s.geometry);
        QCOMPARE(back.treeWidth, s.treeWidth);
        QCOMPARE(back.continuous, s.continuous);
    }

    // The tree's width: only a width the user could have chosen is read, and a file's key is left
    // as it is until the user moves the divider.
    void treeWidth_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("width");
        // An absent key reads as 0, the same value that every rejected width gives.
        QTest::newRow("absent") << QByteArray() << 0;
        QTest::newRow("a width") << QByteArray("LargeurArbre=240") << 240;
        QTest::newRow("zero") << QByteArray("LargeurArbre=0") << 0;
        QTest::newRow("negative") << QByteArray("LargeurArbre=-5") << 0;
        // Only widths from 1 to 99999 are accepted; 100000, zero and negative values read as 0.
        QTest::newRow("beyond any screen") << QByteArray("LargeurArbre=100000") << 0;
        QTest::newRow("the widest") << QByteArray("LargeurArbre=99999") << 99999;
        // 4294967536 is 2^32 + 240, so a value cut to 32 bits would read 240; it must read 0
        // instead.
        QTest::newRow("beyond 32 bits") << QByteArray("LargeurArbre=4294967536") << 0;
        QTest::newRow("letters") << QByteArray("LargeurArbre=abc") << 0;
    }

    void treeWidth()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, width);
        // An empty stored column gives an empty file; otherwise the key sits alone in GENERAL.
        const QByteArray before
            = stored.isEmpty() ? QByteArray() : "[GENERAL]\r\n" + stored + "\r\n";
        const QString path = writeIni(before);
        PrnSettings s = PrnSettings::load(path);
        QCOMPARE(s.treeWidth, width);
        // Saving without touching the width must keep the stored text even when it read as 0, such
        // as LargeurArbre=-5, and an absent key must stay absent.
        s.save(path);
        const QByteArray after = testing::readAll(path);
        QVERIFY2(stored.isEmpty() ? !after.contains("LargeurArbre") : after.contains(stored),
            after.constData());
    }

    // Each field a window shows is found by the object name its row gives, and goes both ways.
    void windowFieldsFollowTheTable()
    {
        QTemporaryDir data;
        // Set before TMainFrm is built so the window gets a folder of its own, and cleared at the
        // end.
        qputenv("SCORVANE_DATA_DIR", data.path().toUtf8());
        printserver::TMainFrm win;
        for (const printserver::PrnSettingRow& row : printserver::PrnSettingRows()) {
            // Only rows that name a widget are checked, and each name must match a child's object
            // name.
            if (row.widget)
                QVERIFY2(win.findChild<QWidget*>(QLatin1String(row.widget)), row.widget);
        }
        PrnSettings shown;
        shown.titre1 = QStringLiteral("Coupe");
        shown.titre2 = QStringLiteral("A\nB");
        shown.complete = true;
        shown.continuous = true;
        // showIn fills the widgets and readFrom reads them into a fresh PrnSettings, so equal
        // fields show that both directions use the same widgets.
        shown.showIn(&win);
        PrnSettings back;
        back.readFrom(&win);
        QCOMPARE(back.titre1, shown.titre1);
        QCOMPARE(back.titre2, shown.titre2);
        QCOMPARE(back.complete, true);
        QCOMPARE(back.continuous, true);
        qunsetenv("SCORVANE_DATA_DIR");
    }

    void failedWriteNamesTheFile()
    {
        // The folder does not exist, so save must throw FileError, and the message must name the
        // full path.
        const QString path = m_dir.filePath(QStringLiteral("no/such/folder/FeuilleMatchPrn.ini"));
        try {
            PrnSettings().save(path);
            // Reached only when save returns without throwing.
            QFAIL("the write should have failed");
        } catch (const core::FileError& e) {
            QCOMPARE(e.message(), QStringLiteral("Impossible d'écrire dans %1").arg(path));
        }
    }

    void strToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << QStringLiteral("50001") << true << 50001;
        QTest::newRow("negative") << QStringLiteral("-5") << true << -5;
        QTest::newRow("hex 0x") << QStringLiteral("0x10") << true << 16;
        // The prefix and the hex digits are accepted in either case, so 0XfF gives 255.
        QTest::newRow("hex 0X") << QStringLiteral("0XfF") << true << 255;
        QTest::newRow("bare 0x") << QStringLiteral("0x") << false << 0;
        QTest::newRow("letters") << QStringLiteral("abc") << false << 0;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("two signs") << QStringLiteral("--5") << false << 0;
        // 2147483648 is one past the largest 32-bit int, so it fails instead of wrapping.
        QTest::newRow("too wide") << QStringLiteral("2147483648") << false << 0;
    }

    void strToInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        try {
            // Each row ends either with a value or with a ConvertError, and it checks that the
            // path taken matches ok.
            const int value = printserver::StrToInt(text);
            QVERIFY(ok);
            QTEST(value, "value");
        } catch (const core::ConvertError& e) {
            QVERIFY(!ok);
            QCOMPARE(e.message(),
                QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
        }
    }
};

SCORVANE_TEST(TestPrnSettings)
#include "TestPrnSettings.moc"
