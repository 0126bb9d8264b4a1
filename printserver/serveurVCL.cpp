#include "serveurVCL.h"

// Placeholder until the receive window lands; replace this file whole.
namespace printserver {

TserveurFrm::TserveurFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("serveurFrm"));
}

TserveurFrm::~TserveurFrm() = default;

QStringList TserveurFrm::memoLines() const
{
    return {};
}

QString TserveurFrm::portText() const
{
    return {};
}

} // namespace printserver
