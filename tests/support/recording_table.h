// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/pobal.h"
#include "game/table.h"

#include <QStringList>

#include <array>
#include <functional>
#include <map>

// The game window as the rules see it, kept as plain state, plus a log of the
// calls that tests can read for their order.
class RecordingTable final : public Table {
public:
    // Indexed by slot number, which starts at 1; element 0 belongs to no slot and just keeps the
    // numbering straight.
    std::array<int, SlotCount + 1> picture{}; // 0 = face down
    std::array<bool, SlotCount + 1> enabled = Filled(true);
    // A label has no entry until its text is first set, or until a test reads it with operator[],
    // which adds an empty one.
    std::map<ValueLabel, QString> labelText;
    int scoreHeight = 375;
    // The three lights need an entry from the start, since light() reads them with at(), which
    // throws for a missing key.
    std::map<Hideable, bool> visible{
        {Hideable::TEASER, true}, {Hideable::GOL, false}, {Hideable::CAU, false}, {Hideable::STP, false}};
    // The calls below only ever turn this on, so a test that wants to see it enabled a second time
    // must clear it first.
    bool restartEnabled = false;
    int levelMarker = -1; // none
    int storeLoads = 0;
    QStringList log;
    std::function<QString()> stamp; // optional: appended to each log line, e.g. the fake clock

    void loadPictureStore() override
    {
        ++storeLoads;
        Log(QStringLiteral("store"));
    }
    void showPicture(int slot, int number) override
    {
        // at() throws for a slot past the end before anything is logged, so a bad number stops the
        // test instead of writing outside the array. Slot 0 still gets through.
        picture.at(static_cast<size_t>(slot)) = number;
        Log(QStringLiteral("picture %1 %2").arg(slot).arg(number));
    }
    void repaintSlot(int slot) override { Log(QStringLiteral("repaint %1").arg(slot)); }
    void enableSlot(int slot, bool on) override
    {
        enabled.at(static_cast<size_t>(slot)) = on;
        // The flag is logged as 1 or 0: switching slot 5 off gives "enable 5 0".
        Log(QStringLiteral("enable %1 %2").arg(slot).arg(on));
    }
    void setLabelText(ValueLabel label, const QString& text) override
    {
        labelText[label] = text;
        // The brackets keep an empty text visible in the log, as in "text 1 []". The text goes in
        // last, so a "%1" inside it is left as it is.
        Log(QStringLiteral("text %1 [%2]").arg(static_cast<int>(label) + 1).arg(text));
    }
    void setScoreHeight(int twips) override
    {
        scoreHeight = twips;
        Log(QStringLiteral("height %1").arg(twips));
    }
    void showControl(Hideable control, bool on) override
    {
        visible[control] = on;
        Log(QStringLiteral("show %1 %2").arg(Name(control)).arg(on));
    }
    void enableRestart() override
    {
        restartEnabled = true;
        Log(QStringLiteral("restart enabled"));
    }
    void showLevelMarker(int marker) override
    {
        levelMarker = marker;
        Log(QStringLiteral("marker %1").arg(marker));
    }
    void tell(const News& news) override
    {
        // Apart from the log: news changes nothing on screen.
        told.append(Line(news));
    }

    // What the rules told, one short line a piece: "up 3 10", "pair 10 4", ...
    QStringList told;
    static QString Line(const News& news)
    {
        if (const auto* up = std::get_if<Happening::FaceUp>(&news))
            return QStringLiteral("up %1 %2").arg(up->slot).arg(up->picture);
        if (const auto* pair = std::get_if<Happening::Pair>(&news))
            return QStringLiteral("pair %1 %2").arg(pair->picture).arg(pair->matches);
        if (const auto* miss = std::get_if<Happening::Miss>(&news))
            return QStringLiteral("miss %1 %2").arg(miss->first).arg(miss->second);
        if (std::holds_alternative<Happening::ClockStarted>(news))
            return QStringLiteral("clock");
        if (const auto* preview = std::get_if<Happening::PreviewStarted>(&news))
            return QStringLiteral("preview %1").arg(preview->seconds);
        if (const auto* light = std::get_if<Happening::LightChanged>(&news))
            return QStringLiteral("light ") + Name(light->light);
        if (std::holds_alternative<Happening::PreviewOver>(news))
            return QStringLiteral("preview over");
        if (std::holds_alternative<Happening::NewGame>(news))
            return QStringLiteral("new game");
        // Whatever is left must be GameOver: std::get throws for another kind of news, so a new
        // kind needs its own branch above.
        const auto& over = std::get<Happening::GameOver>(news);
        // No space is put between score and rating; a test must expect them joined.
        return QStringLiteral("over %1 %2%3").arg(over.seconds).arg(over.score).arg(over.rating);
    }

    // The one light shown, or "" when none is.
    QString light() const
    {
        // Names are joined in the order GOL, CAU, STP. If two lights were on at once the result
        // would be "GOLCAU", which equals no single name, so a comparison with one light fails.
        QString shown;
        for (Hideable each : {Hideable::GOL, Hideable::CAU, Hideable::STP})
            if (visible.at(each))
                shown += Name(each);
        return shown;
    }
    static QString Name(Hideable control)
    {
        switch (control) {
        case Hideable::TEASER:
            return QStringLiteral("TEASER");
        case Hideable::GOL:
            return QStringLiteral("GOL");
        case Hideable::CAU:
            return QStringLiteral("CAU");
        case Hideable::STP:
            return QStringLiteral("STP");
        }
        return {};
    }

private:
    static std::array<bool, SlotCount + 1> Filled(bool value)
    {
        // Braces alone cannot do this: {true} would set element 0 and leave the slots false.
        std::array<bool, SlotCount + 1> all{};
        all.fill(value);
        return all;
    }
    // The stamp is asked for as each line is logged, so it gives the moment of the call and not of
    // the later reading.
    void Log(const QString& line) { log.append(stamp ? line + QLatin1Char(' ') + stamp() : line); }
};
