#include "PrnSettings.h"

#include "core/Convert.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Log.h"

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
const QString LargeurArbre = QStringLiteral("LargeurArbre");
const QString Reception = QStringLiteral("RECEPTION");
const QString Continue = QStringLiteral("Continue");
const QString LineBreak = QStringLiteral("__");

} // namespace

PrnSettings PrnSettings::load(const QString& path)
{
    PrnSettings s;
    const core::IniFile ini(path); // an unreadable file reads as a missing one: the defaults
    s.titre1 = ini.readString(Titres, QStringLiteral("titre1"), s.titre1);
    s.titre2 = DecodeSubTitle(
        ini.readString(Titres, QStringLiteral("titre2"), EncodeSubTitle(s.titre2)));
    const qint64 port = ini.readInteger(Wifi, QStringLiteral("port"), DefaultPort);
    // The port is a 32-bit value: anything wider does not convert, like any other bad value.
    s.port = port < std::numeric_limits<qint32>::min() || port > std::numeric_limits<qint32>::max()
        ? DefaultPort
        : qint32(port);
    if (s.port != port)
        qCWarning(core::lcFiles).noquote()
            << "settings file" << path << "[WIFI] port is beyond 32 bits, default used";
    s.complete = ini.readInteger(Report, Complete, 0) != 0;
    s.geometry = QByteArray::fromBase64(ini.readString(General, Geometrie, QString()).toLatin1());
    s.continuous = ini.readInteger(Reception, Continue, 0) != 0;
    const qint64 width = ini.readInteger(General, LargeurArbre, 0);
    s.treeWidth = width > 0 && width < 100000 ? int(width) : 0;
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
    if (treeWidth > 0)
        ini.writeInteger(General, LargeurArbre, treeWidth);
    if (continuous || ini.contains(Reception, Continue))
        ini.writeInteger(Reception, Continue, continuous ? 1 : 0);
    ini.save();
}

QString PrnSettingsPath()
{
    return QDir(core::DataFolder()).filePath(QStringLiteral("FeuilleMatchPrn.ini"));
}

QString PrintedTitle(const QString& titre1)
{
    const QString shown = titre1.trimmed();
    return shown == QLatin1String("Titre") || shown == PrnSettings().titre1.trimmed() ? QString()
                                                                                      : titre1;
}

QString PrintedSubTitle(const QString& titre2)
{
    const QString shown = titre2.trimmed();
    return shown == QLatin1String("Ligne 1\nLigne 2") || shown == PrnSettings().titre2.trimmed()
        ? QString()
        : titre2;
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
    const std::optional<qint32> v = core::ParseIntLikeIniFileTrailingBlanks(text);
    if (!v)
        throw core::ConvertError::notAnInteger(text);
    return *v;
}

} // namespace printserver
