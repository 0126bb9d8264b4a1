#pragma once

#include <bitset>
#include <optional>

namespace scoring {

// Asks the X server to stop sending a release before each repeat of a held key (XKB detectable
// auto-repeat): a held key then arrives as one press followed by repeated presses and one real
// release, which the key guard turns into a single action. Does nothing and returns false on
// another platform or when the server refuses; the guard then relies on the toolkit marking
// repeats.
bool EnableDetectableAutoRepeat();

// The keys the X server says are down now, by X key code (what Qt gives as the native scan code);
// none on another platform.
std::optional<std::bitset<256>> X11KeysDown();

} // namespace scoring
