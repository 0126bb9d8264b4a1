/*
 * Checks ClaimPrnDataFolder against whatever already holds a lock in a temporary data folder. A
 * live lock on PrnInstanceLockPath refuses the claim and shows a warning box. A lock on the
 * Scorvane lock file, a lock file left by a killed process, or no lock at all lets the claim
 * through. Each row sets up its holder, installs a modal answerer that records the box's text and
 * caption, then claims with a fresh QLockFile on the print server's lock path.
 */
#include "common/TestMain.h"
#include "common/TestUtil.h"
#include "printserver/PrnInstance.h"

#include <QDir>
#include <QLockFile>
#include <QMessageBox>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using printserver::ClaimPrnDataFolder;
using printserver::PrnInstanceLockPath;

// One ScorvanePrn per data folder, as one Scorvane: the second start is refused with a message.
class TestPrnInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void claim_data()
    {
        QTest::addColumn<QString>("holder"); // what already holds a lock in the folder
        QTest::addColumn<bool>("claimed");
        QTest::newRow("another ScorvanePrn running") << QStringLiteral("prn") << false;
        QTest::newRow("Scorvane running on the same folder") << QStringLiteral("scorer") << true;
        QTest::newRow("a ScorvanePrn killed holding the lock") << QStringLiteral("killed") << true;
        QTest::newRow("nobody") << QString() << true;
    }

    void claim()
    {
        QFETCH(QString, holder);
        QFETCH(bool, claimed);
        QTemporaryDir dir;
        std::unique_ptr<QLockFile> held;
        // Both live holders keep their QLockFile in held until the row ends, so that lock stays
        // taken during the claim; only the prn row locks the path the claim itself wants.
        if (holder == QLatin1String("prn") || holder == QLatin1String("scorer")) {
            held = std::make_unique<QLockFile>(holder == QLatin1String("prn")
                    ? PrnInstanceLockPath(dir.path())
                    : dir.filePath(QStringLiteral("Scorvane.lock")));
            QVERIFY(held->tryLock(0));
        } else if (holder == QLatin1String("killed")) {
            // The written file names a process that has already exited on this host, in the pid,
            // application and host lines QLockFile uses, so the claim has to treat it as stale
            // rather than as held.
            QProcess gone;
            gone.start(QStringLiteral("sleep"), { QStringLiteral("30") });
            QVERIFY(gone.waitForStarted());
            const qint64 pid = gone.processId();
            gone.kill();
            QVERIFY(gone.waitForFinished());
            testing::writeBytes(PrnInstanceLockPath(dir.path()),
                QByteArray::number(pid) + "\nScorvanePrn\n" + QSysInfo::machineHostName().toUtf8()
                    + "\n");
        }
        QString text;
        QString caption;
        // The answerer is registered before the claim because a refusal box is modal and would
        // block it; rows expecting no box get few tries, so the answerer runs out during the short
        // wait below.
        testing::whenModal(
            [&](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    text = box->text();
                    caption = box->windowTitle();
                }
                w->close();
            },
            claimed ? 5 : 200);
        QLockFile lock(PrnInstanceLockPath(dir.path()));
        QCOMPARE(ClaimPrnDataFolder(lock, dir.path()), claimed);
        QCOMPARE(lock.isLocked(), claimed);
        if (claimed) {
            QTest::qWait(50); // the answerer runs out without a box to answer
            QVERIFY(text.isEmpty());
            return;
        }
        QCOMPARE(caption, QStringLiteral("Avertissement"));
        QVERIFY2(text.startsWith(QStringLiteral("ScorvanePrn est déjà ouvert sur ce dossier de "
                                                "données :\r\n")
                     + QDir::toNativeSeparators(dir.path())),
            qPrintable(text));
        // Closed, the first lets the next one in.
        held->unlock();
        QVERIFY(ClaimPrnDataFolder(lock, dir.path()));
    }
};

SCORVANE_TEST(TestPrnInstance)
#include "TestPrnInstance.moc"
