/*
 * Keeps one record per held key with the window its first press went to; press classifies each
 * later press against it, and release or keepOnlyDown drop records.
 */
#include "HeldKeys.h"

#include <algorithm>

namespace scoring {

HeldKeys::Press HeldKeys::press(const Key& k, QObject* window)
{
    const auto it
        = std::find_if(m_held.begin(), m_held.end(), [&](const Held& h) { return h.key == k; });
    if (it == m_held.end()) {
        m_held.push_back({ k, window });
        return Press::First;
    }
    // A window destroyed since the first press leaves a null guarded pointer, so that held key
    // counts as Foreign in any window.
    return it->window && it->window == window ? Press::Repeat : Press::Foreign;
}

void HeldKeys::release(const Key& k)
{
    std::erase_if(m_held, [&](const Held& h) { return h.key == k; });
}

void HeldKeys::keepOnlyDown(const std::bitset<256>& down)
{
    std::erase_if(m_held, [&](const Held& h) {
        // Scan codes of 0 or past 255 cannot be looked up in the bitset, so those keys stay.
        return h.key.scanCode != 0 && h.key.scanCode < down.size() && !down.test(h.key.scanCode);
    });
}

bool HeldKeys::isHeld(const Key& k) const
{
    return std::any_of(m_held.begin(), m_held.end(), [&](const Held& h) { return h.key == k; });
}

} // namespace scoring
