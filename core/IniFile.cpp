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

// Settings files may have been touched by hand in an 8-bit editor: a line that is not UTF-8 is
// read as Windows-1252 rather than turned into replacement characters. Line by line, so that
// one such line does not turn every other accented value into mojibake.
QString decodeLine(QByteArrayView bytes, bool& windows1252)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    windows1252 = utf8.hasError();
    return windows1252 ? decodeWindows1252(bytes) : text;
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
    const QByteArray all = file.readAll();
    QByteArrayView bytes = all;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);

    Section* current = nullptr;
    while (!bytes.isEmpty()) {
        qsizetype end = bytes.indexOf('\n');
        if (end < 0)
            end = bytes.size();
        bool windows1252 = false;
        const QString decoded = decodeLine(bytes.first(end), windows1252);
        bytes = bytes.sliced(qMin(end + 1, bytes.size()));
        const QStringView line = QStringView(decoded).trimmed(); // also drops the CR of CR LF
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current
                = &sectionOrNew(line.sliced(1, line.size() - 2).trimmed().toString(), windows1252);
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
        current->entries.push_back({ key, line.sliced(eq + 1).trimmed().toString(), windows1252 });
    }
}

const IniFile::Section* IniFile::section(const QString& name) const
{
    const auto it = m_sectionIndex.constFind(folded(name));
    return it == m_sectionIndex.cend() ? nullptr : &m_sections[*it];
}

IniFile::Section& IniFile::sectionOrNew(const QString& name, bool windows1252)
{
    const auto it = m_sectionIndex.constFind(folded(name));
    if (it != m_sectionIndex.cend())
        return m_sections[*it];
    m_sectionIndex.insert(folded(name), m_sections.size());
    m_sections.push_back({ name, windows1252, {}, {} });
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
        Entry& e = s.entries[*it];
        // The same value written again keeps the bytes it was read from.
        if (e.value != clean) {
            e.value = clean;
            e.windows1252 = false;
        }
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
    QByteArray bytes;
    const auto line = [&bytes](const QString& text, bool windows1252) {
        bytes += windows1252 ? encodeWindows1252(text) : text.toUtf8();
        bytes += "\r\n";
    };
    for (const Section& s : m_sections) {
        line(QLatin1Char('[') + s.name + QLatin1Char(']'), s.windows1252);
        for (const Entry& e : s.entries)
            line(e.key + QLatin1Char('=') + e.value, e.windows1252);
    }

    AtomicFile file(m_path);
    if (!file.open() || !file.write(bytes) || !file.commit())
        throw FileError::cannotWrite(m_path);
}

} // namespace core
