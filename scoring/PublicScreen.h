#pragma once

#include "model/ScoreSnapshot.h"

#include <QWidget>

namespace scoring {

class BoardLabel;
class ColorBox;

// The scoreboard for the room: the same boxes, colours and proportions as the scorer's, without a
// control, a cursor or the keyboard. It shows whatever snapshot it is given.
class SpectatorWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpectatorWindow)

public:
    explicit SpectatorWindow(QWidget* parent = nullptr);

    void showSnapshot(const ScoreSnapshot& s);
    const ScoreSnapshot& snapshot() const { return m_snapshot; }

    // The screen index to fill for the setting `ecran` (1-based, 0 or out of range: the first
    // screen that is not the scorer's); -1 when there is no other screen: a normal window then.
    static int ChooseScreen(int screenCount, int ecran, int scorerScreen);
    // Opens on the chosen screen, full screen there, without taking the focus. With no screen
    // but the scorer's it is an ordinary window kept below the scorer's, which stays active: the
    // board must not be covered. Returns false in that case.
    bool open(int ecran, QWidget* scorer);

Q_SIGNALS:
    void closed(); // closed from its own frame, where it is a normal window

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void layoutBoard();

    ScoreSnapshot m_snapshot;
    ColorBox* m_background;
    ColorBox* m_box[2];
    BoardLabel* m_name[2];
    BoardLabel* m_total[2];
    BoardLabel* m_time[2];
    BoardLabel* m_average[2];
    BoardLabel* m_best[2];
    BoardLabel* m_extensions[2]; // a competition countdown's extensions left
    BoardLabel* m_clock;
    BoardLabel* m_innings;
    ColorBox* m_runBox;
    BoardLabel* m_run;
};

} // namespace scoring
