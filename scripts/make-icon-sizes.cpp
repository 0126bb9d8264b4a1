// Writes the smaller copies of Scorvane's button pictures, scoring/icons/48/ and 96/, from the
// 128-pixel originals in scoring/icons/, scaled as Qt scales an icon when it draws it. The
// window then decodes a picture near the size it draws instead of the full one.
// Build and run from the repository's root:
//   g++ -std=c++20 -fPIC scripts/make-icon-sizes.cpp -o /tmp/make-icon-sizes \
//       $(pkg-config --cflags --libs Qt6Gui) && QT_QPA_PLATFORM=offscreen /tmp/make-icon-sizes
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QDir icons(QStringLiteral("scoring/icons"));
    const QStringList pictures = icons.entryList({ QStringLiteral("*.png") }, QDir::Files);
    for (const int side : { 48, 96 }) {
        const QString folder = QString::number(side);
        icons.mkpath(folder);
        for (const QString& name : pictures) {
            const QImage full(icons.filePath(name));
            const QImage small
                = full.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (full.isNull() || !small.save(icons.filePath(folder + u'/' + name), "PNG")) {
                std::fprintf(stderr, "cannot write %s/%s\n", qPrintable(folder), qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
