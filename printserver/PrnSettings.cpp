/*
 * Drives every settings operation from one table of rows: each row gives an ini section and key, a
 * value type, a pointer to the PrnSettings member it fills, a write rule and, for some rows, the
 * object name of the widget that shows it. The constructor, load, save, showIn and readFrom all
 * walk that table in order and switch on the row type. They reach the member through fieldOf,
 * which takes the matching pointer out of the row's variant. Beside the table sit the helpers that
 * treat a placeholder title as none and convert the sub-title between its multi-line form and its
 * one-line form in the file.
 */
#include "PrnSettings.h"

#include "core/Convert.h"
#include "core/DataFolder.h"
#include "core/Error.h"
#include "core/IniFile.h"
#include "core/Log.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <limits>
#include <optional>

namespace printserver {

namespace {

// DecodeSubTitle and EncodeSubTitle must agree on this marker.
const QString LineBreak = QStringLiteral("__");

using Row = PrnSettingRow;
using Type = Row::Type;
using Written = Row::Written;

// Row order is the order a new file lists its keys. A row's type must match the alternative its
// member pointer puts in the variant, or std::get in fieldOf throws std::bad_variant_access.
// LargeurArbre loads only 1 to 99999, so its default 0 can stand for never chosen.
const Row rows[] = {
    { "TITRES", "titre1", Type::Text, &PrnSettings::titre1, Written::Always,
        QT_TRANSLATE_NOOP("printserver::PrnSettings", "Titre"), 0, 0, 0, "TitreEdit1" },
    { "TITRES", "titre2", Type::Lines, &PrnSettings::titre2, Written::Always,
        QT_TRANSLATE_NOOP("printserver::PrnSettings", "Ligne 1\nLigne 2\n\n"), 0, 0, 0,
        "MemoTitre" },
    { "WIFI", "port", Type::Integer, &PrnSettings::port, Written::Always, nullptr,
        PrnSettings::DefaultPort },
    { "REPORT", "Complete", Type::Flag, &PrnSettings::complete, Written::OnceUsed, nullptr, 0, 0, 1,
        "cbComplete" },
    { "GENERAL", "Geometrie", Type::Bytes, &PrnSettings::geometry, Written::WhenSet },
    // A width beyond any screen is no width the user chose.
    { "GENERAL", "LargeurArbre", Type::Integer, &PrnSettings::treeWidth, Written::WhenSet, nullptr,
        0, 1, 99999 },
    { "RECEPTION", "Continue", Type::Flag, &PrnSettings::continuous, Written::OnceUsed, nullptr, 0,
        0, 1, "cbContinuous" },
};

QString latin1(const char* text) { return QString::fromLatin1(text); }

// T must be the member type held by the row's variant.
template <typename T> T& fieldOf(PrnSettings& s, const Row& row)
{
    return s.*std::get<T PrnSettings::*>(row.field);
}

template <typename T> const T& fieldOf(const PrnSettings& s, const Row& row)
{
    return s.*std::get<T PrnSettings::*>(row.field);
}

QString defaultText(const Row& row)
{
    return QCoreApplication::translate("printserver::PrnSettings", row.defaultText);
}

void setDefault(PrnSettings& s, const Row& row)
{
    switch (row.type) {
    case Type::Text:
    case Type::Lines:
        fieldOf<QString>(s, row) = defaultText(row);
        break;
    case Type::Integer:
        fieldOf<qint32>(s, row) = qint32(row.defaultNumber);
        break;
    case Type::Flag:
        fieldOf<bool>(s, row) = row.defaultNumber != 0;
        break;
    // The table gives Bytes no default: they start empty.
    case Type::Bytes:
        fieldOf<QByteArray>(s, row).clear();
        break;
    }
}

// Builds a fresh PrnSettings, so the defaults come from the same table and current translation as
// the constructor's.
bool isDefault(const PrnSettings& s, const Row& row)
{
    PrnSettings defaults;
    switch (row.type) {
    case Type::Text:
    case Type::Lines:
        return fieldOf<QString>(s, row) == fieldOf<QString>(defaults, row);
    case Type::Integer:
        return fieldOf<qint32>(s, row) == fieldOf<qint32>(defaults, row);
    case Type::Flag:
        return fieldOf<bool>(s, row) == fieldOf<bool>(defaults, row);
    case Type::Bytes:
        return fieldOf<QByteArray>(s, row) == fieldOf<QByteArray>(defaults, row);
    }
    return false;
}

} // namespace

std::span<const PrnSettingRow> PrnSettingRows() { return rows; }

PrnSettings::PrnSettings()
{
    for (const Row& row : rows)
        setDefault(*this, row);
}

// Starts from the defaults, and each key missing from the file falls back to its row's default.
PrnSettings PrnSettings::load(const QString& path)
{
    PrnSettings s;
    const core::IniFile ini(path); // an unreadable file reads as a missing one: the defaults
    for (const Row& row : rows) {
        const QString section = latin1(row.section), name = latin1(row.name);
        switch (row.type) {
        case Type::Text:
            fieldOf<QString>(s, row) = ini.readString(section, name, defaultText(row));
            break;
        case Type::Lines:
            // The fallback is the encoded default, so a missing key decodes back to the multi-line
            // default.
            fieldOf<QString>(s, row)
                = DecodeSubTitle(ini.readString(section, name, EncodeSubTitle(defaultText(row))));
            break;
        case Type::Integer: {
            const qint64 v = ini.readInteger(section, name, row.defaultNumber);
            // The value is 32 bits: anything wider does not convert, like any other bad value.
            if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
                qCWarning(core::lcFiles).noquote()
                    << "settings file" << path << QStringLiteral("[%1] %2").arg(section, name)
                    << "is beyond 32 bits, default used";
            // Any value outside the row's [min, max] gives the default. For LargeurArbre, 640 is
            // kept while 0 or 120000 reads as 0. A value wider than 32 bits also fails this test,
            // so the warning above only logs.
            fieldOf<qint32>(s, row) = qint32(v >= row.min && v <= row.max ? v : row.defaultNumber);
            break;
        }
        case Type::Flag:
            // Any nonzero number reads as true; min and max play no part here.
            fieldOf<bool>(s, row) = ini.readInteger(section, name, row.defaultNumber) != 0;
            break;
        case Type::Bytes:
            // A missing key reads as empty text, which decodes to an empty array, the Bytes
            // default.
            fieldOf<QByteArray>(s, row)
                = QByteArray::fromBase64(ini.readString(section, name, QString()).toLatin1());
            break;
        }
    }
    return s;
}

void PrnSettings::save(const QString& path) const
{
    // The existing file is read first, so contains() below can tell which keys it already holds.
    core::IniFile ini(path);
    for (const Row& row : rows) {
        const QString section = latin1(row.section), name = latin1(row.name);
        // Complete defaults to 1. Once unchecked it is written as 0; checked again later, it is
        // still written as 1 because the key is now in the file. Geometrie stays out of the file
        // until a geometry is set.
        const bool write = row.written == Written::Always
            || (row.written == Written::OnceUsed
                && (!isDefault(*this, row) || ini.contains(section, name)))
            || (row.written == Written::WhenSet && !isDefault(*this, row));
        if (!write)
            continue;
        switch (row.type) {
        case Type::Text:
            ini.writeString(section, name, fieldOf<QString>(*this, row));
            break;
        case Type::Lines:
            ini.writeString(section, name, EncodeSubTitle(fieldOf<QString>(*this, row)));
            break;
        case Type::Integer:
            ini.writeInteger(section, name, fieldOf<qint32>(*this, row));
            break;
        case Type::Flag:
            ini.writeInteger(section, name, fieldOf<bool>(*this, row) ? 1 : 0);
            break;
        case Type::Bytes:
            ini.writeString(
                section, name, QString::fromLatin1(fieldOf<QByteArray>(*this, row).toBase64()));
            break;
        }
    }
    ini.save();
}

// Only rows with a widget name take part. A missing widget, or one of another class, is skipped.
// The widget's class picks the member type: line and plain-text edits for strings, buttons for
// flags.
void PrnSettings::showIn(QObject* window) const
{
    for (const Row& row : rows) {
        if (!row.widget)
            continue;
        QObject* const widget = window->findChild<QObject*>(latin1(row.widget));
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(fieldOf<QString>(*this, row));
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            memo->setPlainText(fieldOf<QString>(*this, row));
        else if (auto* box = qobject_cast<QAbstractButton*>(widget))
            box->setChecked(fieldOf<bool>(*this, row));
    }
}

// Mirrors showIn with the same rows and widget classes, copying each widget's current value back
// into its member.
void PrnSettings::readFrom(const QObject* window)
{
    for (const Row& row : rows) {
        if (!row.widget)
            continue;
        const QObject* const widget = window->findChild<const QObject*>(latin1(row.widget));
        if (auto* edit = qobject_cast<const QLineEdit*>(widget))
            fieldOf<QString>(*this, row) = edit->text();
        else if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
            fieldOf<QString>(*this, row) = memo->toPlainText();
        else if (auto* box = qobject_cast<const QAbstractButton*>(widget))
            fieldOf<bool>(*this, row) = box->isChecked();
    }
}

QString PrnSettingsPath()
{
    return QDir(core::DataFolder()).filePath(QStringLiteral("FeuilleMatchPrn.ini"));
}

QString PrintedTitle(const QString& titre1)
{
    const QString shown = titre1.trimmed();
    // Gives an empty title when the trimmed text is the French placeholder or the default in the
    // current language. Any other title comes back untrimmed.
    return shown == QLatin1String("Titre") || shown == PrnSettings().titre1.trimmed() ? QString()
                                                                                      : titre1;
}

QString PrintedSubTitle(const QString& titre2)
{
    const QString shown = titre2.trimmed();
    // Trimming drops the default's trailing blank lines, so "Ligne 1\nLigne 2\n\n" matches "Ligne
    // 1\nLigne 2".
    return shown == QLatin1String("Ligne 1\nLigne 2") || shown == PrnSettings().titre2.trimmed()
        ? QString()
        : titre2;
}

QString DecodeSubTitle(const QString& stored)
{
    // Left to right without overlaps: "___" is a line break followed by "_".
    return QString(stored).replace(LineBreak, QStringLiteral("\n"));
}

QString EncodeSubTitle(const QString& text)
{
    QString t = text;
    // "\r\n" goes first, so a Windows break becomes one marker rather than two: "A\r\nB" gives
    // "A__B".
    t.replace(QStringLiteral("\r\n"), LineBreak);
    // The edit separates its lines with '\n'; a stray CR would become a blank in the file.
    t.replace(QLatin1Char('\n'), LineBreak);
    t.replace(QLatin1Char('\r'), LineBreak);
    return t;
}

qint32 StrToInt(const QString& text)
{
    // Uses the same parser as the settings file's integers, so trailing blanks are accepted here
    // too.
    const std::optional<qint32> v = core::ParseIntLikeIniFileTrailingBlanks(text);
    if (!v)
        throw core::ConvertError::notAnInteger(text);
    return *v;
}

} // namespace printserver
