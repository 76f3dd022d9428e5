#include "runtime/sound.h"

#include <QApplication>

#include <canberra.h>

namespace {
// Made at the first bell and kept for the run, so that later bells cost one
// request to the server; null when no server answered that first time.
ca_context* SoundServer()
{
    static ca_context* const context = []() -> ca_context* {
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
            return nullptr;
        ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "Tavrin", CA_PROP_APPLICATION_ID,
                                "org.example.tavrin", CA_PROP_APPLICATION_ICON_NAME, "org.example.tavrin", nullptr);
        if (ca_context_open(made) != CA_SUCCESS) {
            ca_context_destroy(made);
            return nullptr;
        }
        return made;
    }();
    return context;
}
} // namespace

Sound::Played Sound::Bell()
{
    // ca_context_play hands the sound to the server and returns; the server
    // keeps the sample cached, as it is asked for again and again.
    if (ca_context* server = SoundServer();
        server && ca_context_play(server, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Pair found",
                                  CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr) == CA_SUCCESS)
        return Played::ThemeBell;
    QApplication::beep();
    return Played::SystemBeep;
}
