#include "Language.h"

#include "IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace core {

namespace {

const QString French = QStringLiteral("fr");
const QString LangOption = QStringLiteral("lang");

// "de-DE", "nl_BE", "EN" -> "de", "nl", "en"; empty for "C" and for what names no language.
QString languageCode(const QString& name)
{
    const QLocale locale(name);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    return QLocale::languageToCode(locale.language());
}

// Empty: French. Otherwise the code of an embedded translation; `known` false when the name is
// neither French nor translated.
QString translatedCode(const QString& name, bool& known)
{
    const QString code = languageCode(name.trimmed());
    known = code == French || AvailableLanguages().contains(code);
    return known && code != French ? code : QString();
}

QPointer<QTranslator> ours;
QPointer<QTranslator> qts;

void print(const QString& text)
{
    std::fputs((text + u'\n').toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

} // namespace

QStringList AvailableLanguages()
{
    QStringList codes;
    const QStringList files = QDir(QStringLiteral(":/i18n"))
                                  .entryList({ QStringLiteral("scorvane_*.qm") }, QDir::Files);
    for (const QString& f : files)
        codes.append(f.mid(9, f.size() - 9 - 3));
    codes.sort();
    return codes;
}

LanguageChoice ChooseLanguage(
    const QString& forced, const QString& setting, const QStringList& uiLanguages)
{
    LanguageChoice choice { French, false, {} };
    // An unknown code asked for by name gives French, with a warning, rather than whatever the
    // next source would give: the user sees that the request was not understood.
    for (const QString& asked : { forced, setting }) {
        if (asked.trimmed().isEmpty())
            continue;
        bool known = false;
        const QString code = translatedCode(asked, known);
        choice.chosen = known;
        if (!known)
            choice.warning = QCoreApplication::translate(
                "core::Language", "Langue « %1 » sans traduction : le programme reste en français.")
                                 .arg(asked.trimmed());
        else if (!code.isEmpty())
            choice.code = code;
        return choice;
    }
    for (const QString& name : uiLanguages) {
        bool known = false;
        const QString code = translatedCode(name, known);
        if (known) {
            choice.chosen = true;
            if (!code.isEmpty())
                choice.code = code;
            return choice;
        }
    }
    return choice;
}

QString LanguageSetting(const QString& iniPath)
{
    if (iniPath.isEmpty())
        return {};
    return IniFile(iniPath).readString(QStringLiteral("GENERAL"), QStringLiteral("Langue"), {});
}

void AddLanguageOption(QCommandLineParser& parser)
{
    parser.addOption({ LangOption,
        QCoreApplication::translate(
            "core::Language", "Langue de l'interface : fr, en, de ou nl (sinon celle du système)."),
        QStringLiteral("CODE") });
}

QString InstallLanguage(const QString& forced, const QString& iniPath)
{
    const LanguageChoice choice
        = ChooseLanguage(forced, LanguageSetting(iniPath), QLocale::system().uiLanguages());
    if (!choice.warning.isEmpty())
        print(choice.warning);
    delete ours;
    delete qts;
    QCoreApplication* app = QCoreApplication::instance();
    if (choice.code != French) {
        auto* t = new QTranslator(app);
        if (t->load(QStringLiteral(":/i18n/scorvane_%1.qm").arg(choice.code))) {
            QCoreApplication::installTranslator(t);
            ours = t;
        } else {
            delete t;
        }
    }
    // Qt's own dialogs (buttons, file and print dialogs) in the same language; with nothing asked
    // for, in the system's, as the system's own programs show them.
    const QLocale qtLocale = choice.chosen ? QLocale(choice.code) : QLocale::system();
    auto* t = new QTranslator(app);
    if (t->load(qtLocale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        qts = t;
    } else {
        delete t;
    }
    return choice.code;
}

QStringList WithoutLanguageOption(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (i > 0 && arguments.at(i) == QLatin1String("--lang"))
            ++i; // and its value
        else if (i == 0 || !arguments.at(i).startsWith(QLatin1String("--lang=")))
            kept.append(arguments.at(i));
    }
    return kept;
}

ArgvWithoutLanguage::ArgvWithoutLanguage(int argc, char** argv)
{
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--lang") == 0)
            ++i;
        else if (i == 0 || std::strncmp(argv[i], "--lang=", 7) != 0)
            m_argv.push_back(argv[i]);
    }
    m_argv.push_back(nullptr);
}

QString InstallLanguage(const QCommandLineParser& parser, const QString& iniPath)
{
    return InstallLanguage(parser.value(LangOption), iniPath);
}

} // namespace core
