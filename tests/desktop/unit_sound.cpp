// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The match sound where no sound server answers: the system beep stands in,
// bell after bell, and the game goes on. (That nothing sounds while the beep
// switch is set is the rules' part: widget-commands and unit-play count the
// beeps.)

#include "platform/sound.h"

#include <QtTest>

class SoundTest : public QObject {
    Q_OBJECT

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
        for (int bell = 1; bell <= 3; ++bell)
            QCOMPARE(Sound::Bell(), Sound::Played::SystemBeep);
    }
};

QTEST_MAIN(SoundTest)
#include "unit_sound.moc"
