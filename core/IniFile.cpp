#include "IniFile.h"

#include "AtomicFile.h"
#include "Convert.h"
#include "Error.h"
#include "Log.h"
#include "Windows1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringDecoder>
#include <optional>

namespace core {

namespace {

// Settings files may have been written by hand in an 8-bit editor: bytes that are not UTF-8
// are read as Windows-1252 rather than turned into replacement characters.
QString decodeIni(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? decodeWindows1252(bytes) : text;
}

QString folded(const QString& name) { return name.toCaseFolded(); }

} // namespace

IniFile::IniFile(QString path)
    : m_path(std::move(path))
{
    QFile file(m_path);
    // A missing or unreadable file reads as empty, like the system's own INI functions do;
    // save() reports the problem if there is one.
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qCWarning(lcFiles).noquote()
                << "settings file" << m_path << "unreadable, defaults used:" << file.errorString();
        return;
    }
    const QString text = decodeIni(file.readAll());

    Section* current = nullptr;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        line = line.trimmed(); // also drops the CR of CR LF
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = &sectionOrNew(line.sliced(1, line.size() - 2).trimmed().toString());
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue; // comments, blank lines, keys outside any section
        const QString key = line.first(eq).trimmed().toString();
        if (key.isEmpty())
            continue;
        // The first occurrence of a key is the one that is read; later ones are dropped.
        if (current->index.contains(folded(key)))
            continue;
        current->index.insert(folded(key), current->entries.size());
        current->entries.push_back({ key, line.sliced(eq + 1).trimmed().toString() });
    }
}

const IniFile::Section* IniFile::section(const QString& name) const
{
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section& IniFile::sectionOrNew(const QString& name)
{
    const auto it = m_sectionIndex.constFind(folded(name));
    if (it != m_sectionIndex.cend())
        return m_sections[*it];
    m_sectionIndex.insert(folded(name), m_sections.size());
    m_sections.push_back({ name, {}, {} });
    return m_sections.back();
}

const IniFile::Entry* IniFile::find(const QString& section, const QString& key) const
{
    const Section* s = this->section(section);
    if (!s)
        return nullptr;
    const auto it = s->index.constFind(folded(key));
    return it == s->index.cend() ? nullptr : &s->entries[*it];
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return find(section, key) != nullptr;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const Entry* e = find(section, key);
    return e ? e->value : def;
}

qint64 IniFile::readInteger(const QString& section, const QString& key, qint64 def) const
{
    const Entry* e = find(section, key);
    if (!e)
        return def;
    const std::optional<qint64> v = ParseIntLikeIniFile(e->value);
    if (!v)
        qCWarning(lcFiles).noquote()
            << "settings file" << m_path << QLatin1Char('[') + section + QLatin1Char(']') << key
            << "is not a number, default used";
    return v.value_or(def);
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    // A value holding a line break would otherwise write a key of its own choosing.
    QString clean = value;
    clean.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    Section& s = sectionOrNew(section);
    const auto it = s.index.constFind(folded(key));
    if (it != s.index.cend()) {
        s.entries[*it].value = clean;
        return;
    }
    s.index.insert(folded(key), s.entries.size());
    s.entries.push_back({ key, clean });
}

void IniFile::writeInteger(const QString& section, const QString& key, qint64 value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::save() const
{
    QString text;
    const QLatin1String crlf("\r\n");
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QLatin1Char(']') + crlf;
        for (const Entry& e : s.entries)
            text += e.key + QLatin1Char('=') + e.value + crlf;
    }
    const QByteArray bytes = text.toUtf8();

    AtomicFile file(m_path);
    if (!file.open() || !file.write(bytes) || !file.commit())
        throw FileError::cannotWrite(m_path);
}

} // namespace core
