#pragma once

namespace scoring {

// Round to the nearest integer, an exact half going to the even neighbour.
int RoundHalfEven(double v);

// The scoreboard's proportions for a scoreboard area of w by h.
struct ScoreboardScale
{
    int A = 0; // width of each side column
    int B = 0; // height of the players' boxes
    int C = 0; // height of the innings label and of the current-run box
    int D = 0; // height of the small labels
    int E = 0; // font size of the totals and of the innings
    int F = 0; // font size of the small labels
    double topMargin = 0; // top inner margin of the middle column, B / 4
    double serieFont = 0; // font size of the current run, E * 0.8
    int Wc = 0; // width of the middle column
    int R = 0; // width of the current-run box
    double X = 0; // spacing of the three run buttons
    double Y = 0; // top of the run buttons within the current-run box
    int Button = 0; // side of the square run buttons: a quarter of C, never under MinButton

    // The usual touch-target size: a finger still hits the buttons on a small tablet.
    static constexpr int MinButton = 48;

    static ScoreboardScale compute(int w, int h);
};

} // namespace scoring
