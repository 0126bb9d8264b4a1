#include "TestMain.h"

#include <QTest>
#include <QStringList>
#include <map>
#include <string>

#ifdef SCORVANE_CORE_TESTS
#include <QCoreApplication>
using App = QCoreApplication;
#else
#include <QApplication>
using App = QApplication;
#endif

namespace {

std::map<std::string, testing::TestFactory>& registry()
{
    static std::map<std::string, testing::TestFactory> tests;
    return tests;
}

} // namespace

bool testing::registerTest(const char* name, TestFactory factory)
{
    registry().emplace(name, std::move(factory));
    return true;
}

int main(int argc, char** argv)
{
    App app(argc, argv);
    QStringList args = app.arguments();
    const QString program = args.takeFirst();

    // "tst_area ClassName [options]" runs one class; otherwise every class runs with the options.
    std::string only;
    if (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-'))
        && registry().count(args.first().toStdString())) {
        only = args.takeFirst().toStdString();
    }

    int failed = 0;
    for (const auto& [name, factory] : registry()) {
        if (!only.empty() && name != only)
            continue;
        std::unique_ptr<QObject> test = factory();
        failed += QTest::qExec(test.get(), QStringList{program} + args) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}
