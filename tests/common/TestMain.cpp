/*
 * Runs the QTest classes registered with SCORVANE_TEST: all of them, or only those named at the
 * start of the command line, one after another. Each "-o" option is taken out of the arguments and
 * turned into one report file per class in a temporary folder. After the last class, the parts of
 * each output are joined by format and written where the user asked. "--list-classes" prints the
 * registered names without making an application object.
 */
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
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

// A function-local static, so registrations made by static initialisers in other files find the
// map already built, whatever order those initialisers run in. std::map keeps the names sorted, so
// classes are listed and run in name order.
std::map<std::string, testing::TestFactory>& registry()
{
    static std::map<std::string, testing::TestFactory> tests;
    return tests;
}

// One "-o name,format" (or the older "-o name" with a format flag) of the command line.
struct Output
{
    QString name; // "-" is standard output
    QString format;
    QStringList parts; // one file per class run, in order
};

const QStringList formatFlags = { QStringLiteral("-txt"), QStringLiteral("-csv"),
    QStringLiteral("-xml"), QStringLiteral("-lightxml"), QStringLiteral("-junitxml"),
    QStringLiteral("-teamcity"), QStringLiteral("-tap") };

// Takes the "-o" options out of args. QTest would have each class overwrite the previous one's
// report, so the runner gives every class its own file and joins them at the end.
std::vector<Output> takeOutputs(QStringList& args)
{
    std::vector<Output> outputs;
    QString legacyFormat = QStringLiteral("txt");
    for (const QString& a : args) {
        if (formatFlags.contains(a))
            legacyFormat = a.mid(1);
    }
    // i is not advanced after a removal, because the next argument has moved into place. A
    // trailing "-o" with no value is left alone.
    for (qsizetype i = 0; i + 1 < args.size();) {
        if (args[i] != QLatin1String("-o")) {
            ++i;
            continue;
        }
        const QString option = args[i + 1];
        args.remove(i, 2);
        // The last comma splits name from format, so "a,b.xml,junitxml" names the file "a,b.xml".
        const qsizetype comma = option.lastIndexOf(QLatin1Char(','));
        if (comma < 0)
            outputs.push_back({ option, legacyFormat, {} });
        else
            outputs.push_back({ option.left(comma), option.mid(comma + 1), {} });
    }
    // The flags are dropped only when outputs exist, because the runner then passes its own "-o
    // part,format" to each class. Without "-o" they go on to QTest as they are.
    if (!outputs.empty())
        args.removeIf([](const QString& a) { return formatFlags.contains(a); });
    return outputs;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The body of an XML report without its declaration line.
QByteArray withoutDeclaration(QByteArray xml)
{
    if (xml.startsWith("<?xml")) {
        // A declaration without its closing "?>" removes the whole text.
        const qsizetype end = xml.indexOf("?>");
        xml.remove(0, end < 0 ? xml.size() : end + 2);
    }
    return xml.trimmed();
}

// Every class's <testsuite> inside one <testsuites>, with the totals a reader expects there.
QByteArray joinJUnit(const QStringList& parts)
{
    qint64 tests = 0, failures = 0, errors = 0, skipped = 0;
    double time = 0;
    QByteArray body;
    for (const QString& part : parts) {
        const QByteArray xml = readFile(part);
        QXmlStreamReader reader(xml);
        // Only the first start element, the root, is read, then the loop stops. A root other than
        // testsuite adds nothing to the totals, and a missing attribute counts as 0.
        while (reader.readNextStartElement()) {
            if (reader.name() == QLatin1String("testsuite")) {
                const auto attrs = reader.attributes();
                tests += attrs.value(QLatin1String("tests")).toLongLong();
                failures += attrs.value(QLatin1String("failures")).toLongLong();
                errors += attrs.value(QLatin1String("errors")).toLongLong();
                skipped += attrs.value(QLatin1String("skipped")).toLongLong();
                time += attrs.value(QLatin1String("time")).toDouble();
            }
            break;
        }
        body += withoutDeclaration(xml) + '\n';
    }
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    // Time keeps three decimals: parts of 0.5 and 1.25 s give time="1.750".
    out += QStringLiteral("<testsuites tests=\"%1\" failures=\"%2\" errors=\"%3\" skipped=\"%4\" "
                          "time=\"%5\">\n")
               .arg(tests)
               .arg(failures)
               .arg(errors)
               .arg(skipped)
               .arg(time, 0, 'f', 3)
               .toUtf8();
    return out + body + "</testsuites>\n";
}

QByteArray joinParts(const Output& output)
{
    if (output.format == QLatin1String("junitxml"))
        return joinJUnit(output.parts);
    QByteArray out;
    if (output.format == QLatin1String("xml")) {
        // Each class's report is a document of its own: keep them as siblings under one root.
        out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TestRuns>\n";
        for (const QString& part : output.parts)
            out += withoutDeclaration(readFile(part)) + '\n';
        return out + "</TestRuns>\n";
    }
    // The other formats are concatenated as they are, in class order.
    for (const QString& part : output.parts)
        out += readFile(part);
    return out;
}

bool writeOutput(const Output& output, const QByteArray& bytes)
{
    if (output.name == QLatin1String("-"))
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout)
            == size_t(bytes.size());
    QFile f(output.name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

bool testing::registerTest(const char* name, TestFactory factory)
{
    registry().emplace(name, std::move(factory));
    return true;
}

int main(int argc, char** argv)
{
    // Read by the build (one ctest test per class): no application object needed for it.
    if (argc == 2 && std::string(argv[1]) == "--list-classes") {
        for (const auto& entry : registry())
            std::printf("%s\n", entry.first.c_str());
        return 0;
    }

    App app(argc, argv);
    QStringList args = app.arguments();
    const QString program = args.takeFirst();

    // "tst_area ClassName... [options]" runs the classes named; otherwise every class runs.
    std::vector<std::string> only;
    // Leading arguments that name a registered class are taken. The first option or unknown name
    // ends the list and goes on to QTest, so "tst_core TestConvert -v2" runs TestConvert alone.
    while (!args.isEmpty() && !args.first().startsWith(QLatin1Char('-'))
        && registry().count(args.first().toStdString())) {
        only.push_back(args.takeFirst().toStdString());
    }

    std::vector<Output> outputs = takeOutputs(args);
    QTemporaryDir partsDir;
    // The folder is needed only for report parts, so its failure matters only when "-o" was given.
    if (!outputs.empty() && !partsDir.isValid()) {
        std::fprintf(stderr, "Cannot create a temporary folder for the reports\n");
        return 1;
    }

    int failed = 0;
    for (const auto& [name, factory] : registry()) {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end())
            continue;
        QStringList classArgs = QStringList { program } + args;
        for (size_t i = 0; i < outputs.size(); ++i) {
            // A part is named "index-class.format", for example "0-TestConvert.junitxml". The
            // output's index keeps two outputs of the same format apart.
            const QString part
                = partsDir.filePath(QStringLiteral("%1-%2.%3")
                                        .arg(i)
                                        .arg(QString::fromStdString(name), outputs[i].format));
            outputs[i].parts << part;
            classArgs << QStringLiteral("-o") << part + QLatin1Char(',') + outputs[i].format;
        }
        // Each class gets a fresh object, destroyed after its run.
        std::unique_ptr<QObject> test = factory();
        // Counts failing classes, not failing test functions. Only zero versus nonzero matters for
        // the exit code.
        failed += QTest::qExec(test.get(), classArgs) != 0 ? 1 : 0;
    }

    for (const Output& output : outputs) {
        // The first output that cannot be written stops the run with 1, even when every class
        // passed.
        if (!writeOutput(output, joinParts(output))) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(output.name));
            return 1;
        }
    }
    return failed == 0 ? 0 : 1;
}
