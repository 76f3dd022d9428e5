// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The pictures as the game reads them, every one on the list: their size and
// colours, where they may be transparent, that no two faces can be mistaken
// for each other, that the three lights are one housing, and that the list
// names the faces the store and the screen reader use.

#include "store/pictures.h"
#include "support/palette.h"

#include <QImage>
#include <QString>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Pictures::Ground;

// Every picture is expected to be a square of this many pixels, so the loops below run over 32 x
// 32 = 1024 of them. The helpers do not check sizes themselves.
constexpr int side = 32;
constexpr int faceCount = 21;

// Converting to one format lets pixel values from different files be compared directly. A picture
// that could not be read stays null through the conversion, so callers test isNull() before they
// touch a pixel.
QImage load(const QString& name)
{
    return Pictures::Image(name).convertToFormat(QImage::Format_ARGB32);
}

// The file of face n, as the list must name it.
QString faceFile(int n)
{
    // The number is padded with zeros to two digits: 1 gives "face01" and 21 gives "face21".
    return QStringLiteral("face%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Only alpha 0 counts as clear. A half-transparent pixel would pass for a solid one here, which is
// why format() rejects partial alpha separately.
bool clear(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y)) == 0;
}

// One value per pixel that tells transparent from every colour.
QRgb seen(const QImage& image, int x, int y)
{
    // Two clear pixels may still carry different red, green and blue values, so both become 0. A
    // solid pixel has alpha 255 and thus cannot be 0: even black is 0xFF000000.
    return clear(image, x, y) ? 0 : image.pixel(x, y);
}

// Compares the pictures position by position and returns a share from 0 to 1. Both must be at
// least 32 x 32. It is strict about place, so a subject shifted by one pixel can score high;
// glanceDistance() covers that case.
double differingShare(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            differing += seen(a, x, y) != seen(b, x, y);
    // The cast comes before the division; in integers every share below 1 would come out as 0.
    return double(differing) / (side * side);
}

// What a glance takes in: the mean colour of each 8 x 8 block as the picture
// stands on a white slot. Returns the mean distance between matching blocks,
// in RGB units (0 for the same picture, about 441 from black to white).
double glanceDistance(const QImage& a, const QImage& b)
{
    // 8 divides 32 evenly, so the picture splits into 16 blocks of 64 pixels with nothing left
    // over.
    constexpr int block = 8;
    double total = 0;
    for (int by = 0; by < side; by += block)
        for (int bx = 0; bx < side; bx += block) {
            double sum[2][3] = {};
            for (int y = by; y < by + block; ++y)
                for (int x = bx; x < bx + block; ++x) {
                    // A clear pixel counts as white here, so white paint and transparency look the
                    // same to this measure, while differingShare() tells them apart.
                    const QRgb pa = clear(a, x, y) ? Palette::White : a.pixel(x, y);
                    const QRgb pb = clear(b, x, y) ? Palette::White : b.pixel(x, y);
                    sum[0][0] += qRed(pa), sum[0][1] += qGreen(pa), sum[0][2] += qBlue(pa);
                    sum[1][0] += qRed(pb), sum[1][1] += qGreen(pb), sum[1][2] += qBlue(pb);
                }
            double d2 = 0;
            for (int c = 0; c < 3; ++c) {
                // Both sums cover 64 pixels, so their difference divided by 64 is the difference
                // of the two means in this channel.
                const double d = (sum[0][c] - sum[1][c]) / (block * block);
                d2 += d * d;
            }
            // The root is taken for each block before adding up, so opposite changes in two blocks
            // cannot cancel out.
            total += std::sqrt(d2);
        }
    return total / ((side / block) * (side / block));
}

// Below either bound two faces are too alike to tell apart at a glance.
constexpr double leastDifferingShare = 0.25;
constexpr double leastGlanceDistance = 40.0;

// Failing one measure is enough to be alike, so two faces count as different only when they reach
// both bounds. A value exactly on a bound passes.
bool alike(const QImage& a, const QImage& b)
{
    return differingShare(a, b) < leastDifferingShare || glanceDistance(a, b) < leastGlanceDistance;
}

// The three lamps of the lights, as boxes within the housing.
struct Lamp {
    // Built from two corner points, which both belong to the box: columns 10 to 21 and rows 1 to
    // 10 make 12 x 10 = 120 pixels.
    QRect area;
    QRgb lit;
    QRgb dark;
};
// The order is top to bottom, and lightLamps_data() refers to the lamps by their index here. The
// boxes touch without overlapping, so together they cover rows 1 to 30 of columns 10 to 21.
const std::array<Lamp, 3> lamps = {{
    {QRect(QPoint(10, 1), QPoint(21, 10)), Palette::Red, Palette::Maroon},
    {QRect(QPoint(10, 11), QPoint(21, 20)), Palette::Yellow, Palette::Olive},
    {QRect(QPoint(10, 21), QPoint(21, 30)), Palette::Lime, Palette::Green},
}};

