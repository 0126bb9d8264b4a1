#include "common/TestMain.h"
#include "core/DeferredIcon.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A square picture of one colour: the colour says which file was drawn.
void writePicture(const QString& path, int side, QColor colour)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

QColor centre(const QPixmap& p)
{
    const QImage image = p.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

} // namespace

class TestDeferredIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheNearestLargerFileWhenFirstDrawn()
    {
        QTemporaryDir dir;
        const QString small = dir.filePath(QStringLiteral("48.png"));
        const QString middle = dir.filePath(QStringLiteral("96.png"));
        const QString large = dir.filePath(QStringLiteral("128.png"));
        writePicture(small, 48, Qt::red);
        writePicture(middle, 96, Qt::green);
        writePicture(large, 128, Qt::blue);
        const QIcon icon = core::DeferredIcon({ large, small, middle });
        QVERIFY(!icon.isNull());

        // Nothing is read before the first drawing: a file changed after the icon was made is
        // drawn as it now is.
        writePicture(small, 48, Qt::yellow);

        const struct
        {
            int asked;
            int side;
            QColor colour;
        } rows[] = {
            { 34, 34, Qt::yellow }, // the 48 file, as changed, scaled down
            { 48, 48, Qt::yellow }, { 49, 49, Qt::green }, { 96, 96, Qt::green },
            { 100, 100, Qt::blue }, { 200, 128, Qt::blue }, // never larger than the largest file
        };
        for (const auto& row : rows) {
            const QPixmap p = icon.pixmap(QSize(row.asked, row.asked), 1.0);
            QCOMPARE(p.size(), QSize(row.side, row.side));
            QCOMPARE(centre(p), row.colour);
            QCOMPARE(icon.actualSize(QSize(row.asked, row.asked)), QSize(row.side, row.side));
        }
        QCOMPARE(icon.availableSizes(), QList<QSize>({ { 48, 48 }, { 96, 96 }, { 128, 128 } }));

        // Painted into a 40-pixel square at twice the pixels: the 96 file, scaled to 80.
        QImage canvas(80, 80, QImage::Format_ARGB32);
        canvas.setDevicePixelRatio(2.0);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        icon.paint(&painter, QRect(0, 0, 40, 40));
        painter.end();
        QCOMPARE(canvas.pixelColor(40, 40), QColor(Qt::green));

        // A disabled icon is drawn as Qt draws any disabled icon: not in the picture's colour.
        QVERIFY(centre(icon.pixmap(QSize(48, 48), 1.0, QIcon::Disabled)) != QColor(Qt::yellow));
    }

    // Each button picture has its smaller copies, at the sizes the window relies on.
    void buttonPicturesHaveTheirCopies()
    {
        Q_INIT_RESOURCE(scoring); // the window registers them; no window here
        const QStringList names
            = QDir(QStringLiteral(":/icons")).entryList({ QStringLiteral("*.png") }, QDir::Files);
        QVERIFY(names.size() >= 10);
        for (const QString& name : names) {
            QCOMPARE(QImageReader(QStringLiteral(":/icons/") + name).size(), QSize(128, 128));
            QCOMPARE(QImageReader(QStringLiteral(":/icons/96/") + name).size(), QSize(96, 96));
            QCOMPARE(QImageReader(QStringLiteral(":/icons/48/") + name).size(), QSize(48, 48));
        }
    }
};

SCORVANE_TEST(TestDeferredIcon)
#include "TestDeferredIcon.moc"
