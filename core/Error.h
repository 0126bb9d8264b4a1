#pragma once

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
