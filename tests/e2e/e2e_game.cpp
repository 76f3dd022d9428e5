// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The real game on a display stack of its own (tests/e2e/stack.sh: bare X11,
// X11 with a window manager, or Wayland), played through xdotool and watched
// through screenshots. The functions run in order on one process of the game:
// start-up, the preview, stray keys after the first click, missed pairs in
// the hold, a whole game, Alt+X. The last function starts the game again
// without a display.
//
// With TAVRIN_E2E_SHORT set, a short scenario takes the place of the whole
// one, for the stacks where a fault would show as it does on the others:
// the first click after the hand-over, stray keys, one hold, Restart and one
// preview's lights, Alt+X inside the preview.
//
// With TAVRIN_E2E_WALL_CLOCK set, the game runs under libfaketime with its
// steady clock left alone, and the test sets the game's wall clock: an hour
// forward in the middle of the preview, and the whole game across the end of
// summer time. Neither may change a light's time, the preview's length or the
// seconds the game reports.

#include "display.h"
#include "pixels.h"
#include "places.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <csignal>
#include <functional>
#include <optional>

using namespace pixels;
using namespace places;
using display::DisplayStack;
using display::Window;

namespace {

// Timings of the first preview of a run, in seconds from the faces showing.
// How close to their times the lights come is the benchmark's to measure;
// here a light off by more than this is a fault a player sees, and no busy
// machine's delay. A preview timed by a wall clock set an hour on would be
// off by the whole preview.
constexpr double CautionAt = 17.25;
constexpr double StopAt = 20.7;
constexpr double PreviewEnd = 34.5;
constexpr double LightTolerance = 2.5;
// The hold: at least this long, and under a second, as a player would call it.
constexpr double Hold = 0.5;
constexpr double LongestHold = 1.0;
// The title window stays this long at least before the hand-over (it is due
// at 3 s): more than a busy machine can take from it.
constexpr double ShortestTitle = 1.5;
// Missed pairs on slots not shown since the preview.
constexpr int HoldCount = 12;
// Between screenshots; one grab takes about 80 ms.
constexpr unsigned long PollPause = 40;
// Off-centre allowed where a program places its own window: a pixel of
// rounding, or with a window manager the frame it adds (Mutter's title bar
// is 37 px high).
constexpr int CentreSlack = 1;
constexpr int FrameSlack = 48;
// A message box covers more than this many pixels; the clock on a panel
// changes fewer in a minute.
constexpr int MessageArea = 5000;
// The seconds told are rounded to hundredths.
constexpr double ToldRounding = 0.005;
// Where the wall clock stands for the game under libfaketime: the time zone,
// and a moment some seconds before its clocks went back from 3:00 to 2:00.
const QByteArray WallClockZone = "Europe/Berlin";
const QDateTime BeforeSummerTimeEnds = QDateTime::fromString(QStringLiteral("2026-10-25T00:59:52Z"), Qt::ISODate);

// Pixels of an area, outside a rectangle left out, not of the colour given;
// pixels off the image (a failed grab) count as not the colour.
int CountOtherOutside(const QImage& image, const QRect& area, QRgb colour, const QRect& except)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += !except.contains(x, y) && (!image.rect().contains(x, y) || image.pixel(x, y) != colour);
    return n;
}

bool OutlinedOutside(const QImage& image, const QRect& r, QRgb colour, const QRect& except)
{
    for (const QRect& line : OutlineOf(r))
        if (CountOtherOutside(image, line, colour, except) > 0)
            return false;
    return true;
}

// Pixels that differ between two pictures of the screen, outside the area given.
int CountChanged(const QImage& before, const QImage& after, const QRect& except)
{
    if (before.size() != after.size())
        return before.width() * before.height();
    int n = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            n += !except.contains(x, y) && before.pixel(x, y) != after.pixel(x, y);
    return n;
}

struct Shot {
    QImage image;
    double at = 0;    // test clock, seconds, midway through the grab
    double begun = 0; // the screen showed this at begun or later
    double done = 0;  // and at done or earlier
};

