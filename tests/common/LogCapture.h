#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstring>

namespace testing {

// Keeps every message of the scorvane.* categories logged while it lives (they are not printed);
// other messages go on to the handler that was there before (QTest's).
class LogCapture
{
public:
    struct Entry
    {
        QtMsgType type;
        QString category;
        QString text;
    };

    LogCapture()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a message of that type and category holding `part` was logged.
    bool has(QtMsgType type, const char* category, const QString& part) const
    {
        for (const Entry& e : entries) {
            if (e.type == type && e.category == QLatin1String(category) && e.text.contains(part))
                return true;
        }
        return false;
    }
    QString all() const
    {
        QString out;
        for (const Entry& e : entries)
            out += e.category + QLatin1String(": ") + e.text + QLatin1Char('\n');
        return out;
    }

    QList<Entry> entries;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (s_current && context.category && std::strncmp(context.category, "scorvane.", 9) == 0) {
            s_current->entries.append({ type, QString::fromLatin1(context.category), text });
            return;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, text);
    }

    static inline LogCapture* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

} // namespace testing
