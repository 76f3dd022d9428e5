// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The application icon as installed for the hicolor theme and as the game
// window carries it: at every size, the multiples of 32 the drawing itself in
// clean square blocks, and nowhere a colour outside the palette or a pixel
// half transparent.

#include "store/pictures.h"
#include "support/palette.h"
#include "support/window_fixture.h"

#include <QImage>
#include <QSet>
#include <QtTest>

namespace {
QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// One value per pixel that tells clear from every colour.
QRgb Seen(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    return qAlpha(pixel) == 0 ? 0 : pixel;
}

QSet<QRgb> ColoursOf(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Seen(image, x, y) != 0)
                colours.insert(image.pixel(x, y));
    return colours;
}
} // namespace

class DesktopIconsTest : public QObject {
    Q_OBJECT

private slots:
    void installedIcon_data()
    {
        QTest::addColumn<int>("pixels");
        for (int pixels : Pictures::ApplicationIconSizes)
            QTest::addRow("%dx%d", pixels, pixels) << pixels;
    }
    void installedIcon()
    {
        QFETCH(int, pixels);
        const QString file = qEnvironmentVariable("TAVRIN_INSTALLED")
            + QStringLiteral("/share/icons/hicolor/%1x%1/apps/%2.png").arg(pixels).arg(QStringLiteral(TAVRIN_APP_ID));
        const QImage icon = Argb(QImage(file));
        QVERIFY2(!icon.isNull(), qPrintable(file));
        QCOMPARE(icon.size(), QSize(pixels, pixels));

        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                if (qAlpha(pixel) != 0 && (qAlpha(pixel) != 255 || !Palette::Holds(pixel)))
                    QFAIL(qPrintable(
                        QStringLiteral("blended pixel %1 at %2,%3").arg(pixel, 8, 16, QLatin1Char('0')).arg(x).arg(y)));
            }

        const QImage drawing = Argb(Pictures::Image(u"app"));
        if (pixels % 32 == 0) {
            const int block = pixels / 32;
            for (int y = 0; y < pixels; ++y)
                for (int x = 0; x < pixels; ++x)
                    if (Seen(icon, x, y) != Seen(drawing, x / block, y / block))
                        QFAIL(qPrintable(QStringLiteral("not a clean block at %1,%2").arg(x).arg(y)));
        } else {
            // Redrawn at this size: the same match in the same colours.
            QCOMPARE(ColoursOf(icon), ColoursOf(drawing));
        }
    }

    void gameWindowCarriesEverySize()
    {
        WindowFixture f;
        const QList<QSize> sizes = f.window->windowIcon().availableSizes();
        // Each size as drawn, so that no title bar or task bar scales one.
        for (int pixels : Pictures::ApplicationIconSizes)
            QVERIFY2(sizes.contains(QSize(pixels, pixels)), qPrintable(QString::number(pixels)));
    }
};

QTEST_MAIN(DesktopIconsTest)
#include "desktop_icons.moc"
