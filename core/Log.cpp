/*
 * Defines the three logging categories, each showing only warnings and above by default.
 */
#include "Log.h"

namespace core {
Q_LOGGING_CATEGORY(lcFiles, "scorvane.files", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNet, "scorvane.net", QtWarningMsg)
Q_LOGGING_CATEGORY(lcKeys, "scorvane.keys", QtWarningMsg)
} // namespace core
