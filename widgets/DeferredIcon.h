#pragma once

#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <map>
#include <vector>

namespace widgets {

// An icon read from its files only once it is drawn, and then only the file of the size drawn.
// A window builds all its buttons before it shows, and decoding every button's full-size picture
// then (most are drawn at a third of it) was a noticeable part of the start. The files hold one
// picture at several sizes; what is drawn is what a plain QIcon of the nearest larger file draws.
// Header only: both programs' windows use it.
class DeferredIconEngine final : public QIconEngine
{
public:
    explicit DeferredIconEngine(QStringList files)
        : m_files(std::move(files))
    {
    }

    QIconEngine* clone() const override { return new DeferredIconEngine(m_files); }

    QString key() const override { return QStringLiteral("widgets::DeferredIconEngine"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qGuiApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(size).pixmap(size, 1.0, mode, state);
    }

    // As a QIcon of the largest file: never larger than that file, nor than asked.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        QSize actual = largest().size;
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (const File& f : files())
                sizes.append(f.size);
        }
        return sizes;
    }

private:
    struct File
    {
        QString path;
        QSize size;
    };

    // The sizes come from the files' headers, read the first time they are needed.
    const std::vector<File>& files()
    {
        if (m_sized.empty()) {
            for (const QString& path : m_files)
                m_sized.push_back(File { path, QImageReader(path).size() });
            std::sort(m_sized.begin(), m_sized.end(),
                [](const File& a, const File& b) { return a.size.width() < b.size.width(); });
        }
        return m_sized;
    }

    const File& largest() { return files().back(); }

    // The smallest file at least as large as asked, else the largest.
    QIcon& iconFor(const QSize& size)
    {
        const File* chosen = &largest();
        for (const File& f : files()) {
            if (f.size.width() >= size.width() && f.size.height() >= size.height()) {
                chosen = &f;
                break;
            }
        }
        auto it = m_icons.find(chosen->path);
        if (it == m_icons.end())
            it = m_icons.emplace(chosen->path, QIcon(chosen->path)).first;
        return it->second;
    }

    QStringList m_files;
    std::vector<File> m_sized;
    std::map<QString, QIcon> m_icons;
};

// An icon of `files`, the same picture at several sizes; nothing is read until it is drawn.
inline QIcon DeferredIcon(const QStringList& files)
{
    return files.isEmpty() ? QIcon() : QIcon(new DeferredIconEngine(files));
}

} // namespace widgets
