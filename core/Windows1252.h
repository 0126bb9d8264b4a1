#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace core {

// Windows-1252 done by hand, so that 8-bit text files read and write the same on every platform
// whether or not Qt was built with ICU. The five bytes that the code page leaves undefined map
// to the C1 controls of the same value, both ways, so no byte is ever lost on a round trip.
QString decodeWindows1252(QByteArrayView bytes);

// Characters the code page lacks become "?"; a surrogate pair is one character, so one "?".
QByteArray encodeWindows1252(QStringView text);

} // namespace core
