// A validation on a 1,000-row sheet: from the Enter key press to the statistics refreshed, the
// grid brought in step and FeuilleMatch.bin rewritten. Prints the median and spread, then the
// parts of the after-change hook on their own.
// Run: build/bench/bench_validation [validations=400] [folder]
// The folder (default: a temporary one) holds the sheet file: give one on tmpfs (/dev/shm) to
// see the program's own share apart from the disk's.
#include "BenchUtil.h"
#include "core/InningsTable.h"
#include "core/Stats.h"
#include "scoring/BoardWidgets.h"
#include "scoring/FeuilleMain2.h"
#include "scoring/model/InningsModel.h"
#include "scoring/model/SheetBin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::vector<core::InningsRow> sheet(int rows)
{
    std::vector<core::InningsRow> out;
    for (int i = 0; i < rows; ++i)
        out.push_back({ i % 7, i % 5 });
    return out;
}

double report(const char* what, std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[std::size_t(q * double(us.size() - 1))]; };
    std::printf("%-38s median %8.1f us   p10 %8.1f   p90 %8.1f   max %8.1f   (n=%zu)\n", what,
        at(0.5), at(0.1), at(0.9), us.back(), us.size());
    return at(0.5);
}

// The least a durable replacement can cost: the same bytes written to a new file, its data
// synced, renamed over the old one; with `folder`, the folder synced after the rename too.
void bareReplace(const QByteArray& bytes, const QString& path, bool folder)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray temporary = target + ".tmp";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size()
        || ::fdatasync(fd) != 0 || ::close(fd) != 0
        || ::rename(temporary.constData(), target.constData()) != 0)
        std::abort();
    if (folder) {
        const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
        const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(dfd);
        ::close(dfd);
    }
}

std::vector<double> time(int n, const std::function<void()>& step)
{
    std::vector<double> us;
    QElapsedTimer t;
    for (int i = 0; i < n; ++i) {
        t.start();
        step();
        us.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    return us;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench-XXXXXX")
                               : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(10, atoi(argv[1])) : 400;

    {
        scoring::TMainFrm frm;
        frm.resize(1280, 720);
        frm.show();
        frm.Feuille.load(sheet(1000));
        frm.Feuille.appendEmptyRow(); // player 1 to play, the sheet saved once
        frm.setJoueur1(true);
        QWidget* board = frm.RectangleFondTab;
        QApplication::processEvents();

        // Enter validates the current run (0 points): one or two commits, each refreshing the
        // statistics and saving the sheet, exactly as at the table.
        const std::vector<double> us = time(n, [&] {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            QApplication::sendEvent(board, &down);
            QApplication::sendEvent(board, &up);
        });
        std::printf("sheet of %d rows after the run\n", frm.Feuille.rowCount());
        report("validation (key press -> saved)", us);
    }

    // The parts of the after-change hook, on a table of 1,000 rows.
    core::InningsTable table;
    table.load(sheet(1000));
    const QString bin = dir.filePath(QStringLiteral("parts.bin"));
    report("RefreshStats (ComputeStats)",
        time(n, [&] { core::ComputeStats(table, true, QLatin1Char('.')); }));
    // The save and its anchors take turns, so that a change of load touches all three alike: the
    // same bytes replaced with one data sync and a rename, then with the folder's sync as well
    // (which the save makes too).
    const QByteArray bytes = scoring::SheetBin::encode(table.rows());
    const QString bare = dir.filePath(QStringLiteral("bare.bin"));
    std::vector<double> saveUs, anchorUs, anchorFolderUs;
    for (int i = 0; i < n; ++i) {
        saveUs.push_back(time(1, [&] { scoring::SheetBin::save(table.rows(), bin); })[0]);
        anchorUs.push_back(time(1, [&] { bareReplace(bytes, bare, false); })[0]);
        anchorFolderUs.push_back(time(1, [&] { bareReplace(bytes, bare, true); })[0]);
    }
    const double save = report("SheetBin::save 1,000 rows", saveUs);
    const double anchor = report("write + fdatasync + rename (anchor)", anchorUs);
    const double anchorFolder = report("same + folder fsync (anchor)", anchorFolderUs);
    std::printf("save / anchor %.2fx (goal <= 1.5x), save / anchor with folder sync %.2fx "
                "(goal <= 1.2x), load average %s\n",
        save / anchor, save / anchorFolder, bench::loadAverageText().constData());
    // For comparison: the same bytes written in place, without the flush to disk that makes the
    // atomic replacement safe against a power cut.
    report("plain write, no sync (reference)", time(n, [&] {
        QFile f(dir.filePath(QStringLiteral("plain.bin")));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }));
    scoring::InningsModel model(table);
    int flip = 0;
    report("grid sync after one edit", time(n, [&] {
        table.last();
        table.postCurrent({ ++flip, flip });
        model.sync();
    }));
    return 0;
}
