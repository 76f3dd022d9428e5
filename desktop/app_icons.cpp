// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Writes the application icon at every size it is installed in, as
// <pixels>.png in the folder given, for the hicolor icon theme.

#include "store/pictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tavrin_icons <folder>\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tavrin_icons: cannot make %s\n", argv[1]);
        return 1;
    }
    for (int pixels : Pictures::ApplicationIconSizes) {
        const QString file = folder.filePath(QStringLiteral("%1.png").arg(pixels));
        if (!Pictures::ApplicationIconImage(pixels).save(file, "PNG")) {
            std::fprintf(stderr, "tavrin_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
