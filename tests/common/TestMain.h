#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace testing {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Called by SCORVANE_TEST at static-initialisation time.
bool registerTest(const char* name, TestFactory factory);

} // namespace testing

// Registers a QTest class with its area's executable. Run some classes alone with
//   tst_area ClassName... [QTest options...]
// and list the classes with "tst_area --list-classes".
#define SCORVANE_TEST(Class)                                                                       \
    static const bool Class##_registered                                                           \
        = testing::registerTest(#Class, [] { return std::unique_ptr<QObject>(new Class); });
