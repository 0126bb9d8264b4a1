#pragma once

namespace scoring {

// Asks the X server to stop sending a release before each repeat of a held key (XKB detectable
// auto-repeat): a held key then arrives as one press followed by repeated presses and one real
// release, which the key guard turns into a single action. Does nothing and returns false on
// another platform or when the server refuses; the guard then relies on the toolkit marking
// repeats.
bool EnableDetectableAutoRepeat();

} // namespace scoring
