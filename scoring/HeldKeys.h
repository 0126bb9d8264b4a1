#pragma once

#include <QObject>
#include <QPointer>
#include <bitset>
#include <optional>
#include <vector>

namespace scoring {

// The keys held down now and the window each one's press went to. A press belongs to the window
// that got it: its repeats act nowhere else. So Enter held to answer a box does not reach the
// scoreboard once the box has closed on the press, and the Enter held to validate the last run
// does not close the "Fin du match" box that the run opened.
//
// A key is its native scan code where the platform gives one (the X key code), else its Qt key:
// the character of a key may change while it is held (Shift let go first), its code does not.
class HeldKeys
{
public:
    struct Key
    {
        quint32 scanCode = 0;
        int key = 0;
        bool operator==(const Key& o) const
        {
            return scanCode != 0 && o.scanCode != 0 ? scanCode == o.scanCode : key == o.key;
        }
    };

    enum class Press {
        First, // the key was up: a press of its own
        Repeat, // the key is held and was pressed in this same window
        Foreign, // the key is held and its press went to another window, perhaps gone since
    };

    Press press(const Key& k, QObject* window);
    void release(const Key& k);
    // Forgets the keys the system says are up (a release can be lost, for instance while a
    // modal box blocks the window that would have got it). Keys without a scan code are kept.
    void keepOnlyDown(const std::bitset<256>& down);
    void clear() { m_held.clear(); }
    bool isHeld(const Key& k) const;

private:
    struct Held
    {
        Key key;
        QPointer<QObject> window;
    };
    std::vector<Held> m_held;
};

} // namespace scoring
