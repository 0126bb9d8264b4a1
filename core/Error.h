#pragma once

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace core {

// Every error of the system: what() is the French message shown to the user, in UTF-8.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

class FileError : public Error
{
public:
    using Error::Error;

    // "Impossible de créer le fichier "PATH". REASON": the one text for a file that could not be
    // written, whoever writes it.
    static FileError cannotCreate(const QString& path, const QString& reason)
    {
        return FileError(
            QCoreApplication::translate("core", "Impossible de créer le fichier \"%1\". %2")
                .arg(path, reason));
    }
    // "Impossible d'ouvrir le fichier "PATH". REASON": a file that could not be read.
    static FileError cannotOpen(const QString& path, const QString& reason)
    {
        return FileError(
            QCoreApplication::translate("core", "Impossible d'ouvrir le fichier \"%1\". %2")
                .arg(path, reason));
    }
    // "Impossible d'écrire dans PATH": a settings file that could not be replaced.
    static FileError cannotWrite(const QString& path)
    {
        return FileError(
            QCoreApplication::translate("core", "Impossible d'écrire dans %1").arg(path));
    }
    // The same with the system's reason after it: "Impossible d'écrire dans PATH. REASON".
    static FileError cannotWrite(const QString& path, const QString& reason)
    {
        return FileError(QCoreApplication::translate("core", "Impossible d'écrire dans %1. %2")
                             .arg(path, reason));
    }
};

class TransferError : public Error
{
public:
    using Error::Error;
};

class ConvertError : public Error // a text that is not the number it should be
{
public:
    using Error::Error;

    // "'TEXT' n'est pas une valeur entière correcte": the one text for a number that does not
    // convert, with the text as typed.
    static ConvertError notAnInteger(const QString& text)
    {
        return ConvertError(
            QCoreApplication::translate("core", "'%1' n'est pas une valeur entière correcte")
                .arg(text));
    }
};

} // namespace core
