/*
 * Reads the [LIGUE] section of an ini file into a LeagueSettings, dropping or clamping values that
 * do not fit, and makes the file owner-only when it holds a key. ShownKey gives the form of the
 * key that may be shown.
 */
#include "LeagueSettings.h"

#include "core/IniFile.h"
#include "core/Log.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace printserver {

namespace {
const QString Section = QStringLiteral("LIGUE");
}

LeagueSettings LeagueSettings::load(const QString& iniPath)
{
    const core::IniFile ini(iniPath);
    LeagueSettings s;
    const QString address = ini.readString(Section, QStringLiteral("Serveur"), QString()).trimmed();
    if (!address.isEmpty())
        s.server = QUrl(address, QUrl::StrictMode);
    // A bad address leaves an invalid URL, and a scheme other than http or https clears it; either
    // way enabled() is false.
    if (!s.server.isEmpty() && s.server.scheme() != QLatin1String("http")
        && s.server.scheme() != QLatin1String("https")) {
        qCWarning(core::lcNet, "[LIGUE] Serveur is not an http(s) address: the league is off");
        s.server = QUrl();
    }
    s.key = ini.readString(Section, QStringLiteral("Cle"), QString()).trimmed();
    // For example, 0 becomes 1 and 7200 becomes 3600.
    s.maxWaitSeconds = int(
        std::clamp<qint64>(ini.readInteger(Section, QStringLiteral("AttenteMax"), 300), 1, 3600));
    for (const QString& item : ini.readString(Section, QStringLiteral("Tables"), QString())
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        bool ok = false;
        const int number = item.left(eq).trimmed().toInt(&ok);
        const QUrl feed(item.mid(eq + 1).trimmed(), QUrl::StrictMode);
        if (eq > 0 && ok && number > 0 && feed.scheme() == QLatin1String("http")
            && !feed.host().isEmpty())
            s.tables.append({ number, feed });
        else
            qCWarning(core::lcNet, "[LIGUE] Tables: '%s' is not NUMBER=http://HOST:PORT",
                qUtf8Printable(item.trimmed()));
    }
    if (!s.key.isEmpty()) {
        // The key lets anyone push for the club: the file that holds it is the owner's alone.
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QFile file(iniPath);
        // Permissions change only when a bit other than owner or user read/write is set.
        if ((file.permissions() & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser))
            && !file.setPermissions(ownerOnly))
            qCWarning(core::lcFiles, "Could not make %s readable by its owner only",
                qUtf8Printable(QFileInfo(iniPath).fileName()));
    }
    return s;
}

QString ShownKey(const QString& key)
{
    // A dot at index 1 to 16 keeps what precedes it, so "0123456789ab.x" shows "0123456789ab.…".
    // Otherwise the first four characters are kept, so "abcdefgh" shows "abcd.…".
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    return (dot > 0 && dot <= 16 ? key.left(dot) : key.left(4)) + QStringLiteral(".…");
}

} // namespace printserver
