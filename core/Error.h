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
            QCoreApplication::translate("core::Error", "Impossible de créer le fichier \"%1\". %2")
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
};

} // namespace core
