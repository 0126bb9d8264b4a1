#pragma once

#include <QtGlobal>

namespace core {
class IniFile;
}

namespace scoring {

// [TELECOMMANDE] in FeuilleMatch.ini: the phone remote, off unless set. Port 0 chooses a free
// port at start. The keys are written only once they are used: a file that never had them
// stays as it was.
struct RemoteSettings
{
    bool Actif = false;
    quint16 Port = 0;

    static RemoteSettings load(const core::IniFile& ini);
    // Into `ini` (not saved): each key that the file has already, or whose value is not its
    // default.
    void store(core::IniFile& ini) const;
};

} // namespace scoring
