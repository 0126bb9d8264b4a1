#include "Feuille2_serie.h"

#include <QLabel>

namespace scoring {

TSerie::TSerie(QLabel* labelSerie, QLabel* labelchrono)
    : lblSerie(labelSerie)
    , lblChrono(labelchrono)
{
    // The base drew its first state before these labels were known.
    setEnabledChrono(false);
}

TSerie::~TSerie() = default;

void TSerie::showPoints(const QString& text) { lblSerie->setText(text); }

void TSerie::showClock(const QString& text) { lblChrono->setText(text); }

} // namespace scoring
