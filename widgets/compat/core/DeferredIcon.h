#pragma once

// Where the scoring program's sources still look for the icon; it lives in the widget library,
// as the core has no Gui. Goes once they include widgets/DeferredIcon.h.
#include "widgets/DeferredIcon.h"

namespace core {
using widgets::DeferredIcon;
using widgets::DeferredIconEngine;
} // namespace core
