#include "Settings.h"

#include "core/IniFile.h"
#include "core/Log.h"

#include <QSet>
#include <QStringList>
#include <limits>
#include <span>
#include <type_traits>
#include <variant>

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

// How a key is read and written.
enum class Kind {
    Key, // a remote's key code: the low 16 bits of what was read
    Text, // up to 2047 characters
    Time, // milliseconds, kept in 32 bits in the file
    Int, // any 32-bit value
    NotNegative, // a negative figure is as bad as text: the default
    AtLeastZero, // a negative figure means none, as 0 does
    Port, // 1 to 65535, anything else 0
    ClockMode, // 1 or 2 written as such, anything else as 0
    Flag, // 0 or 1; any other figure reads as 1
};

using Field = std::variant<quint16*, QString*, qint64*, int*, bool*>;

// One key of FeuilleMatch.ini. A key of a group is written only once the group is used: one of
// its values differs from its default, or the file already holds one of its keys; untouched,
// the file stays as it always was. Rows are in the file's order.
struct Row
{
    const QString& section;
    const char* name;
    Kind kind;
    Field (*field)(Settings&);
    const char* group = nullptr; // none: always written
};

// The default is that of a fresh Settings value. Adding a setting: one member, one row here.
std::span<const Row> rows()
{
    static const Row table[] = {
        { Remote, "KeyPlus", Kind::Key, [](Settings& s) -> Field { return &s.KeyPlus; } },
        { Remote, "KeyMoins", Kind::Key, [](Settings& s) -> Field { return &s.KeyMoins; } },
        { Remote, "KeyOK", Kind::Key, [](Settings& s) -> Field { return &s.KeyOK; } },
        { Remote, "KeyChrono", Kind::Key, [](Settings& s) -> Field { return &s.KeyChrono; } },
        { Remote, "KeyExtension", Kind::Key, [](Settings& s) -> Field { return &s.KeyExtension; },
            "extension" },
        { Joueurs, "joueur1", Kind::Text, [](Settings& s) -> Field { return &s.joueur1; } },
        { Joueurs, "joueur2", Kind::Text, [](Settings& s) -> Field { return &s.joueur2; } },
        { Temps, "Chrono1", Kind::Time, [](Settings& s) -> Field { return &s.Chrono1; } },
        { Temps, "Chrono2", Kind::Time, [](Settings& s) -> Field { return &s.Chrono2; } },
        { Wifi, "host", Kind::Text, [](Settings& s) -> Field { return &s.host; } },
        { Wifi, "port", Kind::Text, [](Settings& s) -> Field { return &s.port; } },
        { Temps, "InChrono", Kind::ClockMode, [](Settings& s) -> Field { return &s.InChrono; } },
        { Temps, "Decompte", Kind::NotNegative, [](Settings& s) -> Field { return &s.Decompte; },
            "countdown" },
        { Temps, "Alerte", Kind::NotNegative, [](Settings& s) -> Field { return &s.Alerte; },
            "countdown" },
        { Temps, "Extensions", Kind::NotNegative,
            [](Settings& s) -> Field { return &s.Extensions; }, "countdown" },
        { Diffusion, "Ecran", Kind::AtLeastZero, [](Settings& s) -> Field { return &s.Ecran; },
            "diffusion" },
        { Diffusion, "Port", Kind::Port, [](Settings& s) -> Field { return &s.DiffusionPort; },
            "diffusion" },
        { Diffusion, "Adresse", Kind::Text,
            [](Settings& s) -> Field { return &s.DiffusionAdresse; }, "diffusion" },
        { MatchSection, "Discipline", Kind::Text,
            [](Settings& s) -> Field { return &s.Match.Discipline; }, "match" },
        { MatchSection, "Distance1", Kind::AtLeastZero,
            [](Settings& s) -> Field { return &s.Match.Distance1; }, "match" },
        { MatchSection, "Distance2", Kind::AtLeastZero,
            [](Settings& s) -> Field { return &s.Match.Distance2; }, "match" },
        { MatchSection, "MaxReprises", Kind::AtLeastZero,
            [](Settings& s) -> Field { return &s.Match.MaxReprises; }, "match" },
        { MatchSection, "Egalisation", Kind::Flag,
            [](Settings& s) -> Field { return &s.Match.Egalisation; }, "match" },
        { General, "EcranAllume", Kind::Flag, [](Settings& s) -> Field { return &s.EcranAllume; },
            "awake" },
    };
    return table;
}

void read(const core::IniFile& ini, const Row& row, Settings& s)
{
    const QString key = QLatin1String(row.name);
    std::visit(
        [&](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                *v = readText(ini, row.section, key, *v);
            } else if constexpr (std::is_same_v<T, bool>) {
                *v = readInt32(ini, row.section, key, *v ? 1 : 0) != 0;
            } else {
                const qint32 def = qint32(*v);
                const qint32 read = readInt32(ini, row.section, key, def);
                switch (row.kind) {
                case Kind::Key:
                    *v = T(read & 0xFFFF);
                    break;
                case Kind::NotNegative:
                    *v = T(read < 0 ? def : read);
                    break;
                case Kind::AtLeastZero:
                    *v = T(qMax(0, read));
                    break;
                case Kind::Port:
                    *v = T(read > 0 && read <= 65535 ? read : 0);
                    break;
                default:
                    *v = T(read);
                    break;
                }
            }
        },
        row.field(s));
}

void write(core::IniFile& ini, const Row& row, Settings& s)
{
    const QString key = QLatin1String(row.name);
    std::visit(
        [&](auto* v) {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>)
                ini.writeString(row.section, key, *v);
            else if constexpr (std::is_same_v<T, bool>)
                ini.writeInteger(row.section, key, *v ? 1 : 0);
            else if (row.kind == Kind::ClockMode)
                ini.writeInteger(row.section, key, *v == 1 || *v == 2 ? qint32(*v) : 0);
            else // times are stored as signed 32-bit values: about 24.8 days survive a restart
                ini.writeInteger(row.section, key, qint32(*v));
        },
        row.field(s));
}

bool sameValue(const Row& row, Settings& a, Settings& b)
{
    return std::visit(
        [&](auto* va) { return *va == *std::get<decltype(va)>(row.field(b)); }, row.field(a));
}

} // namespace

Settings Settings::load(const QString& path)
{
    const core::IniFile ini(path);
    Settings s;
    for (const Row& row : rows())
        read(ini, row, s);
    return s;
}

void Settings::save(const QString& path) const
{
    core::IniFile ini(path);
    Settings self = *this;
    Settings defaults;
    // The groups used: a value off its default, or a key of the group in the file.
    QSet<QByteArray> used;
    for (const Row& row : rows()) {
        if (row.group
            && (!sameValue(row, self, defaults)
                || ini.contains(row.section, QLatin1String(row.name))))
            used.insert(row.group);
    }
    for (const Row& row : rows()) {
        if (!row.group || used.contains(row.group))
            write(ini, row, self);
    }
    ini.save();
}

} // namespace scoring
