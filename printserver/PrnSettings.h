#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <limits>
#include <span>
#include <variant>

namespace printserver {

// The print server's settings, kept in FeuilleMatchPrn.ini in the data folder. Each field is
// one row of PrnSettingRows(), which gives its key, type and default: load, save and the
// windows' fields all read that table.
struct PrnSettings
{
    static constexpr qint32 DefaultPort = 50000;

    PrnSettings(); // the defaults of the table

    QString titre1; // [TITRES] titre1
    // [TITRES] titre2: the sub-title as the multi-line edit holds it, lines separated by '\n'.
    QString titre2;
    qint32 port; // [WIFI] port
    // [REPORT] Complete: the report with the result, page numbers and signature lines.
    bool complete;
    // [GENERAL] Geometrie: the main window's geometry as Qt saves it; empty when never saved.
    QByteArray geometry;
    // [GENERAL] LargeurArbre: the tree's width in pixels, once the user has moved it; 0 before.
    qint32 treeWidth;
    // [RECEPTION] Continue: the receive window's continuous reception.
    bool continuous;

    // A missing or unreadable file, or a missing key, gives the defaults.
    static PrnSettings load(const QString& path);
    // Writes the keys of the table in its order, each as its row says: left untouched, the file
    // keeps its three keys only. Throws core::FileError "Impossible d'écrire dans %s".
    void save(const QString& path) const;

    // Shows the fields that a window's widget shows (found by its row's object name under
    // `window`), and reads them back from there.
    void showIn(QObject* window) const;
    void readFrom(const QObject* window);
};

// One key of the settings file.
struct PrnSettingRow
{
    enum class Type {
        Text,
        Lines, // text of several lines, stored on one line with "__" for each break
        Integer, // 32 bits; a value outside [min, max] reads as the default
        Flag, // 0 or 1
        Bytes, // base 64
    };
    enum class Written {
        Always,
        OnceUsed, // once it is not the default, and from then on, even back at the default
        WhenSet, // only when it is not the default; a key already in the file is left as it is
    };
    using Field = std::variant<QString PrnSettings::*, qint32 PrnSettings::*, bool PrnSettings::*,
        QByteArray PrnSettings::*>;

    const char* section;
    const char* name;
    Type type;
    Field field;
    Written written;
    const char* defaultText = nullptr; // Text and Lines, translated in "printserver::PrnSettings"
    qint64 defaultNumber = 0; // Integer and Flag
    qint64 min = std::numeric_limits<qint32>::min();
    qint64 max = std::numeric_limits<qint32>::max();
    const char* widget = nullptr; // the object name of the widget that shows it, if any
};

// Every key, in the order a new file lists them.
std::span<const PrnSettingRow> PrnSettingRows();

// Where the print server keeps its settings.
QString PrnSettingsPath();

// The title and sub-title a report prints: the defaults above (in French or in the language
// shown) are placeholders for the club's own, and print as nothing.
QString PrintedTitle(const QString& titre1);
QString PrintedSubTitle(const QString& titre2);

// The sub-title is stored on one line, each line break written as "__".
QString DecodeSubTitle(const QString& stored);
QString EncodeSubTitle(const QString& text);

// A whole number in 32 bits: decimal with an optional sign, or hexadecimal after "0x" or "$".
// Throws core::ConvertError "'%s' n'est pas une valeur entière correcte".
qint32 StrToInt(const QString& text);

} // namespace printserver
