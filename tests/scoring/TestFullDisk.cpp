#include "MainFrmFixture.h"
#include "common/FullDisk.h"
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "core/Error.h"
#include "scoring/model/Archive.h"
#include "scoring/model/Settings.h"
#include "scoring/model/SheetBin.h"

#include <QDir>
#include <QTest>

using testing::BoxSeen;
using testing::folderContents;
using testing::FullDisk;

namespace {

enum class File { Archive, CurrentSheet, Settings };

} // namespace

Q_DECLARE_METATYPE(File)

namespace {

// Tries to write `file` in `folder`; returns the error's message, empty when it was written.
QString attempt(File file, const QString& folder)
{
    const QDir dir(folder);
    try {
        switch (file) {
        case File::Archive: {
            core::InningsTable table;
            table.load({ { 3, 0 }, { 12, std::nullopt } });
            scoring::Archive::appendSheet(dir.filePath(QStringLiteral("FeuilleMatch.txt")),
                QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("14/12/2024 16:58"),
                table);
            break;
        }
        case File::CurrentSheet:
            scoring::SheetBin::save({ { 1, 2 }, { 3, std::nullopt } },
                dir.filePath(QStringLiteral("FeuilleMatch.bin")));
            break;
        case File::Settings: {
            scoring::Settings s;
            s.joueur1 = QStringLiteral("Nouveau");
            s.save(dir.filePath(QStringLiteral("FeuilleMatch.ini")));
            break;
        }
        }
    } catch (const core::FileError& e) {
        return e.message();
    }
    return QString();
}

// A closed window's data folder: an archive of many matches, a sheet and settings.
void fillFolder(const QString& folder)
{
    const QDir dir(folder);
    testing::writeBytes(dir.filePath(QStringLiteral("FeuilleMatch.txt")),
        QByteArray("A\tB\t01/01/2024 10:00\r\n\r\n3\t0\r\n\r\n").repeated(300));
    scoring::SheetBin::save({ { 7, 8 } }, dir.filePath(QStringLiteral("FeuilleMatch.bin")));
    scoring::Settings old;
    old.joueur1 = QStringLiteral("Ancien");
    old.save(dir.filePath(QStringLiteral("FeuilleMatch.ini")));
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesFailAndKeepTheOldFile_data()
    {
        QTest::addColumn<File>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("archive") << File::Archive
                                 << QStringLiteral("Impossible de créer le fichier \"%1\". ");
        QTest::newRow("current sheet")
            << File::CurrentSheet << QStringLiteral("Impossible d'écrire dans %1. ");
        QTest::newRow("settings") << File::Settings
                                  << QStringLiteral("Impossible d'écrire dans %1");
    }

    void writesFailAndKeepTheOldFile()
    {
        QFETCH(File, file);
        QFETCH(QString, message);
        FullDisk disk;
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        fillFolder(disk.path());
        const QMap<QString, QByteArray> before = folderContents(disk.path());
        QVERIFY(disk.fill());

        const QString error = attempt(file, disk.path());
        const QString name = file == File::Archive ? QStringLiteral("FeuilleMatch.txt")
            : file == File::CurrentSheet           ? QStringLiteral("FeuilleMatch.bin")
                                                   : QStringLiteral("FeuilleMatch.ini");
        QVERIFY2(error.startsWith(message.arg(disk.filePath(name))), qPrintable(error));
        QCOMPARE(folderContents(disk.path()), before); // no file changed, no temporary file left
    }

    // The scorer sees each failure, and nothing the window holds is lost: the new match does not
    // empty the table, a validated run stays on screen, the settings file keeps its keys.
    void theWindowReportsEveryFailure()
    {
        FullDisk disk;
        if (!disk.isMounted())
            QSKIP(disk.skipReason());
        testing::MainFrmFixture t;
        qputenv("SCORVANE_DATA_DIR", disk.path().toUtf8());
        t.frm.reset();
        t.frm = std::make_unique<scoring::TMainFrm>();
        t.frm->show();
        t.run(QStringLiteral("3"));
        testing::writeBytes(disk.filePath(QStringLiteral("FeuilleMatch.txt")),
            QByteArray("A\tB\t01/01/2024 10:00\r\n\r\n3\t0\r\n\r\n").repeated(300));
        const QMap<QString, QByteArray> before = folderContents(disk.path());
        QVERIFY(disk.fill());

        // Validating a run: the sheet file cannot be written.
        BoxSeen validate;
        testing::answerBox(validate, QMessageBox::Ok);
        t.run(QStringLiteral("5"));
        QVERIFY(validate.shown);
        QCOMPARE(validate.caption, QStringLiteral("Erreur"));
        QVERIFY2(validate.text.contains(disk.filePath(QStringLiteral("FeuilleMatch.bin"))),
            qPrintable(validate.text));

        // "Nouveau match": the sheet file, marked as being archived before the archive is
        // written (so that a crash cannot archive the match twice), cannot be written; the
        // archive is not touched and the match goes on.
        const QString rows = t.rows();
        BoxSeen question, error;
        testing::whenModal([&](QWidget* w) {
            question.shown = true;
            testing::answerBox(error, QMessageBox::Ok);
            qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click();
        });
        t.frm->btnStartClick();
        QVERIFY(question.shown);
        QVERIFY(error.shown);
        QVERIFY2(error.text.startsWith(QStringLiteral("Impossible d'écrire dans %1. ")
                                           .arg(disk.filePath(QStringLiteral("FeuilleMatch.bin")))),
            qPrintable(error.text));
        QCOMPARE(t.rows(), rows);

        // Closing: the settings cannot be written.
        BoxSeen closing;
        testing::answerBox(closing, QMessageBox::Ok);
        t.frm.reset();
        QVERIFY(closing.shown);
        QCOMPARE(closing.text,
            QStringLiteral("Impossible d'écrire dans %1")
                .arg(disk.filePath(QStringLiteral("FeuilleMatch.ini"))));
        QCOMPARE(folderContents(disk.path()), before);
    }
};

SCORVANE_TEST(TestFullDisk)
#include "TestFullDisk.moc"
