// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/device_pixels.h"

#include <QTest>

#include <cmath>

// Pictures on dense screens: each picture pixel a block of whole device
// pixels, its corner on the first whole device pixel inside the box.
class DevicePixelsTest : public QObject {
    Q_OBJECT

private slots:
    void wholeDevicePixels_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("corner"); // where the interior starts, in device pixels
        QTest::addColumn<int>("block");
        QTest::addColumn<QPointF>("snapped");
        // The first slot's interior, at 17 logical pixels inside its border.
        for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            const int block = scale < 2 ? 1 : static_cast<int>(scale);
            const double snapped = std::ceil(17 * scale);
            QTest::addRow("%g", scale) << scale << QPointF(17, 17) * scale << block << QPointF(snapped, snapped);
        }
        // Between whole device pixels the corner moves on to the next one; on
        // one, or past it by the error of a sum, it stays.
        QTest::newRow("1.25 between") << 1.25 << QPointF(21.25, 41.25) << 1 << QPointF(22, 42);
        QTest::newRow("1.5 on and between") << 1.5 << QPointF(3, 4.5) << 1 << QPointF(3, 5);
        QTest::newRow("3 past by an error") << 3.0 << QPointF((0.1 + 0.2) * 10, (0.1 + 0.2) * 20) << 3 << QPointF(3, 6);
        // A scale a hair under its value, as a platform may report it.
        QTest::newRow("2 a hair under") << 2.0 - 1e-9 << QPointF(10, 10) << 2 << QPointF(10, 10);
        QTest::newRow("3 a hair under") << 3.0 - 1e-9 << QPointF(15, 15) << 3 << QPointF(15, 15);
        // Below 1 a picture pixel still takes a whole device pixel.
        QTest::newRow("0.75") << 0.75 << QPointF(12.75, 12.75) << 1 << QPointF(13, 13);
    }
    void wholeDevicePixels()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, corner);
        QFETCH(int, block);
        QFETCH(QPointF, snapped);
        const DevicePixels device = WholeDevicePixels(scale, corner);
        QCOMPARE(device.block, block);
        QCOMPARE(device.corner, snapped);
    }
};

QTEST_APPLESS_MAIN(DevicePixelsTest)
#include "unit_device_pixels.moc"