// QRect's bottom() and right() are the last row and column inside the box, hence <= in both loops;
// with < a lamp would lose an edge.
int countIn(const QImage& image, const QRect& area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += !clear(image, x, y) && image.pixel(x, y) == colour;
    return n;
}

} // namespace

// Qt Test runs a slot ending in _data first to fill a table, then the slot of the same name once
// for each row. The tests load their pictures anew and share no state, so they can run singly or
// in any order.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void format_data();
    void format();
    void background_data();
    void background();
    void facesInsideSlot_data();
    void facesInsideSlot();
    void facesDiffer_data();
    void facesDiffer();
    void likenessCatchesNearCopies();
    void lightsShareHousing();
    void lightLamps_data();
    void lightLamps();
    void listNamesEveryFace();
    void unlistedNameReadsNothing();
};

void PicturesTest::format_data()
{
    QTest::addColumn<QString>("name");
    // One row per listed picture, so a failure names the picture and the others are still tested.
    for (const Pictures::Entry& e : Pictures::Manifest)
        QTest::newRow(e.name) << QString::fromLatin1(e.name);
}

void PicturesTest::format()
{
    QFETCH(QString, name);
    const QImage image = load(name);
    QVERIFY2(!image.isNull(), "not readable");
    // The size is checked before the loops, because reading a pixel outside the image gives no
    // valid colour. A failed check returns from the test at once.
    QCOMPARE(image.size(), QSize(side, side));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const QRgb p = image.pixel(x, y);
            const int alpha = qAlpha(p);
            QVERIFY2(alpha == 0 || alpha == 255, qPrintable(QStringLiteral("partial alpha at %1,%2").arg(x).arg(y)));
            if (alpha == 255)
                QVERIFY2(Palette::Holds(p),
                         qPrintable(QStringLiteral("colour #%1 at %2,%3 is not in the palette")
                                        .arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                                        .arg(x)
                                        .arg(y)));
        }
}

void PicturesTest::background_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("ground");
    // The ground travels through the table as an int, which needs no registration with Qt's type
    // system; background() casts it back.
    for (const Pictures::Entry& e : Pictures::Manifest)
        QTest::newRow(e.name) << QString::fromLatin1(e.name) << int(e.ground);
}

