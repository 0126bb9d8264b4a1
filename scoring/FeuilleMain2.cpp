#include "FeuilleMain2.h"

namespace scoring {

TMainFrm::TMainFrm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("Scorvane"));
}

TMainFrm::~TMainFrm() = default;

} // namespace scoring
