// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The match sound where no sound server answers: the system beep stands in,
// bell after bell, and the game goes on. (That nothing sounds while the beep
// switch is set is the rules' part: widget-commands and unit-play count the
// beeps.)

#include "platform/sound.h"

#include <QtTest>

#include <cstdio>
#include <unistd.h>

class SoundTest : public QObject {
    Q_OBJECT

    bool belled = false;

private slots:
    void initTestCase()
    {
        // Whatever runs on this machine, no server can answer: only the
        // PulseAudio driver may be used, and it is sent where none listens.
        qputenv("CANBERRA_DRIVER", "pulse");
        qputenv("PULSE_SERVER", "unix:/nonexistent/tavrin-no-sound-server");
    }

    void fallsBackToTheSystemBeep()
    {
        // The first bell tries the server; the later ones find it missing too.
        belled = true;
        for (int bell = 1; bell <= 3; ++bell)
            QCOMPARE(Sound::Bell(), Sound::Played::SystemBeep);
    }

    // With no server, the sound library plays through ALSA; on a machine
    // with no sound device, bell after bell, nothing reaches standard error.
    void noSoundDeviceIsQuiet()
    {
        if (belled)
            QSKIP("the sound library is set up already: unit-sound-no-device runs this case alone");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // An ALSA with no device at all: its configuration defines none.
        QFile config(dir.filePath(QStringLiteral("asound.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.close();
        qputenv("ALSA_CONFIG_PATH", QFile::encodeName(config.fileName()));
        qputenv("CANBERRA_DRIVER", "alsa");

        QTemporaryFile written;
        QVERIFY(written.open());
        std::fflush(stderr);
        const int kept = dup(STDERR_FILENO);
        QVERIFY(kept >= 0);
        dup2(written.handle(), STDERR_FILENO);
        QList<Sound::Played> played;
        for (int bell = 1; bell <= 3; ++bell)
            played.append(Sound::Bell());
        std::fflush(stderr);
        dup2(kept, STDERR_FILENO);
        close(kept);

        for (Sound::Played one : played)
            QCOMPARE(one, Sound::Played::SystemBeep);
        written.seek(0);
        QCOMPARE(QString::fromLocal8Bit(written.readAll()), QString());
    }
};

QTEST_MAIN(SoundTest)
#include "unit_sound.moc"
