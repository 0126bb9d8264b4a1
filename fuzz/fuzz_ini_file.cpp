// An INI file of arbitrary bytes, then a value and a number written into it and saved: both must
// read back as written, and once saved twice the file must stay the same byte for byte.

#include "FuzzUtil.h"
#include "core/IniFile.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

struct Place
{
    const char* section;
    const char* key;
};

// Keys both programs use, one in a section the file may lack, in other letter cases too.
const Place places[] = { { "JOUEURS", "joueur1" }, { "joueurs", "JOUEUR2" }, { "TITRES", "titre2" },
    { "WIFI", "host" }, { "Fuzz", "key" } };

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    const Place& place = places[in.ConsumeIntegralInRange<size_t>(0, std::size(places) - 1)];
    const qint64 number = in.ConsumeIntegral<qint64>();
    const std::string valueBytes = in.ConsumeRandomLengthString(64);
    const std::string fileBytes = in.ConsumeRemainingBytesAsString();

    const QString path = fuzz::scratchPath("settings.ini");
    fuzz::writeFile(path, QByteArray::fromStdString(fileBytes));

    const QString section = QString::fromLatin1(place.section),
                  key = QString::fromLatin1(place.key);
    const QString value = QString::fromUtf8(valueBytes.data(), qsizetype(valueBytes.size()));
    const QString numberKey = QStringLiteral("Chrono1"), numberSection = QStringLiteral("TEMPS");
    {
        core::IniFile ini(path);
        ini.writeString(section, key, value);
        ini.writeInteger(numberSection, numberKey, number);
        ini.save();
    }

    core::IniFile reread(path);
    // A line break in a value is stored as a blank, and blanks around a value are not kept.
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    fuzz::require(reread.readString(section, key, QStringLiteral("<absent>")) == expected.trimmed(),
        "a written value does not read back");
    fuzz::require(reread.readInteger(numberSection, numberKey, number ^ 1) == number,
        "a written number does not read back");

    // A written value may carry blanks at its ends, which reading drops: from the second save on,
    // the file is settled and saving what was read writes the same bytes.
    reread.save();
    const QByteArray second = readFile(path);
    core::IniFile settled(path);
    fuzz::require(
        settled.readString(section, key, QStringLiteral("<absent>")) == expected.trimmed(),
        "a value changes at the second save");
    settled.save();
    const QByteArray third = readFile(path);
    if (third != second) {
        std::fprintf(stderr, "second save: %s\nthird save:  %s\n",
            second.toPercentEncoding().constData(), third.toPercentEncoding().constData());
        fuzz::finding("saving what was read changes the file");
    }
    return 0;
}