void PicturesTest::background()
{
    QFETCH(QString, name);
    QFETCH(int, ground);
    const QImage image = load(name);
    QVERIFY(!image.isNull());

    // Counted over the whole picture up front, since several of the cases below need the total.
    int clearPixels = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            clearPixels += clear(image, x, y);

    switch (Ground(ground)) {
    case Ground::Fills:
        QCOMPARE(clearPixels, 0);
        break;
    case Ground::CutCorners: {
        const int last = side - 1;
        // Three pixels at each corner, the corner itself and its two neighbours along the edges,
        // make 12 in all.
        const QList<QPoint> cuts
            = {{0, 0},    {1, 0},    {0, 1},        {last, 0},    {last - 1, 0},    {last, 1},
               {0, last}, {1, last}, {0, last - 1}, {last, last}, {last - 1, last}, {last, last - 1}};
        for (const QPoint& p : cuts)
            QVERIFY2(clear(image, p.x(), p.y()),
                     qPrintable(QStringLiteral("corner pixel %1,%2").arg(p.x()).arg(p.y())));
        // With the 12 listed pixels known to be clear, an equal total proves that no other pixel
        // is.
        QCOMPARE(clearPixels, int(cuts.size()));
        break;
    }
    case Ground::Corners:
        // Opaque throughout a central disc, clear at the corners of the slot's interior.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (std::hypot(x - 15.0, y - 15.0) <= 13.0)
                    QVERIFY2(!clear(image, x, y), qPrintable(QStringLiteral("clear at %1,%2").arg(x).arg(y)));
        // The slot's interior is 31 x 31, so its far corner is 30, not 31, and the disc above is
        // centred on 15. Pixels between the disc and these corners may be either.
        for (const QPoint& p : {QPoint(0, 0), QPoint(30, 0), QPoint(0, 30), QPoint(30, 30)})
            QVERIFY2(clear(image, p.x(), p.y()), qPrintable(QStringLiteral("corner %1,%2").arg(p.x()).arg(p.y())));
        break;
    case Ground::Around: {
        // The loop makes 4 x 32 = 128 visits and meets each corner twice, in both counters alike.
        // At least 64 of the visits must find a clear pixel.
        int border = 0, clearBorder = 0;
        for (int i = 0; i < side; ++i)
            for (const QPoint& p : {QPoint(i, 0), QPoint(i, side - 1), QPoint(0, i), QPoint(side - 1, i)}) {
                ++border;
                clearBorder += clear(image, p.x(), p.y());
            }
        for (const QPoint& p : {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
            QVERIFY2(clear(image, p.x(), p.y()), qPrintable(QStringLiteral("corner %1,%2").arg(p.x()).arg(p.y())));
        QVERIFY2(clearBorder * 2 >= border, "the subject should stand free of the border");
        const int opaque = side * side - clearPixels;
        // Multiplying instead of dividing keeps the comparison exact: a tenth of 1024 means at
        // least 103 pixels, for the subject and for the clear ground alike.
        QVERIFY2(opaque * 10 >= side * side, "too little of a subject");
        QVERIFY2(clearPixels * 10 >= side * side, "too little transparent around the subject");
        break;
    }
    }
}

// A slot shows only the top-left 31 x 31 pixels of a face; a subject with
// clear ground around it must fit there whole.
void PicturesTest::facesInsideSlot_data()
{
    QTest::addColumn<QString>("name");
    // Faces that fill their square, wholly or with cut corners, are left out: they are solid along
    // the last row and column, so the test could not hold for them.
    for (const Pictures::Entry& e : Pictures::Manifest)
        if (QByteArray(e.name).startsWith("face") && (e.ground == Ground::Around || e.ground == Ground::Corners))
            QTest::newRow(e.name) << QString::fromLatin1(e.name);
}

void PicturesTest::facesInsideSlot()
{
    QFETCH(QString, name);
    const QImage image = load(name);
    QVERIFY(!image.isNull());
    for (int i = 0; i < side; ++i) {
        QVERIFY2(clear(image, side - 1, i), qPrintable(QStringLiteral("last column, row %1").arg(i)));
        QVERIFY2(clear(image, i, side - 1), qPrintable(QStringLiteral("last row, column %1").arg(i)));
    }
}

void PicturesTest::facesDiffer_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Starting at a + 1 leaves out a face against itself and the same pair reversed: 21 x 20 / 2 =
    // 210 rows.
    for (int a = 1; a <= faceCount; ++a)
        for (int b = a + 1; b <= faceCount; ++b)
            QTest::newRow(qPrintable(faceFile(a) + QStringLiteral(" ") + faceFile(b))) << a << b;
}

void PicturesTest::facesDiffer()
{
    QFETCH(int, first);
    QFETCH(int, second);
    const QImage a = load(faceFile(first));
    const QImage b = load(faceFile(second));
    QVERIFY(!a.isNull() && !b.isNull());
    // Both values are worked out again here for the failure message; the verdict itself comes from
    // alike().
    const double share = differingShare(a, b);
    const double glance = glanceDistance(a, b);
    QVERIFY2(!alike(a, b),
             qPrintable(QStringLiteral("%1 of the pixels differ, glance distance %2")
                            .arg(share, 0, 'f', 2)
                            .arg(glance, 0, 'f', 1)));
}

// The measure must see through small edits: a face with a patch repainted,
// or moved by a pixel, is still the same face.
void PicturesTest::likenessCatchesNearCopies()
{
    for (int n = 1; n <= faceCount; ++n) {
        const QImage face = load(faceFile(n));
        QVERIFY(!face.isNull());

        QImage patched = face;
        // The patch is 6 x 6 = 36 pixels, at most 3.5 % of the picture, so the differing share
        // alone must find the two alike. The colour varies with the face number.
        for (int y = 12; y < 18; ++y)
            for (int x = 12; x < 18; ++x)
                patched.setPixel(x, y, Palette::Colours[(n + 3) % 16]);
        QVERIFY2(alike(face, patched), qPrintable(faceFile(n) + QStringLiteral(" with a patch")));

        QImage moved(face.size(), face.format());
        // A new QImage starts with undefined pixels, and the loop below leaves column 0 untouched,
        // so it must be cleared first.
        moved.fill(Qt::transparent);
        for (int y = 0; y < side; ++y)
            for (int x = 1; x < side; ++x)
                moved.setPixel(x, y, face.pixel(x - 1, y));
        // Only the glance distance is asked for: a shift by one pixel may change a large share of
        // the pixels in a detailed face, and block means must see past that.
        QVERIFY2(glanceDistance(face, moved) < leastGlanceDistance, qPrintable(faceFile(n) + QStringLiteral(" moved")));
    }
}

void PicturesTest::lightsShareHousing()
{
    const QImage go = load(QStringLiteral("go"));
    const QImage caution = load(QStringLiteral("caution"));
    const QImage stop = load(QStringLiteral("stop"));
    QVERIFY(!go.isNull() && !caution.isNull() && !stop.isNull());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Pixels inside a lamp differ by design and are skipped. Comparing caution and stop
            // each with go is enough to show that all three agree elsewhere.
            const bool inLamp
                = std::any_of(lamps.begin(), lamps.end(), [&](const Lamp& l) { return l.area.contains(x, y); });
            if (inLamp)
                continue;
            const QString where = QStringLiteral("at %1,%2").arg(x).arg(y);
            QVERIFY2(seen(caution, x, y) == seen(go, x, y),
                     qPrintable(QStringLiteral("caution and go differ ") + where));
            QVERIFY2(seen(stop, x, y) == seen(go, x, y), qPrintable(QStringLiteral("stop and go differ ") + where));
        }
}

