#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace core {

// A small INI file that keeps the order of its sections and keys. Read once, changed in memory,
// written back whole and atomically by save(). Each line is decoded on its own: UTF-8 when it is
// valid UTF-8, Windows-1252 otherwise; new and changed lines are written in UTF-8.
class IniFile
{
public:
    explicit IniFile(QString path); // reads the file when it exists; a missing file is empty

    const QString& path() const { return m_path; }
    bool contains(const QString& section, const QString& key) const;

    // A present key gives its value, even empty; an absent one gives def.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "0x" or "$", with an optional sign; an empty or bad value
    // gives def.
    qint64 readInteger(const QString& section, const QString& key, qint64 def) const;

    // Changes or appends the key (new keys go to the end of their section, new sections to the
    // end of the file). CR and LF in a value become blanks: a value never spans two lines.
    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, qint64 value);

    // Writes the whole file atomically; throws core::FileError "Impossible d'écrire dans %s".
    void save() const;

private:
    // A line read as Windows-1252 is written back so while it is not changed: a file an 8-bit
    // editor touched keeps its bytes, and a value never changes encoding on its own.
    struct Entry
    {
        QString key, value;
        bool windows1252 = false;
    };
    struct Section
    {
        QString name;
        bool windows1252 = false;
        std::vector<Entry> entries;
        QHash<QString, std::size_t> index; // case-folded key -> entry
    };

    // Names compare without regard to case; looking them up through their folded form keeps
    // reading a file of many keys linear.
    const Section* section(const QString& name) const;
    Section& sectionOrNew(const QString& name, bool windows1252 = false);
    const Entry* find(const QString& section, const QString& key) const;

    QString m_path;
    std::vector<Section> m_sections;
    QHash<QString, std::size_t> m_sectionIndex; // case-folded name -> section
};

} // namespace core