// The GL driver libraries of Mesa and what they bring (gbm, wayland-egl,
// LLVM) that a process has mapped, by file name.
QStringList GlDriversMappedInto(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read %1)").arg(maps.fileName())};
    static const QRegularExpression driver(QStringLiteral(
        "/(libEGL_mesa|libGLX_mesa|libgbm|libwayland-egl|libLLVM|libglapi|libqt-plugin-wayland-egl)[^/]*$"
        "|/dri/[^/]*$|_dri\\.so"));
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/'))).trimmed();
        if (line.contains('/') && driver.match(path).hasMatch() && !found.contains(path))
            found.append(path);
    }
    return found;
}
} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

    std::optional<DisplayStack> display_;
    QString executable_;
    QString marker_; // in the game's environment, and so in everything it starts
    QDir shots_;
    QElapsedTimer clock_;
    QProcess game_;
    QSize screen_;
    Window gameWindow_;
    Window titleWindow_;
    QList<QImage> faces_; // by slot, 1..42, as the preview showed them
    QList<QPair<int, int>> pairs_;
    bool dealKnown_ = false;   // the faces learnt still lie where they were
    QString wallClock_;        // libfaketime's file, where the test sets the game's wall clock
    double gameBegun_ = 0;     // the test's clock at the first board click of the game
    double firstFaceSeen_ = 0; // and when its face had been seen
    int upSlot_ = 0;           // a first click left this slot face up
    QPoint pointer_;           // on the screen, where the test last clicked
    const bool short_ = qEnvironmentVariableIsSet("TAVRIN_E2E_SHORT");

    double Now() const { return clock_.nsecsElapsed() / 1e9; }

    // The game's wall clock, so many seconds from the real one; libfaketime
    // reads the file at every reading of the clock, so it is replaced whole,
    // never seen half written.
    void SetWallClock(qint64 offset) const
    {
        QSaveFile file(wallClock_);
        file.setDirectWriteFallback(false);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(QStringLiteral("%1%2s\n").arg(QLatin1Char(offset < 0 ? '-' : '+')).arg(qAbs(offset)).toUtf8())
                < 0
            || !file.commit())
            qFatal("cannot write %s", qPrintable(wallClock_));
    }

    static QString FakeTimeLibrary()
    {
        for (const char* dir : {"/usr/lib/x86_64-linux-gnu", "/usr/lib/aarch64-linux-gnu", "/usr/lib"}) {
            const QString library = QString::fromLatin1(dir) + QStringLiteral("/faketime/libfaketime.so.1");
            if (QFileInfo::exists(library))
                return library;
        }
        return {};
    }

    // The message box's text, copied as a player copies it: three clicks on
    // the text select it, and xclip reads the X selection while the box
    // still serves it.
    QString MessageText(const QRect& box) const
    {
        // The text is the dark ink in the top part of the box, above its button.
        const QImage image = DisplayStack::Grab().copy(box);
        QRect ink;
        for (int y = 0; y < image.height() * 2 / 5; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        if (ink.isEmpty())
            return {};
        const QPoint at = box.topLeft() + ink.center();
        display::Xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                          QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"),
                          QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        QString text;
        WaitFor(3, [&] {
            text = QString::fromUtf8(
                display::Run(QStringLiteral("xclip"),
                             {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("primary")}));
            return !text.isEmpty();
        });
        return text;
    }

    bool GameRunning() const { return game_.state() == QProcess::Running && !gameWindow_.client.isNull(); }

    QList<Window> GameWindows(const QSize& size) const { return display_->WindowsOf(game_.processId(), size); }

    std::optional<Window> WindowSized(const QSize& size) const
    {
        const QList<Window> windows = GameWindows(size);
        return windows.isEmpty() ? std::nullopt : std::optional<Window>(windows.first());
    }

    bool CentredOnScreen(const QRect& window) const
    {
        const int slack = display_->HasWindowManager() ? FrameSlack : CentreSlack;
        return qAbs(window.x() - (screen_.width() - window.width()) / 2) <= slack
            && qAbs(window.y() - (screen_.height() - window.height()) / 2) <= slack;
    }

    void ReportPlace(const QString& window, const QRect& client) const
    {
        qInfo("%s window's client area at %d,%d, %d,%d off the centre", qPrintable(window), client.x(), client.y(),
              client.x() - (screen_.width() - client.width()) / 2,
              client.y() - (screen_.height() - client.height()) / 2);
    }

    // The area of the screen given; where the stack reads what the game drew
    // from its windows (ReadsWindowContents), the game window's or the title
    // window's contents instead of their place on the screen.
    Shot Grab(const QRect& area) const
    {
        QString window;
        if (display_->ReadsWindowContents())
            for (const Window& own : {gameWindow_, titleWindow_})
                if (!own.id.isEmpty() && own.client == area)
                    window = own.id;
        Shot shot;
        shot.begun = Now();
        shot.image = window.isEmpty() ? DisplayStack::Grab() : DisplayStack::Grab(window);
        shot.done = Now();
        shot.at = (shot.begun + shot.done) / 2;
        if (!area.isNull() && window.isEmpty())
            shot.image = shot.image.copy(area);
        return shot;
    }

    Shot GrabGame() const { return Grab(gameWindow_.client); }

    void Keep(const QImage& image, const QString& name) const
    {
        image.save(shots_.filePath(name + QStringLiteral(".png")));
    }

    // Polls the area until the test holds on it, for at most the seconds
    // given; the last shot it did not hold on goes to notYet.
    template <typename Test>
    std::optional<Shot> GrabUntil(double seconds, Test test, const QRect& area, Shot* notYet = nullptr) const
    {
        const double deadline = Now() + seconds;
        Shot shot;
        do {
            shot = Grab(area);
            if (test(shot.image))
                return shot;
            if (notYet)
                *notYet = shot;
            QThread::msleep(PollPause);
        } while (Now() < deadline);
        return std::nullopt;
    }

    template <typename Test> std::optional<Shot> GrabUntil(double seconds, Test test, Shot* notYet = nullptr) const
    {
        return GrabUntil(seconds, test, gameWindow_.client, notYet);
    }

    // What a hold of the faces shown from a click looked like: the click
    // began at clicked and ended at clickDone; down is the first shot that
    // saw the faces gone, stillUp the last one before it. The game holds
    // from the moment it takes the click, so down was drawn at least a hold
    // after clicked, however late anything ran; over a second is seen only
    // where a shot taken after that showed a face still up.
    static QString HoldFault(double clicked, double clickDone, const Shot& down, const Shot& stillUp)
    {
        if (down.done - clicked < Hold)
            return QStringLiteral("held only %1 s").arg(down.done - clicked);
        if (stillUp.begun - clickDone > LongestHold)
            return QStringLiteral("held over %1 s").arg(stillUp.begun - clickDone);
        return {};
    }

    template <typename Test> bool WaitFor(double seconds, Test test) const
    {
        const double deadline = Now() + seconds;
        while (!test()) {
            if (Now() >= deadline)
                return false;
            QThread::msleep(PollPause);
        }
        return true;
    }

    void ClickAt(const QPoint& client)
    {
        pointer_ = gameWindow_.client.topLeft() + client;
        DisplayStack::Click(pointer_);
    }

    // Where a slot is clicked: on a stack that draws its pointer, low and to
    // the right in the slot, so that the pointer, which hangs down and to the
    // right of where it points, leaves most of the face in sight.
    QPoint SlotPoint(int slot) const
    {
        return display_->DrawsPointer() ? CellOf(slot).topLeft() + QPoint(26, 26) : CentreOf(slot);
    }

    // What a pointer drawn into the picture may cover, on the game window:
    // from a little above and left of where it points to well below and right.
    QRect PointerBox() const
    {
        if (!display_->DrawsPointer() || pointer_.isNull())
            return {};
        return QRect(pointer_ - gameWindow_.client.topLeft() - QPoint(6, 6), QSize(40, 40));
    }

    bool FaceDown(const QImage& game, int slot) const
    {
        return OutlinedOutside(game, CellOf(slot), Black, PointerBox())
            && CountOtherOutside(game, InteriorOf(slot), White, PointerBox()) == 0;
    }

    bool FaceShown(const QImage& game, int slot) const
    {
        return CountOtherOutside(game, InteriorOf(slot), White, PointerBox()) > 0;
    }

    bool AllSlots(const QImage& game, bool (EndToEndTest::*test)(const QImage&, int) const) const
    {
        for (int slot = 1; slot <= SlotCount; ++slot)
            if (!(this->*test)(game, slot))
                return false;
        return true;
    }

    void PressKeys(const QString& keys) const { display_->PressKeys(gameWindow_.id, keys); }

    bool ShowsItsFace(const QImage& game, int slot) const
    {
        const QRect interior = InteriorOf(slot);
        const QImage face = faces_[slot];
        if (face.size() != interior.size())
            return false;
        const QRect except = PointerBox();
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QPoint at = interior.topLeft() + QPoint(x, y);
                if (!except.contains(at) && (!game.rect().contains(at) || game.pixel(at) != face.pixel(x, y)))
                    return false;
            }
        return true;
    }

    // Processes with the game's marker in their environment: the game and
    // whatever it started, however far it went off on its own.
    QStringList ProcessesOfTheGame() const
    {
        const QByteArray marker = QByteArray(1, '\0') + "TAVRIN_E2E_GAME=" + marker_.toUtf8() + '\0';
        QStringList found;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            entry.toLongLong(&number);
            QFile environment(QStringLiteral("/proc/%1/environ").arg(entry));
            if (!number || !environment.open(QIODevice::ReadOnly))
                continue;
            if (!(QByteArray(1, '\0') + environment.readAll()).contains(marker))
                continue;
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (!command.open(QIODevice::ReadOnly))
                continue; // it has ended since
            found.append(entry + QLatin1Char(' ')
                         + QString::fromLocal8Bit(command.readAll().replace('\0', ' ')).trimmed());
        }
        return found;
    }

    // The pointer over Exit, then back where it clicked, on a slot: the hint
    // line shows Exit's hint, then the slot's again (slotHint, as the hint
    // line showed it). The game handles its events in turn, so by then it
    // has handled, and drawn, everything sent before the pointer moved: what
    // the window then shows is what that left. Null if the hint line did not
    // follow the pointer.
    std::optional<QImage> PointerThereAndBack(const QImage& slotHint)
    {
        DisplayStack::MovePointer(gameWindow_.client.topLeft() + ExitButton.center());
        const auto over = GrabUntil(5, [&](const QImage& image) { return image.copy(HintLine) != slotHint; });
        DisplayStack::MovePointer(pointer_);
        if (!over)
            return std::nullopt;
        const auto back = GrabUntil(5, [&](const QImage& image) { return image.copy(HintLine) == slotHint; });
        return back ? std::optional<QImage>(back->image) : std::nullopt;
    }

    // The game window once everything sent to it so far has been drawn; the
    // pointer last clicked a slot, whose hint the hint line shows since the
    // click was seen (seen).
    std::optional<QImage> SettledAfter(const QImage& seen) { return PointerThereAndBack(seen.copy(HintLine)); }

    // Keys that are no access key leave the game as it was: the game
    // running, its window where it was, the face up still up (faceUp), every
    // pixel as before.
    template <typename FaceUp> void StrayKeysChangeNothing(const QImage& before, FaceUp faceUp)
    {
        for (const char* key : {"space", "Return", "KP_Enter", "Escape", "x", "r", "t"}) {
            const QString name = QString::fromLatin1(key);
            PressKeys(name);
            // A key's effect is drawn by the time a later event's is.
            const std::optional<QImage> settled = PointerThereAndBack(before.copy(HintLine));
            const QImage after = settled ? *settled : GrabGame().image;
            if (after != before)
                Keep(DisplayStack::Grab(), QStringLiteral("07-after-") + name);
            const bool windowStays = GameWindows(GameSize).contains(gameWindow_);
            // A window gone may be a program on its way out.
            if (!windowStays)
                game_.waitForFinished(5000);
            QVERIFY2(game_.state() == QProcess::Running, qPrintable(name + QStringLiteral(" ended the game")));
            QVERIFY2(windowStays, qPrintable(name + QStringLiteral(" took the game window away or moved it")));
            QVERIFY2(faceUp(after), qPrintable(name + QStringLiteral(" turned the first face down")));
            QVERIFY2(settled,
                     qPrintable(QStringLiteral("after ") + name
                                + QStringLiteral(" the hint line did not follow the pointer to Exit and back")));
            QVERIFY2(after == before, qPrintable(name + QStringLiteral(" changed the game window")));
        }
    }

