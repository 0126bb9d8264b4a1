#include "MatchSession.h"

#include "Archive.h"
#include "DataFiles.h"
#include "SheetBin.h"
#include "core/Clock.h"
#include "core/Error.h"
#include "core/Log.h"
#include "core/Stats.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <utility>

namespace scoring {

MatchSession::MatchSession(const QString& dataFolder, QObject* parent)
    : QObject(parent)
    , m_sheetPath(QDir(dataFolder).filePath(QStringLiteral("FeuilleMatch.bin")))
{
    open();
}

MatchSession::~MatchSession()
{
    m_table.setAfterChange({});
    m_controller.setAfterChange({});
}

QString MatchSession::settingsPath() const
{
    return ChangeFileExt(m_sheetPath, QStringLiteral(".ini"));
}

QString MatchSession::archivePath() const
{
    return ChangeFileExt(m_sheetPath, QStringLiteral(".txt"));
}

template <typename F> void MatchSession::act(F&& body)
{
    QString error;
    try {
        body();
    } catch (const core::Error& e) {
        error = e.message();
    }
    Q_EMIT changed();
    if (!error.isEmpty())
        Q_EMIT failed(error);
}

void MatchSession::open()
{
    try {
        m_settings = Settings::load(settingsPath());
    } catch (const core::Error& e) {
        m_openErrors << e.message();
    }
    m_controller.setChrono1(m_settings.Chrono1);
    m_controller.setChrono2(m_settings.Chrono2);
    restoreExtensions();
    // The shot clock as the settings leave it at start: on in either clock mode, paused.
    m_ownRun.setCountdown(m_settings.Decompte, m_settings.Alerte);
    m_ownRun.setEnabledChrono(m_settings.InChrono == 1 || m_settings.InChrono == 2);

    m_table.clear();
    if (QFileInfo::exists(m_sheetPath)) {
        try {
            SheetState state = SheetBin::loadState(m_sheetPath);
            bool emptied = false;
            if (state.archiving) {
                // Killed during a new match: the archive's size says whether it was written.
                const QFileInfo archive(archivePath());
                const qint64 size = archive.exists() ? archive.size() : -1;
                if (size != state.archiveSizeBefore) {
                    qCWarning(core::lcFiles).noquote()
                        << "the sheet was being archived when the program stopped; archive"
                        << archive.filePath() << "holds it: a new sheet is started";
                    state.rows.clear();
                    emptied = true;
                }
            }
            m_table.load(std::move(state.rows));
            // Names and times written since the settings file last was (a crash) come back.
            if (state.hasPlayers && !state.settingsCurrent) {
                m_settings.joueur1 = state.name1;
                m_settings.joueur2 = state.name2;
                m_controller.setChrono1(state.chrono1);
                m_controller.setChrono2(state.chrono2);
            }
            if (emptied) {
                m_controller.setChrono1(0);
                m_controller.setChrono2(0);
            } else {
                // Extensions already used stay used, whatever the count per match now is.
                m_extensionsLeft[0] = qMax(0, m_settings.Extensions - state.extensionsUsed1);
                m_extensionsLeft[1] = qMax(0, m_settings.Extensions - state.extensionsUsed2);
            }
        } catch (const core::FileError& unreadable) {
            // Never write a fresh sheet over one we could not read: put it aside first.
            try {
                const QString aside = SheetBin::keepAside(m_sheetPath);
                qCWarning(core::lcFiles).noquote()
                    << "unreadable sheet file put aside as" << aside << "-" << unreadable.message();
                m_openWarnings << unreadable.message()
                        + QCoreApplication::translate(
                            "scoring::TMainFrm", "\r\nIl a été mis de côté sous le nom :\r\n")
                        + aside
                        + QCoreApplication::translate(
                            "scoring::TMainFrm", "\r\nUne nouvelle feuille est commencée.");
            } catch (const core::FileError& e) {
                m_openErrors << unreadable.message() + QStringLiteral("\r\n") + e.message();
            }
        }
    }

    m_table.setAfterChange([this] { tableChanged(); });
    m_controller.setAfterChange([this] { saveSheet(); });
    if (m_table.rowCount() == 0) {
        try {
            m_table.appendEmptyRow();
        } catch (const core::Error& e) {
            m_openErrors << e.message();
        }
    }
    m_table.last();
    m_controller.deriveTurn();
}

void MatchSession::tableChanged()
{
    // A change of the controller saves once, when it is whole.
    if (m_controller.batching())
        return;
    // An edit of the table stays in it even when it cannot be saved: the views show it, and the
    // caller reports the failure.
    try {
        saveSheet();
    } catch (const core::Error&) {
        Q_EMIT changed();
        throw;
    }
    Q_EMIT changed();
}

void MatchSession::useRunCounter(RunCounter* run) { m_run = run ? run : &m_ownRun; }

QString MatchSession::name(int player) const
{
    return player == 2 ? m_settings.joueur2 : m_settings.joueur1;
}

qint64 MatchSession::time(int player) const
{
    return player == 2 ? m_controller.Chrono2() : m_controller.Chrono1();
}

int MatchSession::extensionsLeft(int player) const { return m_extensionsLeft[player == 2 ? 1 : 0]; }

bool MatchSession::countdownShown() const
{
    return m_settings.Decompte > 0 && m_run->EnabledChrono();
}

void MatchSession::addPoint()
{
    m_run->AddValue1();
    Q_EMIT changed();
}

void MatchSession::removePoint()
{
    m_run->DecValue1();
    Q_EMIT changed();
}

void MatchSession::addDigit(int digit)
{
    if (digit < 0 || digit > 9)
        return;
    m_run->AddCharValue(QChar(u'0' + digit));
    Q_EMIT changed();
}

void MatchSession::validate() { validateRun(); }

MatchController::Validation MatchSession::validateRun()
{
    // After the end of the match nothing more is recorded until a new match, or an undo that
    // reopens it; the run typed stays on the counter.
    if (!m_controller.canValidate())
        return MatchController::Validation::Refused;
    MatchController::Validation done = MatchController::Validation::Refused;
    act([&] {
        const TEnrSerie run = m_run->Reset();
        try {
            done = m_controller.validate(run);
        } catch (const core::Error&) {
            // The run goes back to the counter: validating again records it once.
            m_run->Reopen(run);
            throw;
        }
    });
    return done;
}

void MatchSession::undo()
{
    act([this] { m_controller.undo(); });
}

void MatchSession::backspace()
{
    if (m_run->Points() <= 0) {
        undo();
        return;
    }
    m_run->DecCharValue();
    Q_EMIT changed();
}

void MatchSession::toggleClock()
{
    m_run->setPausedChrono(!m_run->PausedChrono());
    Q_EMIT changed();
}

bool MatchSession::newMatch()
{
    bool started = false;
    QString longArchive;
    act([&] {
        // The sheet file says "being archived" before the archive is written: whatever the
        // moment of a kill, the next start knows whether the archive holds this match.
        const QFileInfo info(archivePath());
        saveSheet(false, info.exists() ? info.size() : -1);
        Archive::Result r;
        try {
            r = Archive::appendSheet(archivePath(), m_settings.joueur1, m_settings.joueur2,
                SheetDateTimeText(core::clock().localNow()), m_table, SheetRules(m_settings.Match));
        } catch (const core::Error&) {
            try {
                saveSheet();
            } catch (const core::Error&) {
                // The mark alone is harmless: the archive's size says nothing was written.
            }
            throw;
        }
        longArchive = r.warning;
        // The archive holds the match: the new sheet stands even when saving it fails, as the
        // next start would empty the sheet anyway.
        started = true;
        m_run->Reset();
        restoreExtensions();
        m_controller.newMatch();
    });
    if (!longArchive.isEmpty())
        Q_EMIT warning(longArchive);
    return started;
}

bool MatchSession::swapNames()
{
    if (!m_controller.canSwapPlayers())
        return false;
    std::swap(m_settings.joueur1, m_settings.joueur2);
    std::swap(m_extensionsLeft[0], m_extensionsLeft[1]);
    // A handicap belongs to the player: his distance moves with his name, in the settings file.
    const bool handicap = m_settings.Match.Distance1 != m_settings.Match.Distance2;
    if (handicap)
        std::swap(m_settings.Match.Distance1, m_settings.Match.Distance2);
    QStringList errors;
    try {
        saveSheet();
    } catch (const core::Error& e) {
        errors << e.message();
    }
    if (handicap) {
        try {
            saveSettings();
        } catch (const core::Error& e) {
            errors << e.message();
        }
    }
    Q_EMIT changed();
    for (const QString& e : std::as_const(errors))
        Q_EMIT failed(e);
    return true;
}

void MatchSession::rename(int player, const QString& name)
{
    (player == 2 ? m_settings.joueur2 : m_settings.joueur1) = name;
    // The sheet file carries the names, so that a crash does not bring back the old ones.
    act([this] { saveSheet(); });
}

void MatchSession::setTime(int player, qint64 ms)
{
    if (player == 2)
        m_controller.setChrono2(ms);
    else
        m_controller.setChrono1(ms);
    act([this] { saveSheet(); });
}

bool MatchSession::takeExtension()
{
    int& left = m_extensionsLeft[playerAtTable() == 1 ? 0 : 1];
    if (!countdownShown() || left <= 0 || !m_run->AddExtension())
        return false;
    --left;
    // A competition's clock does not hand a used extension back after a crash.
    act([this] { saveSheet(); });
    return true;
}

void MatchSession::restoreExtensions()
{
    m_extensionsLeft[0] = m_settings.Extensions;
    m_extensionsLeft[1] = m_settings.Extensions;
}

void MatchSession::saveSettings()
{
    m_settings.Chrono1 = m_controller.Chrono1();
    m_settings.Chrono2 = m_controller.Chrono2();
    m_settings.save(settingsPath());
}

void MatchSession::saveSheet(bool settingsCurrent, std::optional<qint64> archiveSizeBefore)
{
    SheetState state;
    state.rows = m_table.rows();
    state.hasPlayers = true;
    state.name1 = m_settings.joueur1;
    state.name2 = m_settings.joueur2;
    state.chrono1 = m_controller.Chrono1();
    state.chrono2 = m_controller.Chrono2();
    state.settingsCurrent = settingsCurrent;
    state.archiving = archiveSizeBefore.has_value();
    state.archiveSizeBefore = archiveSizeBefore.value_or(-1);
    state.extensionsUsed1 = qMax(0, m_settings.Extensions - m_extensionsLeft[0]);
    state.extensionsUsed2 = qMax(0, m_settings.Extensions - m_extensionsLeft[1]);
    SheetBin::save(state, m_sheetPath);
}

void MatchSession::close()
{
    saveSettings();
    // The settings file now has the names and times: a hand edit of it before the next start
    // wins over the copy in the sheet file. Without this mark the copy, identical, wins; a sheet
    // file that cannot be written has already been reported at the change that failed.
    try {
        saveSheet(true);
    } catch (const core::Error&) {
    }
}

ScoreSnapshot MatchSession::snapshot() const
{
    ScoreSnapshot s;
    const core::InningsTable::Aggregates a = m_table.aggregates();
    qint32 last1 = -1, last2 = -1;
    m_table.FindLastRuns(last1, last2);

    const std::optional<qint64> totals[2] = { a.Total1, a.Total2 };
    const std::optional<qint64> innings[2] = { a.Reprises1, a.Reprises2 };
    const std::optional<qint64> best[2] = { a.Serie1, a.Serie2 };
    const qint32 last[2] = { last1, last2 };
    for (int i = 0; i < 2; ++i) {
        ScoreSnapshot::Player& p = s.players[std::size_t(i)];
        p.name = name(i + 1);
        p.total = totals[i];
        p.innings = innings[i].value_or(0);
        if (p.innings >= 1)
            p.average = core::FormatAverage(p.total.value_or(0), p.innings, QLatin1Char('.'));
        p.bestRun = best[i];
        if (last[i] >= 0)
            p.lastRun = last[i];
        p.timeMs = time(i + 1);
    }
    s.atTable = playerAtTable();
    s.innings = s.players[0].innings;
    s.currentRun = m_run->Points();
    if (m_run->EnabledChrono()) {
        s.clockMode = m_settings.InChrono == 2 ? ScoreSnapshot::ClockMode::ShotAndPlayers
                                               : ScoreSnapshot::ClockMode::Shot;
        s.clockRunning = !m_run->PausedChrono();
        s.clockSeconds = m_run->elapsedMs() / 1000;
    }
    if (countdownShown()) {
        ScoreSnapshot::Countdown c;
        c.seconds = m_run->remainingSeconds();
        c.warning = m_run->inWarning();
        c.extensionsLeft = { m_extensionsLeft[0], m_extensionsLeft[1] };
        c.extensionsPerMatch = m_settings.Extensions;
        s.countdown = c;
    }
    const MatchSettings& rules = m_settings.Match;
    if (rules.active()) {
        const MatchState st = state();
        ScoreSnapshot::Match m;
        m.discipline = rules.Discipline;
        const int distances[2] = { rules.Distance1, rules.Distance2 };
        for (std::size_t i = 0; i < 2; ++i)
            if (distances[i] > 0)
                m.distance[i] = distances[i];
        m.toMake = { st.toMake1, st.toMake2 };
        if (rules.MaxReprises > 0)
            m.maxInnings = rules.MaxReprises;
        if (st.inningsLeft)
            m.inningsLeft = *st.inningsLeft;
        m.equalising = rules.Egalisation;
        m.over = st.over();
        m.winner = st.result == MatchState::Gagne1 ? 1 : st.result == MatchState::Gagne2 ? 2 : 0;
        s.match = m;
    }
    return s;
}

QByteArray MatchSession::scoreJson() const { return snapshot().toJson(); }

} // namespace scoring
