/*
 * Derives every scoreboard size from the area's width and height, rounding each step half-to-even.
 */
#include "ScoreboardScale.h"

#include <QtGlobal>

#include <cmath>

namespace scoring {

int RoundHalfEven(double v)
{
    const double f = std::floor(v);
    const double diff = v - f;
    if (diff > 0.5)
        return int(f) + 1;
    if (diff < 0.5)
        return int(f);
    // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return std::fmod(f, 2.0) == 0.0 ? int(f) : int(f) + 1;
}

ScoreboardScale ScoreboardScale::compute(int w, int h)
{
    ScoreboardScale s;
    s.A = RoundHalfEven(w * 0.4);
    s.B = RoundHalfEven(h * 0.5);
    s.C = RoundHalfEven(s.B * 0.5);
    s.D = RoundHalfEven(s.C * 0.5);
    s.E = RoundHalfEven(s.C * 0.8);
    s.F = RoundHalfEven(s.D * 0.8);
    s.topMargin = s.B / 4.0;
    s.serieFont = s.E * 0.8;
    s.Wc = w - 2 * s.A;
    s.R = RoundHalfEven(s.Wc * 1.3);
    s.X = (s.A + s.Wc - s.R) / 3.0;
    s.Y = s.C / 2.0;
    // With C of 100 a quarter is 25, so the floor of 48 applies.
    s.Button = qMax(MinButton, RoundHalfEven(s.C / 4.0));
    return s;
}

} // namespace scoring
