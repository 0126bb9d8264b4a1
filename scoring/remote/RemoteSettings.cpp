#include "RemoteSettings.h"

#include "core/IniFile.h"

namespace scoring {

namespace {

const QString section = QStringLiteral("TELECOMMANDE");
const QString actifKey = QStringLiteral("Actif");
const QString portKey = QStringLiteral("Port");

} // namespace

RemoteSettings RemoteSettings::load(const core::IniFile& ini)
{
    RemoteSettings s;
    s.Actif = ini.readInteger(section, actifKey, 0) == 1;
    const qint64 port = ini.readInteger(section, portKey, 0);
    // A port out of range is no port: the remote then takes a free one.
    s.Port = port >= 0 && port <= 65535 ? quint16(port) : 0;
    return s;
}

void RemoteSettings::store(core::IniFile& ini) const
{
    const RemoteSettings defaults;
    if (Actif != defaults.Actif || ini.contains(section, actifKey))
        ini.writeInteger(section, actifKey, Actif ? 1 : 0);
    if (Port != defaults.Port || ini.contains(section, portKey))
        ini.writeInteger(section, portKey, Port);
}

} // namespace scoring
