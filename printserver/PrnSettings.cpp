#include "PrnSettings.h"

#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <limits>
#include <optional>

namespace printserver {

namespace {

const QString Titres = QStringLiteral("TITRES");
const QString Wifi = QStringLiteral("WIFI");
const QString Report = QStringLiteral("REPORT");
const QString Complete = QStringLiteral("Complete");
const QString General = QStringLiteral("GENERAL");
const QString Geometrie = QStringLiteral("Geometrie");
const QString Reception = QStringLiteral("RECEPTION");
const QString Continue = QStringLiteral("Continue");
const QString LineBreak = QStringLiteral("__");

} // namespace

PrnSettings PrnSettings::load(const QString& path)
{
    PrnSettings s;
    std::optional<core::IniFile> read;
    try {
        read.emplace(path);
    } catch (const core::Error&) {
        return s; // an unreadable file counts as a missing one: the defaults
    }
    const core::IniFile& ini = *read;
    s.titre1 = ini.readString(Titres, QStringLiteral("titre1"), s.titre1);
    s.titre2 = DecodeSubTitle(
        ini.readString(Titres, QStringLiteral("titre2"), EncodeSubTitle(s.titre2)));
    const qint64 port = ini.readInteger(Wifi, QStringLiteral("port"), DefaultPort);
    // The port is a 32-bit value: anything wider does not convert, like any other bad value.
    s.port = port < std::numeric_limits<qint32>::min() || port > std::numeric_limits<qint32>::max()
        ? DefaultPort
        : qint32(port);
    s.complete = ini.readInteger(Report, Complete, 0) != 0;
    s.geometry = QByteArray::fromBase64(ini.readString(General, Geometrie, QString()).toLatin1());
    s.continuous = ini.readInteger(Reception, Continue, 0) != 0;
    return s;
}

void PrnSettings::save(const QString& path) const
{
    core::IniFile ini(path);
    ini.writeString(Titres, QStringLiteral("titre1"), titre1);
    ini.writeString(Titres, QStringLiteral("titre2"), EncodeSubTitle(titre2));
    ini.writeInteger(Wifi, QStringLiteral("port"), port);
    if (complete || ini.contains(Report, Complete))
        ini.writeInteger(Report, Complete, complete ? 1 : 0);
    if (!geometry.isEmpty())
        ini.writeString(General, Geometrie, QString::fromLatin1(geometry.toBase64()));
    if (continuous || ini.contains(Reception, Continue))
        ini.writeInteger(Reception, Continue, continuous ? 1 : 0);
    ini.save();
}

QString PrnSettingsPath()
{
    return QDir(core::DataFolder()).filePath(QStringLiteral("FeuilleMatchPrn.ini"));
}

QString DecodeSubTitle(const QString& stored)
{
    // Left to right without overlaps: "___" is a line break followed by "_".
    return QString(stored).replace(LineBreak, QStringLiteral("\n"));
}

QString EncodeSubTitle(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), LineBreak);
    // The edit separates its lines with '\n'; a stray CR would become a blank in the file.
    t.replace(QLatin1Char('\n'), LineBreak);
    t.replace(QLatin1Char('\r'), LineBreak);
    return t;
}

qint32 StrToInt(const QString& text)
{
    QStringView digits(text);
    bool negative = false;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.front() == QLatin1Char('-');
        digits = digits.mid(1);
    }
    int base = 10;
    if (digits.size() > 2 && digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        digits = digits.mid(2);
    } else if (digits.size() > 1 && digits.startsWith(QLatin1Char('$'))) {
        base = 16;
        digits = digits.mid(1);
    }
    bool ok = !digits.isEmpty() && digits.front().isLetterOrNumber(); // no second sign, no blank
    const qint64 magnitude = ok ? digits.toLongLong(&ok, base) : 0;
    const qint64 value = negative ? -magnitude : magnitude;
    if (!ok || value < std::numeric_limits<qint32>::min()
        || value > std::numeric_limits<qint32>::max())
        throw core::ConvertError(QCoreApplication::translate(
            "printserver::TMainFrm", "'%1' n'est pas une valeur entière correcte")
                                     .arg(text));
    return qint32(value);
}

} // namespace printserver
