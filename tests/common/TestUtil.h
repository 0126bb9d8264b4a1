#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <initializer_list>

#ifndef SCORVANE_CORE_TESTS
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#endif

namespace testing {

// Texts written as UTF-8 literals, in a list: strings({ "Léo", "3", "" }).
inline QStringList strings(std::initializer_list<const char*> utf8)
{
    QStringList out;
    for (const char* s : utf8)
        out << QString::fromUtf8(s);
    return out;
}

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a fixture made in the test; fails the test when the bytes do not all reach the file.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Writes a shell script the test runs, executable by its owner.
inline void writeScript(const QString& path, const QByteArray& script)
{
    writeBytes(path, script);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// A stand-in for a program that records how many arguments it got and each of them, one a line,
// into args.txt beside itself (written whole: args.txt appears complete or not at all).
inline void writeArgumentRecorder(const QString& path)
{
    writeScript(path,
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.part\"\n"
        "mv \"$(dirname \"$0\")/args.part\" \"$(dirname \"$0\")/args.txt\"\n");
}

// The text of a PDF laid out as on the page (pages separated by form feeds); empty when
// pdftotext is missing or fails.
inline QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
        { QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
            QStringLiteral("-") });
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString dataPath(const QString& name)
{
    return QStringLiteral(SCORVANE_TEST_DATA "/") + name;
}

#ifndef SCORVANE_CORE_TESTS
// Runs `answer` on the next modal dialog once it is shown: tests never hang on a box.
inline void whenModal(std::function<void(QWidget*)> answer, int tries = 200)
{
    QTimer::singleShot(0, [answer = std::move(answer), tries]() mutable {
        if (QWidget* w = QApplication::activeModalWidget())
            answer(w);
        else if (tries > 0)
            whenModal(std::move(answer), tries - 1);
    });
}
#endif

} // namespace testing
