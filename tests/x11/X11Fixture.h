#pragma once

#include "XvfbSession.h"
#include "common/TestUtil.h"
#include "scoring/Feuille2_serie.h"
#include "scoring/FeuilleMain2.h"
#include "scoring/model/SheetBin.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace testing {

// Runs xdotool on the test's X server and keeps the window's event loop turning meanwhile, so
// that the real key events are handled while they arrive. Key names are X keysyms; "sleep S"
// holds what is pressed for S seconds.
inline bool xdotool(const QStringList& args, int timeoutMs = 20000)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForStarted(5000))
        return false;
    QElapsedTimer t;
    t.start();
    while (p.state() != QProcess::NotRunning && t.elapsed() < timeoutMs)
        QTest::qWait(20);
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    // Let the last events reach the window.
    QTest::qWait(300);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

inline bool setLayout(const QString& layout)
{
    const int code = QProcess::execute(QStringLiteral("setxkbmap"), { layout });
    QTest::qWait(300); // the toolkit reloads the keymap when the server says it changed
    return code == 0;
}

// Answers every message box that opens, as long as it lives; remembers their texts.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer)
        : m_answer(answer)
    {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box == m_last) {
                // Keys that did not close the box within 5 s: click, so that no test hangs.
                if (m_keysSent.isValid() && m_keysSent.elapsed() > 5000) {
                    keysFailed = true;
                    box->button(m_fallback)->click();
                }
                return;
            }
            m_last = box;
            texts << box->text();
            if (m_keys.isEmpty()) {
                box->button(m_answer)->click();
                return;
            }
            QProcess::startDetached(QStringLiteral("xdotool"), m_keys);
            m_keys.clear(); // once: the next box is clicked
            m_keysSent.start();
        });
        m_timer.start();
    }
    // Answers with real keys instead of a click.
    void answerNextWithKeys(const QStringList& keys)
    {
        m_keys = keys;
        m_fallback = m_answer;
    }

    QStringList texts;
    bool keysFailed = false;

private:
    QMessageBox::StandardButton m_answer;
    QMessageBox::StandardButton m_fallback = QMessageBox::NoButton;
    QStringList m_keys;
    QElapsedTimer m_keysSent;
    QTimer m_timer;
    QPointer<QMessageBox> m_last; // a new box may take the address of the last one
};

// The real scoring window on the private X server, over its own data folder, placed as the
// program places it: at the screen's full size, maximised, with the keyboard focus.
class X11Window
{
public:
    // settings: the text of FeuilleMatch.ini before the window starts (none when empty).
    explicit X11Window(
        const std::vector<core::InningsRow>& rows = {}, const QByteArray& settings = {})
    {
        qputenv("SCORVANE_DATA_DIR", dir.path().toUtf8());
        if (!rows.empty())
            scoring::SheetBin::save(rows, dir.filePath(QStringLiteral("FeuilleMatch.bin")));
        if (!settings.isEmpty()) {
            QFile f(dir.filePath(QStringLiteral("FeuilleMatch.ini")));
            if (f.open(QIODevice::WriteOnly))
                f.write(settings);
        }
        frm = std::make_unique<scoring::TMainFrm>();
        frm->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        frm->showMaximized();
        frm->activateWindow();
        active = QTest::qWaitForWindowActive(frm.get(), 10000);
        // Keys go to the focused window; keep the pointer over it as well.
        const QPoint c = frm->mapToGlobal(frm->rect().center())
            * QGuiApplication::primaryScreen()->devicePixelRatio();
        xdotool({ QStringLiteral("mousemove"), QString::number(c.x()), QString::number(c.y()) });
    }

    QString rows() const
    {
        QStringList out;
        for (const core::InningsRow& r : frm->Feuille.rows())
            out << (r.Pts1 ? QString::number(*r.Pts1) : QString()) + QLatin1Char('|')
                    + (r.Pts2 ? QString::number(*r.Pts2) : QString());
        return out.join(QLatin1Char(';'));
    }

    QTemporaryDir dir;
    std::unique_ptr<scoring::TMainFrm> frm;
    bool active = false;
};

// "1|2;3|" as innings rows.
inline std::vector<core::InningsRow> parseRows(const QString& text)
{
    std::vector<core::InningsRow> rows;
    if (text.isEmpty())
        return rows;
    for (const QString& r : text.split(QLatin1Char(';'))) {
        const QStringList cells = r.split(QLatin1Char('|'));
        core::InningsRow row;
        if (!cells.value(0).isEmpty())
            row.Pts1 = cells.value(0).toInt();
        if (!cells.value(1).isEmpty())
            row.Pts2 = cells.value(1).toInt();
        rows.push_back(row);
    }
    return rows;
}

// Fails the test when the private X server or xdotool is missing.
#define REQUIRE_X11()                                                                              \
    do {                                                                                           \
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"),                          \
            ("no X server: " + testing::x11::error()).c_str());                                    \
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),             \
            "xdotool is missing (scripts/setup.sh installs it)");                                  \
    } while (false)

} // namespace testing
