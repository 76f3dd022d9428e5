// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game window on a dense screen, at the scale CTest sets in
// QT_SCALE_FACTOR: every picture enlarged by a whole number of device pixels
// from a whole device pixel at the top-left of its box's interior, nothing
// blended anywhere on the board, and the borders as thick as a logical pixel.

#include "support/palette.h"
#include "support/window_fixture.h"

#include <QtTest>

#include <cmath>

class DenseScreenTest : public QObject {
    Q_OBJECT

    double scale = 1;

    // The whole window, one image pixel to each device pixel.
    static QImage Shot(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Where a control of the window starts, in device pixels of its shot.
    QPointF DeviceOrigin(const WindowFixture& f, const QWidget* control) const
    {
        return QPointF(control->mapTo(f.window, QPoint(0, 0))) * scale;
    }

private slots:
    void initTestCase()
    {
        WindowFixture f;
        scale = f.window->devicePixelRatioF();
        // Without the scale the test would pass at 1 and prove nothing.
        QCOMPARE(scale, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QVERIFY(scale > 1);
    }

    void picturesAreWholeBlocks_data()
    {
        QTest::addColumn<int>("slot"); // 0 for the go light
        QTest::addColumn<int>("face");
        QTest::newRow("white slot, clear around its face") << 1 << 15;
        QTest::newRow("slot of the window background") << 9 << 4;
        QTest::newRow("face that fills its square") << 23 << 18;
        QTest::newRow("go light, no border") << 0 << 0;
    }
    void picturesAreWholeBlocks()
    {
        QFETCH(int, slot);
        QFETCH(int, face);
        WindowFixture f;
        PictureBox* box = slot ? f.slot(slot) : f.window->GOL;
        if (slot)
            f.window->showPicture(slot, face);
        else
            box->show();
        const QImage picture = box->picture().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage shot = Shot(f.window);

        const int block = static_cast<int>(std::floor(scale));
        const int frame = box->hasBorder() ? 1 : 0;
        const QPointF interior = DeviceOrigin(f, box) + QPointF(frame, frame) * scale;
        const QPoint start(static_cast<int>(std::ceil(interior.x())), static_cast<int>(std::ceil(interior.y())));
        // All but the last row and column, which a slot's border covers as at scale 1.
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x) {
                const QRgb drawn = picture.pixel(x, y);
                const QRgb expected = qAlpha(drawn) == 0 ? box->backColour().rgb() : drawn;
                for (int dy = 0; dy < block; ++dy)
                    for (int dx = 0; dx < block; ++dx) {
                        const QPoint at = start + QPoint(block * x + dx, block * y + dy);
                        if (shot.pixel(at) != expected)
                            QFAIL(qPrintable(QStringLiteral("picture pixel %1,%2 is %3 at device pixel %4,%5, not %6")
                                                 .arg(x)
                                                 .arg(y)
                                                 .arg(shot.pixel(at), 8, 16, QLatin1Char('0'))
                                                 .arg(at.x())
                                                 .arg(at.y())
                                                 .arg(expected, 8, 16, QLatin1Char('0'))));
                    }
            }
    }

    void boardIsNeverBlended()
    {
        WindowFixture f;
        for (int i = 1; i <= SlotCount; ++i)
            f.window->showPicture(i, (i - 1) % PictureCount + 1);
        QList<QRgb> allowed(Palette::Colours.begin(), Palette::Colours.end());
        allowed.append(f.slot(2)->backColour().rgb()); // the window background, from the desktop's palette
        const QImage shot = Shot(f.window);
        const QRectF board(DeviceOrigin(f, f.slot(1)),
                           DeviceOrigin(f, f.slot(35)) + QPointF(f.slot(35)->width(), f.slot(35)->height()) * scale);
        for (int y = static_cast<int>(board.top()); y < static_cast<int>(board.bottom()); ++y)
            for (int x = static_cast<int>(board.left()); x < static_cast<int>(board.right()); ++x)
                if (!allowed.contains(shot.pixel(x, y)))
                    QFAIL(qPrintable(QStringLiteral("blended pixel %1 at %2,%3")
                                         .arg(shot.pixel(x, y), 8, 16, QLatin1Char('0'))
                                         .arg(x)
                                         .arg(y)));
    }

    void bordersThickenWithTheLayout()
    {
        WindowFixture f;
        PictureBox* slot = f.slot(10); // face down
        const QImage shot = Shot(f.window);
        const QPoint origin = DeviceOrigin(f, slot).toPoint();
        const int middle = origin.y() + static_cast<int>(slot->height() * scale / 2);
        int line = 0;
        while (shot.pixel(origin.x() + line, middle) == QColor(Qt::black).rgb())
            ++line;
        // A logical pixel, to the nearest whole device pixel; then the back colour.
        QVERIFY2(line >= std::floor(scale) && line <= std::ceil(scale), qPrintable(QString::number(line)));
        QCOMPARE(shot.pixel(origin.x() + line, middle), slot->backColour().rgb());
    }
};

QTEST_MAIN(DenseScreenTest)
#include "widget_dense.moc"
