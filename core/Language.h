#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

namespace core {

// The language of the user interface. The source texts are French: French needs no translator.
// The command line (--lang) wins over the settings key ([GENERAL] Langue), the key over the
// system's locale; a locale without a translation, or an unset one, gives French.
struct LanguageChoice
{
    QString code; // "fr", or the code of an embedded translation ("en", "de", "nl")
    bool chosen = false; // false: nothing asked for a translation, French by default
    QString warning; // set when --lang or Langue named a language without a translation
};

// The codes of the embedded translations, sorted; French is not among them.
QStringList AvailableLanguages();

// Picks the language from the --lang value, the Langue key and the system's ui languages (in
// QLocale::uiLanguages() form: "de-DE", "nl-Latn-BE", "C"). Empty values were not given.
LanguageChoice ChooseLanguage(
    const QString& forced, const QString& setting, const QStringList& uiLanguages);

// The Langue key of [GENERAL] in a settings file; empty when the file or the key is missing.
QString LanguageSetting(const QString& iniPath);

// Adds --lang CODE to a program's command line.
void AddLanguageOption(QCommandLineParser& parser);

// Chooses the language from the parsed --lang (AddLanguageOption first), the settings file and the
// system's locale, prints a warning on the error output for an unknown code, and installs the
// translators: ours and Qt's own for that language. Called again, it replaces the previous ones.
// Returns the language code. Needs the application object.
QString InstallLanguage(const QString& forced, const QString& iniPath);
QString InstallLanguage(const QCommandLineParser& parser, const QString& iniPath);

// The arguments without "--lang CODE" or "--lang=CODE", for what reads arguments by position.
QStringList WithoutLanguageOption(const QStringList& arguments);

// The same for main's argc and argv, before the application object exists.
class ArgvWithoutLanguage
{
public:
    ArgvWithoutLanguage(int argc, char** argv);
    int argc() const { return int(m_argv.size()) - 1; }
    char** argv() { return m_argv.data(); }

private:
    std::vector<char*> m_argv; // ends with a null pointer, as main's does
};

} // namespace core
