#include "Settings.h"

#include "core/IniFile.h"
#include "core/Log.h"

#include <QStringList>
#include <limits>

namespace scoring {

namespace {

const QString Remote = QStringLiteral("REMOTE");
const QString Joueurs = QStringLiteral("JOUEURS");
const QString Temps = QStringLiteral("TEMPS");
const QString Wifi = QStringLiteral("WIFI");
const QString Diffusion = QStringLiteral("DIFFUSION");
const QString MatchSection = QStringLiteral("MATCH");
const QString General = QStringLiteral("GENERAL");

// Integer keys are 32-bit signed values: anything the file holds beyond that is as bad as text.
qint32 readInt32(const core::IniFile& ini, const QString& section, const QString& key, qint32 def)
{
    const qint64 v = ini.readInteger(section, key, def);
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max())
        return qint32(v);
    qCWarning(core::lcFiles).noquote()
        << "settings file" << ini.path() << QLatin1Char('[') + section + QLatin1Char(']') << key
        << "is beyond 32 bits, default used";
    return def;
}

// Key codes keep the low 16 bits of what was read.
quint16 readKey(const core::IniFile& ini, const QString& key, quint16 def)
{
    return quint16(readInt32(ini, Remote, key, def) & 0xFFFF);
}

// Texts are read up to 2047 characters, cut between two whole characters (never inside a
// surrogate pair). Blanks left at the end by the cut are dropped now, as the file would drop them
// at the next start: the name shown is the name that comes back.
QString readText(
    const core::IniFile& ini, const QString& section, const QString& key, const QString& def)
{
    constexpr qsizetype limit = 2047;
    QString text = ini.readString(section, key, def);
    if (text.size() <= limit)
        return text;
    qsizetype cut = limit;
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    text.truncate(cut);
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

} // namespace

Settings Settings::load(const QString& path)
{
    const core::IniFile ini(path);
    Settings s;
    s.KeyPlus = readKey(ini, QStringLiteral("KeyPlus"), s.KeyPlus);
    s.KeyMoins = readKey(ini, QStringLiteral("KeyMoins"), s.KeyMoins);
    s.KeyOK = readKey(ini, QStringLiteral("KeyOK"), s.KeyOK);
    s.KeyChrono = readKey(ini, QStringLiteral("KeyChrono"), s.KeyChrono);
    s.KeyExtension = readKey(ini, QStringLiteral("KeyExtension"), s.KeyExtension);
    s.joueur1 = readText(ini, Joueurs, QStringLiteral("joueur1"), s.joueur1);
    s.joueur2 = readText(ini, Joueurs, QStringLiteral("joueur2"), s.joueur2);
    s.Chrono1 = readInt32(ini, Temps, QStringLiteral("Chrono1"), 0);
    s.Chrono2 = readInt32(ini, Temps, QStringLiteral("Chrono2"), 0);
    s.host = readText(ini, Wifi, QStringLiteral("host"), s.host);
    s.port = readText(ini, Wifi, QStringLiteral("port"), s.port);
    s.InChrono = readInt32(ini, Temps, QStringLiteral("InChrono"), 0);
    // A negative figure is as bad as text: the default.
    const auto notNegative = [&ini](const QString& key, int def) {
        const qint32 v = readInt32(ini, Temps, key, def);
        return v < 0 ? def : v;
    };
    s.Decompte = notNegative(QStringLiteral("Decompte"), s.Decompte);
    s.Alerte = notNegative(QStringLiteral("Alerte"), s.Alerte);
    s.Extensions = notNegative(QStringLiteral("Extensions"), s.Extensions);
    s.Ecran = qMax(0, readInt32(ini, Diffusion, QStringLiteral("Ecran"), 0));
    const qint32 port = readInt32(ini, Diffusion, QStringLiteral("Port"), 0);
    s.DiffusionPort = port > 0 && port <= 65535 ? quint16(port) : 0;
    s.DiffusionAdresse = readText(ini, Diffusion, QStringLiteral("Adresse"), s.DiffusionAdresse);
    s.Match.Discipline = readText(ini, MatchSection, QStringLiteral("Discipline"), QString());
    // A negative distance or limit means none, as 0 does.
    s.Match.Distance1 = qMax(0, readInt32(ini, MatchSection, QStringLiteral("Distance1"), 0));
    s.Match.Distance2 = qMax(0, readInt32(ini, MatchSection, QStringLiteral("Distance2"), 0));
    s.Match.MaxReprises = qMax(0, readInt32(ini, MatchSection, QStringLiteral("MaxReprises"), 0));
    s.Match.Egalisation = readInt32(ini, MatchSection, QStringLiteral("Egalisation"), 1) != 0;
    s.EcranAllume = readInt32(ini, General, QStringLiteral("EcranAllume"), 0) != 0;
    return s;
}

void Settings::save(const QString& path) const
{
    core::IniFile ini(path);
    ini.writeInteger(Remote, QStringLiteral("KeyPlus"), KeyPlus);
    ini.writeInteger(Remote, QStringLiteral("KeyMoins"), KeyMoins);
    ini.writeInteger(Remote, QStringLiteral("KeyOK"), KeyOK);
    ini.writeInteger(Remote, QStringLiteral("KeyChrono"), KeyChrono);
    // The keys of the shot clock's countdown are written only once used, like the sections below.
    const Settings defaults;
    if (KeyExtension != defaults.KeyExtension
        || ini.contains(Remote, QStringLiteral("KeyExtension")))
        ini.writeInteger(Remote, QStringLiteral("KeyExtension"), KeyExtension);
    ini.writeString(Joueurs, QStringLiteral("joueur1"), joueur1);
    ini.writeString(Joueurs, QStringLiteral("joueur2"), joueur2);
    // Times are stored as signed 32-bit values: about 24.8 days at most survive a restart.
    ini.writeInteger(Temps, QStringLiteral("Chrono1"), qint32(Chrono1));
    ini.writeInteger(Temps, QStringLiteral("Chrono2"), qint32(Chrono2));
    ini.writeString(Wifi, QStringLiteral("host"), host);
    ini.writeString(Wifi, QStringLiteral("port"), port);
    ini.writeInteger(
        Temps, QStringLiteral("InChrono"), InChrono == 1 || InChrono == 2 ? InChrono : 0);
    const QStringList countdownKeys { QStringLiteral("Decompte"), QStringLiteral("Alerte"),
        QStringLiteral("Extensions") };
    bool countdownUsed = Decompte != defaults.Decompte || Alerte != defaults.Alerte
        || Extensions != defaults.Extensions;
    for (const QString& key : countdownKeys)
        countdownUsed = countdownUsed || ini.contains(Temps, key);
    if (countdownUsed) {
        ini.writeInteger(Temps, countdownKeys[0], Decompte);
        ini.writeInteger(Temps, countdownKeys[1], Alerte);
        ini.writeInteger(Temps, countdownKeys[2], Extensions);
    }
    // The section is only written once it was used: untouched, the file stays as it always was.
    const bool diffusionUsed = Ecran != 0 || DiffusionPort != 0
        || DiffusionAdresse != DefaultDiffusionAdresse
        || ini.contains(Diffusion, QStringLiteral("Ecran"))
        || ini.contains(Diffusion, QStringLiteral("Port"))
        || ini.contains(Diffusion, QStringLiteral("Adresse"));
    if (diffusionUsed) {
        ini.writeInteger(Diffusion, QStringLiteral("Ecran"), Ecran);
        ini.writeInteger(Diffusion, QStringLiteral("Port"), DiffusionPort);
        ini.writeString(Diffusion, QStringLiteral("Adresse"), DiffusionAdresse);
    }
    // Likewise for the match rules: written once set, or once the file has the section.
    const QStringList matchKeys { QStringLiteral("Discipline"), QStringLiteral("Distance1"),
        QStringLiteral("Distance2"), QStringLiteral("MaxReprises"), QStringLiteral("Egalisation") };
    bool matchUsed = Match != MatchSettings {};
    for (const QString& key : matchKeys)
        matchUsed = matchUsed || ini.contains(MatchSection, key);
    if (matchUsed) {
        ini.writeString(MatchSection, matchKeys[0], Match.Discipline);
        ini.writeInteger(MatchSection, matchKeys[1], Match.Distance1);
        ini.writeInteger(MatchSection, matchKeys[2], Match.Distance2);
        ini.writeInteger(MatchSection, matchKeys[3], Match.MaxReprises);
        ini.writeInteger(MatchSection, matchKeys[4], Match.Egalisation ? 1 : 0);
    }
    if (EcranAllume || ini.contains(General, QStringLiteral("EcranAllume")))
        ini.writeInteger(General, QStringLiteral("EcranAllume"), EcranAllume ? 1 : 0);
    ini.save();
}

} // namespace scoring
