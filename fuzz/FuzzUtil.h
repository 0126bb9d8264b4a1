#pragma once

// Shared by the fuzz targets: a scratch folder for the readers that take a path, and the one way
// a target reports a finding (a message and abort(), which libFuzzer records as a crash).

#include <QByteArray>
#include <QFile>
#include <QLoggingCategory>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// What the readers log about bad input would flood the run: only findings are printed.
inline const bool quietLogs = [] {
    QLoggingCategory::setFilterRules(QStringLiteral("scorvane.*=false"));
    return true;
}();

inline const QTemporaryDir& scratch()
{
    static const QTemporaryDir dir;
    return dir;
}

inline QString scratchPath(const char* name)
{
    return scratch().filePath(QString::fromLatin1(name));
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
}

[[noreturn]] inline void finding(const char* what)
{
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

inline void require(bool ok, const char* what)
{
    if (!ok)
        finding(what);
}

} // namespace fuzz
