#include "MainPrn.h"

namespace printserver {

TMainFrm::TMainFrm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(QStringLiteral("impression feuilles de match"));
}

TMainFrm::~TMainFrm() = default;

void TMainFrm::OpenFile(const QString& fileName)
{
    Q_UNUSED(fileName);
}

} // namespace printserver