void PicturesTest::lightLamps_data()
{
    QTest::addColumn<QString>("name");
    // An index into the lamps array, 0 for the top lamp.
    QTest::addColumn<int>("litLamp");
    QTest::newRow("stop: top") << QStringLiteral("stop") << 0;
    QTest::newRow("caution: middle") << QStringLiteral("caution") << 1;
    QTest::newRow("go: bottom") << QStringLiteral("go") << 2;
}

void PicturesTest::lightLamps()
{
    QFETCH(QString, name);
    QFETCH(int, litLamp);
    const QImage light = load(name);
    QVERIFY(!light.isNull());
    for (int i = 0; i < int(lamps.size()); ++i) {
        const Lamp& lamp = lamps[i];
        const QString which = QStringLiteral("lamp %1").arg(i);
        // The lit lamp needs at least 20 of its 120 pixels in its bright colour and none in its
        // dark one. An unlit lamp needs the reverse, and may not show any lamp's bright colour or
        // white.
        if (i == litLamp) {
            QVERIFY2(countIn(light, lamp.area, lamp.lit) >= 20, qPrintable(which + QStringLiteral(" is not lit")));
            QVERIFY2(countIn(light, lamp.area, Palette::White) >= 8,
                     qPrintable(which + QStringLiteral(" has no bright rim")));
            QCOMPARE(countIn(light, lamp.area, lamp.dark), 0);
        } else {
            QVERIFY2(countIn(light, lamp.area, lamp.dark) >= 20, qPrintable(which + QStringLiteral(" is not dark")));
            for (QRgb bright : {Palette::Red, Palette::Yellow, Palette::Lime, Palette::White})
                QCOMPARE(countIn(light, lamp.area, bright), 0);
        }
        QVERIFY(countIn(light, lamp.area, Palette::Black) > 0); // the housing shows round every lamp
    }
}

// The store holds face01 to face21 as Tav2(1..21), and a screen reader names
// each by its spoken name from the list; no two faces may share one.
void PicturesTest::listNamesEveryFace()
{
    // Collects the names met so far, so a repeated one is caught at the second face that bears it.
    QStringList spoken;
    for (int n = 1; n <= faceCount; ++n) {
        const auto listed
            = std::find_if(std::begin(Pictures::Manifest), std::end(Pictures::Manifest),
                           [&](const Pictures::Entry& e) { return faceFile(n) == QLatin1StringView(e.name); });
        // This must come before listed is read below, since the end of the list points at no
        // entry.
        QVERIFY2(listed != std::end(Pictures::Manifest), qPrintable(faceFile(n) + QStringLiteral(" is not listed")));
        QVERIFY(!load(faceFile(n)).isNull());
        const QString name = Pictures::SpokenName(n);
        QCOMPARE(name, QString::fromUtf8(listed->spokenName));
        QVERIFY2(!name.isEmpty() && !spoken.contains(name), qPrintable(faceFile(n) + QStringLiteral(": ") + name));
        spoken << name;
    }
    // The numbers just outside 1 to 21, and a negative one, must give an empty name rather than
    // read past the list.
    for (int n : {-1, 0, faceCount + 1})
        QVERIFY2(Pictures::SpokenName(n).isEmpty(), qPrintable(QString::number(n)));
}

void PicturesTest::unlistedNameReadsNothing()
{
    // An empty name, the numbers on either side of the valid faces, and a name with a file
    // extension must all give a null image.
    for (const QString& name : {QString(), QStringLiteral("face00"), QStringLiteral("face22"), QStringLiteral("app16"),
                                QStringLiteral("app.xpm")})
        QVERIFY2(Pictures::Image(name).isNull(), qPrintable(name));
}

// This main creates no GUI application; QImage can be read and compared without one.
QTEST_GUILESS_MAIN(PicturesTest)
#include "unit_pictures.moc"