private slots:
    void initTestCase()
    {
        clock_.start();
        const std::optional<display::Kind> stack = display::KindNamed(qEnvironmentVariable("TAVRIN_E2E_STACK"));
        QVERIFY2(stack, "run through tests/e2e/stack.sh, which names the display stack");
        executable_ = qEnvironmentVariable("TAVRIN_EXECUTABLE");
        QVERIFY2(QFileInfo(executable_).isExecutable(), "TAVRIN_EXECUTABLE must name the built game");
        for (const char* tool : {"xdotool", "xwininfo", "import"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "no X display");
        display_.emplace(*stack);
        marker_ = QStringLiteral("%1-%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(qEnvironmentVariable("TAVRIN_E2E_STACK"));

        shots_.setPath(QDir::current().filePath(
            QStringLiteral("e2e-shots-") + qEnvironmentVariable("TAVRIN_E2E_STACK")
            + (qEnvironmentVariableIsSet("TAVRIN_E2E_WALL_CLOCK") ? QStringLiteral("-wall-clock") : QString())));
        shots_.removeRecursively();
        QVERIFY(shots_.mkpath(QStringLiteral(".")));
        qInfo("screenshots go to %s", qPrintable(shots_.absolutePath()));

        screen_ = display_->ScreenSize();
        QVERIFY(screen_.width() > 0 && screen_.height() > 0);

        if (qEnvironmentVariableIsSet("TAVRIN_E2E_WALL_CLOCK")) {
            QVERIFY2(!FakeTimeLibrary().isEmpty(), "libfaketime is missing (tools/packages.sh installs faketime)");
            QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(), "xclip");
            QVERIFY2(display_->NamesWindows(), "the wall clock run reads the message through the X clipboard");
            wallClock_ = shots_.filePath(QStringLiteral("faketime"));
            SetWallClock(0);
        }
    }

    void cleanupTestCase()
    {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
        // Nothing the game started outlives the test.
        for (const QString& process : ProcessesOfTheGame())
            ::kill(static_cast<pid_t>(process.section(QLatin1Char(' '), 0, 0).toLongLong()), SIGKILL);
    }

    // The title window comes first, then the game window with a face-down board.
    void startShowsTitleThenBoard()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVRIN_E2E_GAME"), marker_);
        if (!wallClock_.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), FakeTimeLibrary());
            environment.insert(QStringLiteral("FAKETIME_TIMESTAMP_FILE"), wallClock_);
            environment.insert(QStringLiteral("FAKETIME_NO_CACHE"), QStringLiteral("1"));
            environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
            environment.insert(QStringLiteral("TZ"), QString::fromLatin1(WallClockZone));
        }
        game_.setProcessEnvironment(environment);
        game_.setProgram(executable_);
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        game_.start();
        QVERIFY(game_.waitForStarted());
        const double started = Now();

        // Once painted: teal, the two icon boxes, the yellow and red words.
        QList<Window> windows;
        QVERIFY2(WaitFor(10, [&] { return !(windows = GameWindows(TitleSize)).isEmpty(); }), "no title window");
        const double titleSeen = Now();
        qInfo("title window found %.2f s after the start", titleSeen - started);
        QCOMPARE(windows.size(), 1);
        titleWindow_ = windows.first();
        const QRect title = titleWindow_.client;
        ReportPlace(QStringLiteral("title"), title);
        if (display_->ProgramPlacesWindows())
            QVERIFY2(CentredOnScreen(title), "title window not centred");

        // Mutter 48 may show the window's first frames filtered, its edges
        // blurred by a fraction of a pixel: the picture counts once it
        // stands as drawn, with both icon boxes outlined.
        const auto drawn = [](const QImage& image) {
            return CountOf(image, image.rect(), Teal) > image.width() * image.height() * 3 / 4
                && OutlinedIn(image, LeftIcon, Black) && OutlinedIn(image, RightIcon, Black);
        };
        const std::optional<Shot> painted = GrabUntil(3, drawn, title);
        const Shot shot = painted ? *painted : Grab(title);
        Keep(shot.image, QStringLiteral("01-title"));
        QVERIFY2(painted, "title window never stood teal with both icon boxes outlined");
        for (const QRect& icon : {LeftIcon, RightIcon}) {
            QVERIFY2(OutlinedIn(shot.image, icon, Black), "icon box has no black border");
            QVERIFY2(CountOther(shot.image, icon.adjusted(1, 1, -1, -1), Teal) > 500, "icon box is empty");
        }
        QVERIFY2(CountOf(shot.image, TitleWords, Yellow) > 50, "no yellow words on the title");
        QVERIFY2(CountOf(shot.image, TitleWords, Red) > 50, "no red word on the title");
        if (WindowSized(GameSize))
            Keep(DisplayStack::Grab(), QStringLiteral("01-title-and-game"));
        QVERIFY2(!WindowSized(GameSize), "game window shown together with the title");

        // The hand-over after 3 s: the game window appears, the title window goes.
        std::optional<Window> game;
        QVERIFY2(WaitFor(8, [&] { return (game = WindowSized(GameSize)).has_value(); }), "no game window");
        const double handedOver = Now() - titleSeen;
        QVERIFY2(handedOver > ShortestTitle,
                 qPrintable(QStringLiteral("title window shown for only %1 s").arg(handedOver)));
        QVERIFY2(WaitFor(5, [&] { return !WindowSized(TitleSize); }), "title window stays after the hand-over");
        qInfo("game window appeared %.2f s after the title window", handedOver);

        gameWindow_ = *game;
        const QRect& client = gameWindow_.client;
        if (display_->NamesWindows()) {
            QCOMPARE(DisplayStack::NameOf(gameWindow_), QStringLiteral("Tavrin"));
            QVERIFY(DisplayStack::WindowsNamed(QStringLiteral("Tavrin")).contains(gameWindow_.id));
        }
        ReportPlace(QStringLiteral("game"), client);
        if (display_->ProgramPlacesWindows())
            QVERIFY2(CentredOnScreen(client), "game window not centred");
        // A frame over the game window on every Wayland stack, a title bar
        // of one colour just above the client area: Qt's own where the
        // compositor draws none (Weston, Mutter, KWin without a decoration
        // plugin), which Qt 6.4 draws only with a client buffer integration;
        // Breeze's on KWin. KWin's desktop is black, and so would the bar be
        // with neither.
        if (display_->OnWayland()) {
            const QImage screen = DisplayStack::Grab();
            const QRect bar(client.left() + 8, client.top() - 16, client.width() - 120, 8);
            const QRgb colour = screen.pixel(bar.topLeft());
            QVERIFY2(bar.top() >= 0 && CountOf(screen, bar, colour) > bar.width() * bar.height() * 9 / 10
                         && !(display_->kind() == display::Kind::WaylandKwin && colour == Black),
                     "the game window has no frame");
            // Every window is drawn into shared memory: no GL driver (the
            // GLVND stubs QtGui links load none by themselves).
            const QStringList drivers = GlDriversMappedInto(game_.processId());
            QVERIFY2(drivers.isEmpty(), qPrintable(QStringLiteral("GL drivers mapped: ") + drivers.join(u' ')));
        }

        const auto board
            = GrabUntil(3, [this](const QImage& image) { return AllSlots(image, &EndToEndTest::FaceDown); });
        const QImage image = board ? board->image : GrabGame().image;
        Keep(image, QStringLiteral("02-board"));
        Keep(DisplayStack::Grab(), QStringLiteral("02-screen"));
        for (int slot = 1; slot <= SlotCount; ++slot)
            QVERIFY2(FaceDown(image, slot), qPrintable(QStringLiteral("slot %1 is not a face-down square").arg(slot)));

        // Teal all round the board, up to the labels and the buttons; the lights hidden.
        QCOMPARE(CountOf(image, AroundBoard, Teal),
                 AroundBoard.width() * AroundBoard.height() - Board.width() * Board.height());
        for (const QRect& edge : OutlineOf(Board.adjusted(-1, -1, 1, 1)))
            QVERIFY2(AllOf(image, edge, Teal), "board edge not on teal");

        QVERIFY2(!HoldsText(image, StartLabel, LightYellow), "start time shown before the first click");
        QVERIFY2(!HoldsText(image, StopLabel, LightYellow), "stop time shown before the game");
        QVERIFY2(!HoldsText(image, ScoreLabel, LightCyan), "score shown before the game");
        QVERIFY2(CountOther(image, TeaseButton, Teal) > 0, "no Tease button");
    }

    // Tease: every face under the go, caution and stop lights, then face down again.
    void teaseShowsEveryFaceUnderTheLights()
    {
        if (short_)
            QSKIP("the short scenario");
        if (!GameRunning())
            QSKIP("the game did not start");

        enum class Phase { Waiting, Go, Caution, Stop, Done } phase = Phase::Waiting;
        QImage lights[3];
        double facesAt = 0, cautionAt = 0, stopAt = 0, endAt = 0;
        double last = Now(); // previous shot, or the click
        QImage revealed, latest;
        QString fault;
        bool wallClockSet = false;

        ClickAt(TeaseButton.center());
        const double clicked = last;
        const double deadline = Now() + PreviewEnd + 10;
        while (phase != Phase::Done && fault.isEmpty() && Now() < deadline) {
            const Shot shot = GrabGame();
            const QImage& image = shot.image;
            const QImage light = image.copy(LightSquare);
            const bool lit = CountOther(image, LightSquare, Teal) > 20;
            const bool facesUp = AllSlots(image, &EndToEndTest::FaceShown);
            const double between = (last + shot.at) / 2;
            switch (phase) {
            case Phase::Waiting:
                if (facesUp && facesAt == 0)
                    facesAt = between;
                if (facesUp && lit) {
                    lights[0] = light;
                    revealed = image;
                    Keep(image, QStringLiteral("03-preview-go"));
                    phase = Phase::Go;
                    // Slots are disabled now: this click must not start the game.
                    ClickAt(SlotPoint(1));
                } else if (facesAt && shot.at - facesAt > 1) {
                    fault = QStringLiteral("faces shown without the go light");
                }
                break;
            case Phase::Go:
            case Phase::Caution: {
                if (!wallClock_.isEmpty() && !wallClockSet && shot.at - facesAt > 5) {
                    SetWallClock(3600); // set an hour forward
                    wallClockSet = true;
                }
                const int shown = phase == Phase::Go ? 0 : 1;
                if (!facesUp || !lit) {
                    fault = QStringLiteral("faces or light gone before the stop light");
                } else if (light != lights[shown]) {
                    lights[shown + 1] = light;
                    (phase == Phase::Go ? cautionAt : stopAt) = between;
                    Keep(image,
                         phase == Phase::Go ? QStringLiteral("04-preview-caution") : QStringLiteral("05-preview-stop"));
                    if (HoldsText(image, StartLabel, LightYellow))
                        fault = QStringLiteral("a click on a slot started the game during the preview");
                    phase = phase == Phase::Go ? Phase::Caution : Phase::Stop;
                }
                break;
            }
            case Phase::Stop:
                // Frames caught while the board repaints are neither.
                if (!lit && AllSlots(image, &EndToEndTest::FaceDown)) {
                    endAt = between;
                    Keep(image, QStringLiteral("06-preview-end"));
                    phase = Phase::Done;
                } else if (facesUp && lit && light != lights[2]) {
                    fault = QStringLiteral("the stop light changed");
                }
                break;
            case Phase::Done:
                break;
            }
            latest = image;
            last = shot.at;
            QThread::msleep(PollPause);
        }
        if (phase != Phase::Done)
            Keep(latest, QStringLiteral("preview-fault"));
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(phase == Phase::Done, qPrintable(QStringLiteral("preview stuck in phase %1").arg(int(phase))));

        qInfo("faces %.2f s after the click; caution at %.2f s, stop at %.2f s, face down at %.2f s", facesAt - clicked,
              cautionAt - facesAt, stopAt - facesAt, endAt - facesAt);
        const auto near = [](double seen, double expected) { return qAbs(seen - expected) <= LightTolerance; };
        QVERIFY2(near(cautionAt - facesAt, CautionAt), "caution light off its time");
        QVERIFY2(near(stopAt - facesAt, StopAt), "stop light off its time");
        QVERIFY2(near(endAt - facesAt, PreviewEnd), "preview did not end on time");
        QVERIFY2(lights[0] != lights[1] && lights[1] != lights[2] && lights[0] != lights[2],
                 "the three lights do not look different");
        for (int i = 0; i < 3; ++i)
            Keep(lights[i].scaled(128, 128), QStringLiteral("light-%1").arg(i));

        const auto after = GrabUntil(5, [](const QImage& image) { return AllOf(image, TeaseButton, Teal); });
        QVERIFY2(after, "Tease button still shown after the preview");
        QVERIFY2(!HoldsText(after->image, StartLabel, LightYellow), "the preview started the game clock");

        // Learn the faces: equal pictures give equal crops, two slots each.
        faces_ = QList<QImage>(SlotCount + 1);
        QList<int> groupOf(SlotCount + 1, -1);
        QList<QList<int>> groups;
        for (int slot = 1; slot <= SlotCount; ++slot) {
            faces_[slot] = revealed.copy(InteriorOf(slot));
            for (int g = 0; g < groups.size() && groupOf[slot] < 0; ++g)
                if (faces_[groups[g].first()] == faces_[slot])
                    groupOf[slot] = g;
            if (groupOf[slot] < 0) {
                groupOf[slot] = int(groups.size());
                groups.append(QList<int>());
            }
            groups[groupOf[slot]].append(slot);
        }
        QCOMPARE(groups.size(), PairCount);
        for (const QList<int>& group : groups) {
            QVERIFY2(group.size() == 2,
                     qPrintable(QStringLiteral("slot %1 has %2 equal faces").arg(group.first()).arg(group.size())));
            pairs_.append({group[0], group[1]});
        }
        dealKnown_ = true;
    }

    // The first click hides Tease. Then keys that are no access key leave the
    // game as it was: the window, the face shown, every pixel.
    void strayKeysAfterTheFirstClickChangeNothing()
    {
        if (short_)
            QSKIP("the short scenario");
        if (!GameRunning() || !dealKnown_)
            QSKIP("needs the running game and the faces from the preview");
        const int first = pairs_[0].first;
        if (!wallClock_.isEmpty()) // the game runs across the end of summer time
            SetWallClock(QDateTime::currentDateTimeUtc().secsTo(BeforeSummerTimeEnds));
        gameBegun_ = Now();
        ClickAt(SlotPoint(first));
        const auto shot = GrabUntil(5, [&](const QImage& image) {
            return ShowsItsFace(image, first) && HoldsText(image, StartLabel, LightYellow);
        });
        QVERIFY2(shot, "first face or start time not shown after the first click");
        firstFaceSeen_ = shot->done;
        Keep(shot->image, QStringLiteral("07-first-face"));
        upSlot_ = first;
        const std::optional<QImage> settled = SettledAfter(shot->image);
        QVERIFY2(settled, "the hint line did not follow the pointer to Exit and back");
        const QImage before = *settled;

        dealKnown_ = false; // until every key has been shown to change nothing
        StrayKeysChangeNothing(before, [&](const QImage& after) { return ShowsItsFace(after, first); });
        if (QTest::currentTestFailed())
            return;
        dealKnown_ = true;
    }

    // Missed pairs on fresh slots: the second face is on screen inside the
    // half-second hold, then both turn face down, and not before its end.
    void holdShowsTheSecondFaceOfAMiss()
    {
        if (short_)
            QSKIP("the short scenario");
        if (!GameRunning() || !dealKnown_)
            QSKIP("needs the running game and the faces from the preview");
        // Slots not shown since the preview, no two consecutive ones a pair.
        QList<int> fresh;
        for (int p = 1; p < PairCount; ++p)
            fresh.append(pairs_[p].first);
        for (int p = 1; p < PairCount; ++p)
            fresh.append(pairs_[p].second);
        if (upSlot_ == 0) {
            upSlot_ = pairs_[0].first;
            ClickAt(SlotPoint(upSlot_));
        }

        int seen = 0;
        QStringList faults;
        for (int hold = 0; hold < HoldCount; ++hold) {
            const int first = hold == 0 ? upSlot_ : fresh[2 * hold - 1];
            const int second = fresh[2 * hold];
            if (hold > 0) {
                ClickAt(SlotPoint(first));
                QVERIFY2(GrabUntil(5, [&](const QImage& image) { return ShowsItsFace(image, first); }),
                         qPrintable(QStringLiteral("slot %1 not turned up").arg(first)));
            }
            const auto down = [&](const QImage& image) { return FaceDown(image, first) && FaceDown(image, second); };
            const double clicked = Now();
            ClickAt(SlotPoint(second));
            const double clickDone = Now();
            auto shot = GrabUntil(3, [&](const QImage& image) {
                return (ShowsItsFace(image, first) && ShowsItsFace(image, second)) || down(image);
            });
            Shot stillUp;
            if (shot && !down(shot->image)) {
                stillUp = *shot;
                ++seen;
                if (seen == 1)
                    Keep(shot->image, QStringLiteral("08-miss-held"));
            } else {
                faults.append(
                    QStringLiteral("slot %1 with %2: second face not seen in the hold").arg(first).arg(second));
            }
            if (!shot || !down(shot->image))
                shot = GrabUntil(3, down, &stillUp);
            QVERIFY2(shot, qPrintable(QStringLiteral("slots %1 and %2 stay up after a miss").arg(first).arg(second)));
            if (hold == 0)
                Keep(shot->image, QStringLiteral("09-miss-down"));
            if (const QString fault = HoldFault(clicked, clickDone, *shot, stillUp); !fault.isEmpty())
                faults.append(QStringLiteral("slots %1 and %2 %3").arg(first).arg(second).arg(fault));
            if (!AllSlots(shot->image, &EndToEndTest::FaceDown))
                faults.append(
                    QStringLiteral("after the miss of %1 and %2 not every slot is down").arg(first).arg(second));
        }
        upSlot_ = 0;
        qInfo("second face seen in %d of %d holds", seen, HoldCount);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // One whole game from the learnt faces: every match stays up, the score
    // counts it after the hold, and the last one brings the message and the score.
    void playingEveryPairEndsInAScore()
    {
        if (short_)
            QSKIP("the short scenario");
        if (!GameRunning() || !dealKnown_ || upSlot_ != 0 || gameBegun_ == 0)
            QSKIP("needs the running game, the faces from the preview, its clock started and no slot left up");
        const QStringList namedBefore = DisplayStack::WindowsNamed(QStringLiteral("Tavrin"));
        QImage screenBefore;

        // Every pair in turn; each match stays up, the rest stays down.
        QImage score = GrabGame().image.copy(ScoreLabel);
        std::optional<Shot> shot;
        double lastClick = 0;
        for (int p = 0; p < PairCount; ++p) {
            const auto [a, b] = pairs_[p];
            ClickAt(SlotPoint(a));
            QVERIFY2(GrabUntil(5, [&](const QImage& image) { return ShowsItsFace(image, a); }),
                     qPrintable(QStringLiteral("slot %1 not turned up").arg(a)));
            if (p == PairCount - 1)
                screenBefore = DisplayStack::Grab();
            const double second = Now();
            ClickAt(SlotPoint(b));
            const double clickDone = Now();
            if (p == PairCount - 1) {
                lastClick = second;
                break;
            }
            // The count changes only after the hold.
            Shot notCounted;
            shot = GrabUntil(
                Hold + 3, [&](const QImage& image) { return image.copy(ScoreLabel) != score; }, &notCounted);
            QVERIFY2(shot, qPrintable(QStringLiteral("score label did not count match %1").arg(p + 1)));
            const QString fault = HoldFault(second, clickDone, *shot, notCounted);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("match %1 %2").arg(p + 1).arg(fault)));
            score = shot->image.copy(ScoreLabel);
            Keep(shot->image, QStringLiteral("10-pair-%1").arg(p + 1, 2, 10, QLatin1Char('0')));
            for (int q = 0; q < PairCount; ++q)
                for (int slot : {pairs_[q].first, pairs_[q].second})
                    QVERIFY2(q <= p ? ShowsItsFace(shot->image, slot) : FaceDown(shot->image, slot),
                             qPrintable(QStringLiteral("after %1 matches slot %2 is wrong").arg(p + 1).arg(slot)));
        }

        // The 21st match: a modal message box of its own, closed with Return.
        // X11 names it; on Wayland it shows as a window over or beside the
        // game window.
        if (display_->NamesWindows()) {
            QStringList named;
            QVERIFY2(WaitFor(5,
                             [&] {
                                 return (named = DisplayStack::WindowsNamed(QStringLiteral("Tavrin"))).size()
                                     == namedBefore.size() + 1;
                             }),
                     "no message box after the last pair");
            const double boxSeen = Now();
            QString box;
            for (const QString& window : named)
                if (!namedBefore.contains(window))
                    box = window;
            QVERIFY(!box.isEmpty());
            Keep(DisplayStack::Grab(), QStringLiteral("11-message"));
            // The seconds told are the seconds played, on the test's own clock.
            const bool readable = !QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty();
            const QString text = readable ? MessageText(DisplayStack::ClientArea(box)) : QString();
            display_->PressKeys(box, QStringLiteral("Return"));
            QVERIFY2(WaitFor(5, [&] { return !DisplayStack::WindowsNamed(QStringLiteral("Tavrin")).contains(box); }),
                     "Return did not close the message");
            if (readable) {
                const QRegularExpressionMatch told = QRegularExpression(QStringLiteral("^(\\d*\\.\\d\\d) Seconds$"),
                                                                        QRegularExpression::MultilineOption)
                                                         .match(text);
                QVERIFY2(told.hasMatch(), qPrintable(QStringLiteral("the message reads: ") + text));
                // The game took the first click between its start and the
                // first face seen, and the last between its start and the
                // box seen: what it tells lies between, however late it ran.
                const double longest = boxSeen - gameBegun_, shortest = lastClick - firstFaceSeen_;
                const double seconds = told.captured(1).toDouble();
                qInfo("the game told %s seconds; the game lasted between %.2f and %.2f s on the test's clock",
                      qPrintable(told.captured(1)), shortest, longest);
                QVERIFY2(seconds > shortest - ToldRounding && seconds < longest + ToldRounding,
                         qPrintable(QStringLiteral("a game of %1 to %2 s told as %3 Seconds")
                                        .arg(shortest)
                                        .arg(longest)
                                        .arg(told.captured(1))));
            }
        } else {
            const auto boxShown = [&](const QImage& screen) {
                return CountChanged(screenBefore, screen, gameWindow_.client) > MessageArea
                    || !SurfacesOf(screen, GameSize, Teal).contains(gameWindow_.client);
            };
            QImage screen;
            QVERIFY2(WaitFor(5, [&] { return boxShown(screen = DisplayStack::Grab()); }),
                     "no message box after the last pair");
            Keep(screen, QStringLiteral("11-message"));
            PressKeys(QStringLiteral("Return"));
            QVERIFY2(WaitFor(5, [&] { return !boxShown(DisplayStack::Grab()); }), "Return did not close the message");
        }

        // The score label grows with the score; both times are shown. Where
        // the box was, the board shows once the game has redrawn what the box
        // uncovered: a window gone from the list is not yet a window redrawn.
        const QRect finalScore(ScoreLabel.topLeft(), QSize(ScoreLabel.width(), FinalScoreHeight));
        const auto everyFaceUp = [this](const QImage& image) {
            for (int slot = 1; slot <= SlotCount; ++slot)
                if (!ShowsItsFace(image, slot))
                    return false;
            return true;
        };
        shot = GrabUntil(
            5, [&](const QImage& image) { return OutlinedIn(image, finalScore, Black) && everyFaceUp(image); });
        const QImage image = shot ? shot->image : GrabGame().image;
        Keep(image, QStringLiteral("12-score"));
        QVERIFY2(OutlinedIn(image, finalScore, Black), "score label has not grown to its final height");
        QVERIFY2(AllOf(image, QRect(finalScore.left(), finalScore.bottom() + 1, finalScore.width(), 1), Teal),
                 "score label reaches below its final height");
        QVERIFY2(HoldsText(image, finalScore, LightCyan), "no score");
        QVERIFY2(CountOf(image, finalScore.adjusted(1, 1, -1, -1), LightCyan) > finalScore.width() * 40,
                 "score label is not light cyan");
        QVERIFY2(HoldsText(image, StartLabel, LightYellow), "no start time");
        QVERIFY2(HoldsText(image, StopLabel, LightYellow), "no stop time");
        for (int slot = 1; slot <= SlotCount; ++slot)
            QVERIFY2(ShowsItsFace(image, slot), qPrintable(QStringLiteral("slot %1 not up at the end").arg(slot)));
    }

    // The first click after the hand-over, half a second after the board
    // showed, turns its slot up and starts the clock; stray keys then change
    // nothing.
    void firstClickAfterTheHandOverTurnsItsSlotUp()
    {
        if (!short_)
            QSKIP("the whole scenario");
        if (!GameRunning())
            QSKIP("the game did not start");
        constexpr int slot = 1;
        QThread::msleep(500);
        gameBegun_ = Now();
        ClickAt(SlotPoint(slot));
        const auto shot = GrabUntil(5, [&](const QImage& image) {
            return FaceShown(image, slot) && HoldsText(image, StartLabel, LightYellow);
        });
        Keep(shot ? shot->image : GrabGame().image, QStringLiteral("07-first-face"));
        if (display_->ReadsWindowContents()) {
            const QImage screen = DisplayStack::Grab().copy(gameWindow_.client);
            Keep(screen, QStringLiteral("07-first-face-on-the-screen"));
            qInfo("the game window shows slot %d up; the screen %s", slot,
                  FaceShown(screen, slot) ? "shows it too" : "still shows the window's first frame");
        }
        QVERIFY2(shot, "the first click after the hand-over did not turn its slot up, or started no clock");
        upSlot_ = slot;

        const std::optional<QImage> settled = SettledAfter(shot->image);
        QVERIFY2(settled, "the hint line did not follow the pointer to Exit and back");
        StrayKeysChangeNothing(*settled, [&](const QImage& after) { return FaceShown(after, slot); });
    }

    // A second slot: its face is on the screen inside the half-second hold,
    // and only after the hold do both turn face down, or count as a pair.
    void holdShowsTheSecondFace()
    {
        if (!short_)
            QSKIP("the whole scenario");
        if (!GameRunning() || upSlot_ == 0)
            QSKIP("needs the running game with a first face up");
        const int first = upSlot_, second = first + 1;
        const QImage score = GrabGame().image.copy(ScoreLabel);
        const auto over = [&](const QImage& image) {
            return (FaceDown(image, first) && FaceDown(image, second)) || image.copy(ScoreLabel) != score;
        };
        const double clicked = Now();
        ClickAt(SlotPoint(second));
        const double clickDone = Now();
        // Both faces on the screen before the hold is over.
        auto shot = GrabUntil(3, [&](const QImage& image) {
            return (FaceShown(image, first) && FaceShown(image, second)) || over(image);
        });
        Keep(shot ? shot->image : GrabGame().image, QStringLiteral("08-held"));
        QVERIFY2(shot && !over(shot->image), "the second face was not on the screen inside the hold");
        Shot stillUp = *shot;
        shot = GrabUntil(3, over, &stillUp);
        QVERIFY2(shot, "the two faces neither turned down nor counted as a pair");
        Keep(shot->image, QStringLiteral("09-after-the-hold"));
        const QString fault = HoldFault(clicked, clickDone, *shot, stillUp);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("the hold: ") + fault));
        upSlot_ = 0;
    }

    // Alt+R deals a new game with Tease back; Tease shows every face under
    // the go light, then caution and stop, each at its time. Alt+X (next)
    // then ends the game inside the preview.
    void restartThenOnePreviewsLights()
    {
        if (!short_)
            QSKIP("the whole scenario");
        if (!GameRunning())
            QSKIP("the game is not running");
        PressKeys(QStringLiteral("alt+r"));
        QVERIFY2(GrabUntil(5,
                           [&](const QImage& image) {
                               return CountOther(image, TeaseButton, Teal) > 0
                                   && AllSlots(image, &EndToEndTest::FaceDown);
                           }),
                 "Alt+R dealt no new game with Tease");

        ClickAt(TeaseButton.center());
        double last = Now(), goAt = 0, cautionAt = 0, stopAt = 0;
        QImage lights[3];
        QString fault;
        const double deadline = Now() + StopAt + 10;
        while (stopAt == 0 && fault.isEmpty() && Now() < deadline) {
            const Shot shot = GrabGame();
            const QImage light = shot.image.copy(LightSquare);
            const bool lit = CountOther(shot.image, LightSquare, Teal) > 20;
            const double between = (last + shot.at) / 2;
            if (goAt == 0) {
                if (lit && AllSlots(shot.image, &EndToEndTest::FaceShown)) {
                    goAt = between;
                    lights[0] = light;
                    Keep(shot.image, QStringLiteral("10-preview-go"));
                }
            } else if (!lit || !AllSlots(shot.image, &EndToEndTest::FaceShown)) {
                fault = QStringLiteral("faces or light gone before the stop light");
            } else if (cautionAt == 0 && light != lights[0]) {
                cautionAt = between;
                lights[1] = light;
                Keep(shot.image, QStringLiteral("11-preview-caution"));
            } else if (cautionAt != 0 && light != lights[1]) {
                stopAt = between;
                lights[2] = light;
                Keep(shot.image, QStringLiteral("12-preview-stop"));
            }
            last = shot.at;
            QThread::msleep(PollPause);
        }
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(goAt != 0, "Tease showed no faces under the go light");
        QVERIFY2(stopAt != 0, "the preview showed no caution and stop lights");
        qInfo("caution at %.2f s, stop at %.2f s after the faces", cautionAt - goAt, stopAt - goAt);
        QVERIFY2(qAbs(cautionAt - goAt - CautionAt) <= LightTolerance, "caution light off its time");
        QVERIFY2(qAbs(stopAt - goAt - StopAt) <= LightTolerance, "stop light off its time");
        QVERIFY2(lights[0] != lights[2], "the go and stop lights look the same");
    }

    // Alt+X ends the program at once, with status 0, no window and no
    // process of its own left behind.
    void altXEnds()
    {
        if (!GameRunning())
            QSKIP("the game is not running");
        const qint64 pid = game_.processId();
        PressKeys(QStringLiteral("alt+x"));
        QVERIFY2(game_.waitForFinished(5000), "still running five seconds after Alt+X");
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
        QVERIFY2(WaitFor(5, [&] { return GameWindows(GameSize).isEmpty(); }), "the game window stays after Alt+X");
        if (display_->NamesWindows()) {
            QVERIFY(display::Lines(
                        display::Xdotool({QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)}))
                        .isEmpty());
            QVERIFY(DisplayStack::WindowsNamed(QStringLiteral("Tavrin")).isEmpty());
        }
        QStringList left;
        QVERIFY2(WaitFor(5, [&] { return (left = ProcessesOfTheGame()).isEmpty(); }),
                 qPrintable(QStringLiteral("the game left processes behind: ") + left.join(QStringLiteral("; "))));
    }

    // A WAYLAND_DISPLAY that no compositor answers, with no platform asked
    // for: the game runs on X11 and says so in one line, not in Qt's words
    // of a plugin that could not be loaded.
    void deadWaylandDisplayFallsBackToX11()
    {
        if (display_->kind() != display::Kind::X11)
            QSKIP("on bare X11 only");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("tavrin-no-such-compositor"));
        environment.insert(QStringLiteral("TAVRIN_E2E_GAME"), marker_);
        QProcess game;
        game.setProcessEnvironment(environment);
        game.start(executable_, {});
        QVERIFY(game.waitForStarted());
        const bool shown = WaitFor(10, [&] { return !display_->WindowsOf(game.processId(), TitleSize).isEmpty(); });
        const bool ran = game.state() == QProcess::Running;
        game.kill();
        game.waitForFinished();
        const QStringList lines = display::Lines(game.readAllStandardError());
        qInfo() << "stderr:" << lines;
        QVERIFY2(shown, ran ? "no title window on X11" : "the game ended without a title window on X11");
        QVERIFY2(lines.filter(QStringLiteral("Could not load")).isEmpty(), "Qt's words of a failure");
        QCOMPARE(lines.filter(QStringLiteral("runs on X11")).size(), 1);
    }

    // Without any display: one line that points to xvfb-run, a failure status, no crash.
    void withoutDisplaySaysSo()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        QProcess lone;
        lone.setProcessEnvironment(environment);
        lone.start(executable_, {});
        QVERIFY(lone.waitForFinished(10000));
        QCOMPARE(lone.exitStatus(), QProcess::NormalExit);
        QVERIFY(lone.exitCode() != 0);

        const QStringList lines = display::Lines(lone.readAllStandardError());
        qInfo() << "stderr:" << lines;
        QCOMPARE(lines.filter(QStringLiteral("xvfb-run")).size(), 1);
        QCOMPARE(lines.size(), 1);
    }
};

QTEST_GUILESS_MAIN(EndToEndTest)
#include "e2e_game.moc"
