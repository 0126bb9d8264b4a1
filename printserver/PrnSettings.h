#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace printserver {

// The print server's settings, kept in FeuilleMatchPrn.ini in the data folder.
struct PrnSettings
{
    static constexpr qint32 DefaultPort = 50000;

    QString titre1 = QCoreApplication::translate("printserver::PrnSettings", "Titre");
    // The sub-title as the multi-line edit holds it: lines separated by '\n'.
    QString titre2
        = QCoreApplication::translate("printserver::PrnSettings", "Ligne 1\nLigne 2\n\n");
    qint32 port = DefaultPort;
    // [REPORT] Complete: the report with the result, page numbers and signature lines.
    bool complete = false;
    // [GENERAL] Geometrie: the main window's geometry as Qt saves it; empty when never saved.
    QByteArray geometry;
    // [GENERAL] LargeurArbre: the tree's width in pixels, once the user has moved it; 0 before.
    int treeWidth = 0;
    // [RECEPTION] Continue: the receive window's continuous reception.
    bool continuous = false;

    // A missing or unreadable file, or a missing key, gives the defaults above.
    static PrnSettings load(const QString& path);
    // Writes the three keys, then Complete and Continue when set or already in the file and the
    // geometry when there is one: left untouched, the file keeps its three keys only.
    // Throws core::FileError "Impossible d'écrire dans %s".
    void save(const QString& path) const;
};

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
