// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/sound.h"

#include <QApplication>
#include <QLibrary>

#include <canberra.h>
#include <dlfcn.h>

namespace {
// The sound library and what it brings with it are loaded at the first bell,
// not at start: a game whose pairs are never found, or whose beep is switched
// off, never loads them.
struct SoundLibrary {
    using Create = int (*)(ca_context**);
    using ChangeProps = int (*)(ca_context*, ...);
    using Open = int (*)(ca_context*);
    using Destroy = int (*)(ca_context*);
    using Play = int (*)(ca_context*, uint32_t, ...);

    Create create = nullptr;
    ChangeProps changeProps = nullptr;
    Open open = nullptr;
    Destroy destroy = nullptr;
    Play play = nullptr;
    ca_context* context = nullptr; // null when no server answered

    SoundLibrary()
    {
        QLibrary library(QStringLiteral("canberra"), 0);
        create = reinterpret_cast<Create>(library.resolve("ca_context_create"));
        changeProps = reinterpret_cast<ChangeProps>(library.resolve("ca_context_change_props"));
        open = reinterpret_cast<Open>(library.resolve("ca_context_open"));
        destroy = reinterpret_cast<Destroy>(library.resolve("ca_context_destroy"));
        play = reinterpret_cast<Play>(library.resolve("ca_context_play"));
        if (!create || !changeProps || !open || !destroy || !play || create(&context) != CA_SUCCESS) {
            context = nullptr;
            return;
        }
        changeProps(context, CA_PROP_APPLICATION_NAME, "Tavrin", CA_PROP_APPLICATION_ID, TAVRIN_APP_ID,
                    CA_PROP_APPLICATION_ICON_NAME, TAVRIN_APP_ID, nullptr);
        if (open(context) != CA_SUCCESS) {
            destroy(context);
            context = nullptr;
        }
    }
};

// Where no server answers, the sound library plays through ALSA, which
// without a sound device writes its errors to standard error, eight lines a
// bell. The bell's failure is told by its result; the lines go nowhere.
void Quiet(const char*, int, const char*, int, const char*, ...)
{
}

void QuietAlsa()
{
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    // Only where the sound library has loaded it: the game itself never does.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(Quiet);
    dlclose(alsa);
}

// Made at the first bell and kept for the run, so that later bells cost one
// request to the server.
const SoundLibrary& Library()
{
    static const SoundLibrary library;
    return library;
}
} // namespace

Sound::Played Sound::Bell()
{
    // ca_context_play hands the sound to the server and returns; the server
    // keeps the sample cached, as it is asked for again and again.
    const SoundLibrary& sound = Library();
    QuietAlsa();
    if (sound.context
        && sound.play(sound.context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Pair found",
                      CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr)
            == CA_SUCCESS)
        return Played::ThemeBell;
    QApplication::beep();
    return Played::SystemBeep;
}
