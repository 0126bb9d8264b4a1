// Settings and local files of the main window. Placeholders until the settings file, the sheet
// file and the archive are plugged in.
#include "FeuilleMain2.h"

namespace scoring {

void TMainFrm::LoadSettings()
{
    setKeyPlus(37);
    setKeyMoins(39);
    setKeyOK(38);
    setKeyChrono(40);
    setChrono1(0);
    setChrono2(0);
}

void TMainFrm::SaveSettings()
{
}

void TMainFrm::LoadSheet()
{
}

void TMainFrm::SaveSheet()
{
}

void TMainFrm::ArchiveSheet()
{
}

} // namespace scoring
