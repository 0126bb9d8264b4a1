#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#ifndef SCORVANE_CORE_TESTS
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#endif

namespace testing {

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
