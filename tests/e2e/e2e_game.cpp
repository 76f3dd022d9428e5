// The real game on a virtual X display, played through xdotool and watched
// through screenshots. The functions run in order on one process of the game:
// start-up, the preview, a whole game, Alt+X. The last function starts the
// game again without a display.

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <functional>
#include <optional>

namespace {

constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb LightYellow = qRgb(255, 255, 128);
constexpr QRgb LightCyan = qRgb(128, 255, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Red = qRgb(255, 0, 0);

const QSize TitleSize(346, 248);
const QSize GameSize(487, 330);

// Places on the game window's client area, in pixels.
constexpr int SlotCount = 42;
constexpr int PairCount = 21;
const QRect Board(16, 16, 225, 193); // outer border lines included
const QRect LightSquare(264, 16, 32, 32);
const QRect TeaseButton(168, 240, 75, 25);
const QRect StartLabel(337, 32, 121, 25);
const QRect StopLabel(336, 88, 121, 25);
const QRect ScoreLabel(337, 144, 121, 25);
constexpr int FinalScoreHeight = 64;

// Timings of the first preview of a run, in seconds from the faces showing.
constexpr double CautionAt = 17.25;
constexpr double StopAt = 20.7;
constexpr double PreviewEnd = 34.5;
constexpr double LightTolerance = 0.6;
constexpr double Hold = 0.5;
// Between screenshots; one grab takes about 80 ms.
constexpr unsigned long PollPause = 40;

// Top-left of slot's 33x33 cell; rows hold 1-7, 15-21, 8-14, 22-28, 36-42, 29-35.
QPoint CellOf(int slot)
{
    static constexpr int rowStarts[] = {1, 15, 8, 22, 36, 29};
    for (int row = 0; row < 6; ++row)
        if (slot >= rowStarts[row] && slot < rowStarts[row] + 7)
            return {16 + 32 * (slot - rowStarts[row]), 16 + 32 * row};
    return {-1, -1};
}

// Inside the border; a face's last row and column lie under the border.
QRect InteriorOf(int slot)
{
    return QRect(CellOf(slot) + QPoint(1, 1), QSize(31, 31));
}

QPoint CentreOf(int slot)
{
    return CellOf(slot) + QPoint(16, 16);
}

// Pixels off the image (a failed grab) count as not the colour.
int CountOf(const QImage& image, const QRect& area, QRgb colour)
{
    const QRect inside = area.intersected(image.rect());
    int n = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

int CountOther(const QImage& image, const QRect& area, QRgb colour)
{
    return area.width() * area.height() - CountOf(image, area, colour);
}

bool AllOf(const QImage& image, const QRect& area, QRgb colour)
{
    return CountOther(image, area, colour) == 0;
}

// The 1 px outline of a rectangle, as four one-pixel-thick rectangles.
QList<QRect> OutlineOf(const QRect& r)
{
    return {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
            QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())};
}

bool OutlinedIn(const QImage& image, const QRect& r, QRgb colour)
{
    for (const QRect& line : OutlineOf(r))
        if (!AllOf(image, line, colour))
            return false;
    return true;
}

bool FaceDown(const QImage& game, int slot)
{
    return OutlinedIn(game, QRect(CellOf(slot), QSize(33, 33)), Black) && AllOf(game, InteriorOf(slot), White);
}

bool FaceShown(const QImage& game, int slot)
{
    return CountOther(game, InteriorOf(slot), White) > 0;
}

bool AllSlots(const QImage& game, const std::function<bool(const QImage&, int)>& test)
{
    for (int slot = 1; slot <= SlotCount; ++slot)
        if (!test(game, slot))
            return false;
    return true;
}

// A label's inside shows text when some of it is not the label's colour.
bool HoldsText(const QImage& game, const QRect& label, QRgb colour)
{
    return CountOther(game, label.adjusted(1, 1, -1, -1), colour) > 20;
}

struct Shot {
    QImage image;
    double at = 0; // test clock, seconds, midway through the grab
};

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

    QString executable_;
    QDir shots_;
    QElapsedTimer clock_;
    QProcess game_;
    QSize screen_;
    QRect gameWindow_;          // on screen
    QString gameWindowId_;
    QList<QImage> faces_;       // by slot, 1..42, as the preview showed them
    QList<QPair<int, int>> pairs_;

    double Now() const { return clock_.nsecsElapsed() / 1e9; }

    bool GameRunning() const { return game_.state() == QProcess::Running && !gameWindowId_.isEmpty(); }

    static QByteArray Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(10000)) {
            qWarning() << program << arguments << "did not finish";
            process.kill();
            process.waitForFinished();
        }
        return process.readAllStandardOutput();
    }

    static QByteArray Xdotool(const QStringList& arguments) { return Run(QStringLiteral("xdotool"), arguments); }

    static QStringList Lines(const QByteArray& output)
    {
        return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList GameWindows() const
    {
        return Lines(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(game_.processId())}));
    }

    static QStringList WindowsNamedTavrin()
    {
        return Lines(Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^Tavrin$")}));
    }

    static QRect GeometryOf(const QString& window)
    {
        QHash<QString, int> values;
        for (const QString& line :
             Lines(Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}))) {
            const QStringList pair = line.split(QLatin1Char('='));
            if (pair.size() == 2)
                values[pair[0]] = pair[1].toInt();
        }
        return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                     values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
    }

    std::optional<QString> WindowSized(const QSize& size) const
    {
        for (const QString& window : GameWindows())
            if (GeometryOf(window).size() == size)
                return window;
        return std::nullopt;
    }

    Shot Grab(const QRect& area) const
    {
        const double before = Now();
        const QByteArray png = Run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                             QStringLiteral("png:-")});
        Shot shot{QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32), (before + Now()) / 2};
        if (!area.isNull())
            shot.image = shot.image.copy(area);
        return shot;
    }

    Shot GrabGame() const { return Grab(gameWindow_); }

    void Keep(const QImage& image, const QString& name) const
    {
        image.save(shots_.filePath(name + QStringLiteral(".png")));
    }

    // Polls the area until the test holds on it, for at most the seconds given.
    template <typename Test>
    std::optional<Shot> GrabUntil(double seconds, Test test, const QRect& area) const
    {
        const double deadline = Now() + seconds;
        Shot shot;
        do {
            shot = Grab(area);
            if (test(shot.image))
                return shot;
            QThread::msleep(PollPause);
        } while (Now() < deadline);
        return std::nullopt;
    }

    template <typename Test>
    std::optional<Shot> GrabUntil(double seconds, Test test) const
    {
        return GrabUntil(seconds, test, gameWindow_);
    }

    template <typename Test>
    bool WaitFor(double seconds, Test test) const
    {
        const double deadline = Now() + seconds;
        while (!test()) {
            if (Now() >= deadline)
                return false;
            QThread::msleep(PollPause);
        }
        return true;
    }

    void ClickAt(const QPoint& client) const
    {
        const QPoint at = gameWindow_.topLeft() + client;
        Xdotool({QStringLiteral("mousemove"), QString::number(at.x()),
                 QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    }

    void PressKeys(const QString& window, const QString& keys) const
    {
        Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

    bool ShowsItsFace(const QImage& game, int slot) const { return game.copy(InteriorOf(slot)) == faces_[slot]; }

private slots:
    void initTestCase()
    {
        clock_.start();
        executable_ = qEnvironmentVariable("TAVRIN_EXECUTABLE");
        QVERIFY2(QFileInfo(executable_).isExecutable(), "TAVRIN_EXECUTABLE must name the built game");
        for (const char* tool : {"xdotool", "import"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
        QVERIFY2(qEnvironmentVariableIsSet("DISPLAY"), "run under xvfb-run");

        shots_.setPath(QDir::current().filePath(QStringLiteral("e2e-game-shots")));
        shots_.removeRecursively();
        QVERIFY(shots_.mkpath(QStringLiteral(".")));
        qInfo("screenshots go to %s", qPrintable(shots_.absolutePath()));

        const QStringList size
            = QString::fromUtf8(Xdotool({QStringLiteral("getdisplaygeometry")})).split(QLatin1Char(' '));
        QCOMPARE(size.size(), 2);
        screen_ = QSize(size[0].toInt(), size[1].trimmed().toInt());
        QVERIFY(screen_.width() > 0 && screen_.height() > 0);
    }

    void cleanupTestCase()
    {
        if (game_.state() != QProcess::NotRunning) {
            game_.kill();
            game_.waitForFinished();
        }
    }

    // The title window comes first, then the game window with a face-down board.
    void startShowsTitleThenBoard()
    {
        game_.setProgram(executable_);
        game_.setProcessChannelMode(QProcess::ForwardedChannels);
        game_.start();
        QVERIFY(game_.waitForStarted());

        QStringList windows;
        QVERIFY2(WaitFor(10, [&] { return !(windows = GameWindows()).isEmpty(); }), "no window appeared");
        const double titleSeen = Now();
        QCOMPARE(windows.size(), 1);
        const QRect title = GeometryOf(windows.first());
        QCOMPARE(title.size(), TitleSize);
        QVERIFY2(qAbs(title.x() - (screen_.width() - TitleSize.width()) / 2) <= 1, "title window not centred");
        QVERIFY2(qAbs(title.y() - (screen_.height() - TitleSize.height()) / 2) <= 1, "title window not centred");

        // Once painted: teal, the two icon boxes, the yellow and red words.
        const QRect leftIcon(32, 104, 34, 34), rightIcon(280, 104, 34, 34);
        const auto mostlyTeal = [](const QImage& image) {
            return CountOf(image, image.rect(), Teal) > image.width() * image.height() * 3 / 4;
        };
        const std::optional<Shot> painted = GrabUntil(1, mostlyTeal, title);
        const Shot shot = painted ? *painted : Grab(title);
        Keep(shot.image, QStringLiteral("01-title"));
        QVERIFY2(painted, "title window is not teal");
        for (const QRect& icon : {leftIcon, rightIcon}) {
            QVERIFY2(OutlinedIn(shot.image, icon, Black), "icon box has no black border");
            QVERIFY2(CountOther(shot.image, icon.adjusted(1, 1, -1, -1), Teal) > 500, "icon box is empty");
        }
        const QRect words(101, 50, 150, 143);
        QVERIFY2(CountOf(shot.image, words, Yellow) > 50, "no yellow words on the title");
        QVERIFY2(CountOf(shot.image, words, Red) > 50, "no red word on the title");
        QVERIFY2(!WindowSized(GameSize), "game window shown together with the title");

        // The hand-over after 3 s: the game window appears, the title window goes.
        std::optional<QString> game;
        QVERIFY2(WaitFor(8, [&] { return (game = WindowSized(GameSize)).has_value(); }), "no game window");
        const double handedOver = Now() - titleSeen;
        QVERIFY2(handedOver > 2.4, qPrintable(QStringLiteral("title window shown for only %1 s").arg(handedOver)));
        QVERIFY2(WaitFor(2, [&] { return !WindowSized(TitleSize); }), "title window stays after the hand-over");
        qInfo("game window appeared %.2f s after the title window", handedOver);

        gameWindowId_ = *game;
        gameWindow_ = GeometryOf(gameWindowId_);
        QCOMPARE(QString::fromUtf8(Xdotool({QStringLiteral("getwindowname"), gameWindowId_})).trimmed(),
                 QStringLiteral("Tavrin"));
        QVERIFY(WindowsNamedTavrin().contains(gameWindowId_));
        QVERIFY2(qAbs(gameWindow_.x() - (screen_.width() - GameSize.width()) / 2) <= 1, "game window not centred");
        QVERIFY2(qAbs(gameWindow_.y() - (screen_.height() - GameSize.height()) / 2) <= 1, "game window not centred");

        const auto board = GrabUntil(3, [](const QImage& image) { return AllSlots(image, FaceDown); });
        const QImage image = board ? board->image : GrabGame().image;
        Keep(image, QStringLiteral("02-board"));
        for (int slot = 1; slot <= SlotCount; ++slot)
            QVERIFY2(FaceDown(image, slot),
                     qPrintable(QStringLiteral("slot %1 is not a face-down square").arg(slot)));

        // Teal all round the board, up to the labels and the buttons; the lights hidden.
        const QRect surround(0, 0, 336, 240);
        QCOMPARE(CountOf(image, surround, Teal),
                 surround.width() * surround.height() - Board.width() * Board.height());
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
        if (!GameRunning())
            QSKIP("the game did not start");

        enum class Phase { Waiting, Go, Caution, Stop, Done } phase = Phase::Waiting;
        QImage lights[3];
        double facesAt = 0, cautionAt = 0, stopAt = 0, endAt = 0;
        double last = Now(); // previous shot, or the click
        QImage revealed, latest;
        QString fault;

        ClickAt(TeaseButton.center());
        const double clicked = last;
        const double deadline = Now() + PreviewEnd + 10;
        while (phase != Phase::Done && fault.isEmpty() && Now() < deadline) {
            const Shot shot = GrabGame();
            const QImage& image = shot.image;
            const QImage light = image.copy(LightSquare);
            const bool lit = CountOther(image, LightSquare, Teal) > 20;
            const bool facesUp = AllSlots(image, FaceShown);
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
                    ClickAt(CentreOf(1));
                } else if (facesAt && shot.at - facesAt > 1) {
                    fault = QStringLiteral("faces shown without the go light");
                }
                break;
            case Phase::Go:
            case Phase::Caution: {
                const int shown = phase == Phase::Go ? 0 : 1;
                if (!facesUp || !lit) {
                    fault = QStringLiteral("faces or light gone before the stop light");
                } else if (light != lights[shown]) {
                    lights[shown + 1] = light;
                    (phase == Phase::Go ? cautionAt : stopAt) = between;
                    Keep(image, phase == Phase::Go ? QStringLiteral("04-preview-caution")
                                                   : QStringLiteral("05-preview-stop"));
                    if (HoldsText(image, StartLabel, LightYellow))
                        fault = QStringLiteral("a click on a slot started the game during the preview");
                    phase = phase == Phase::Go ? Phase::Caution : Phase::Stop;
                }
                break;
            }
            case Phase::Stop:
                // Frames caught while the board repaints are neither.
                if (!lit && AllSlots(image, FaceDown)) {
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

        const auto after = GrabUntil(2, [](const QImage& image) { return AllOf(image, TeaseButton, Teal); });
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
            QVERIFY2(group.size() == 2, qPrintable(QStringLiteral("slot %1 has %2 equal faces")
                                                       .arg(group.first())
                                                       .arg(group.size())));
            pairs_.append({group[0], group[1]});
        }
    }

    // One whole game from the learnt faces, with one mismatch first.
    void playingEveryPairEndsInAScore()
    {
        if (!GameRunning() || pairs_.size() != PairCount)
            QSKIP("needs the running game and the faces from the preview");
        const QStringList namedBefore = WindowsNamedTavrin();

        // A mismatch: both faces held, then both face down.
        const int first = pairs_[0].first, other = pairs_[1].first;
        ClickAt(CentreOf(first));
        auto shot = GrabUntil(2, [&](const QImage& image) { return ShowsItsFace(image, first); });
        QVERIFY2(shot, "first face not shown");
        Keep(shot->image, QStringLiteral("07-first-face"));
        QVERIFY2(GrabUntil(2, [](const QImage& image) { return HoldsText(image, StartLabel, LightYellow); }),
                 "no start time after the first click");

        const double clicked = Now();
        ClickAt(CentreOf(other));
        shot = GrabUntil(Hold, [&](const QImage& image) {
            return ShowsItsFace(image, first) && ShowsItsFace(image, other);
        });
        QVERIFY2(shot, "the two faces of the mismatch were not both shown");
        Keep(shot->image, QStringLiteral("08-mismatch-held"));
        shot = GrabUntil(3, [&](const QImage& image) { return FaceDown(image, first) && FaceDown(image, other); });
        QVERIFY2(shot, "mismatched faces stay up");
        const double heldFor = shot->at - clicked;
        Keep(shot->image, QStringLiteral("09-mismatch-down"));
        qInfo("mismatch turned down %.2f s after the click", heldFor);
        QVERIFY2(heldFor > Hold - 0.05, qPrintable(QStringLiteral("faces held only %1 s").arg(heldFor)));
        QVERIFY(AllSlots(shot->image, FaceDown));

        // Every pair in turn; each match stays up, the rest stays down.
        QImage score = shot->image.copy(ScoreLabel);
        for (int p = 0; p < PairCount; ++p) {
            const auto [a, b] = pairs_[p];
            ClickAt(CentreOf(a));
            QVERIFY2(GrabUntil(2, [&](const QImage& image) { return ShowsItsFace(image, a); }),
                     qPrintable(QStringLiteral("slot %1 not turned up").arg(a)));
            const double second = Now();
            ClickAt(CentreOf(b));
            if (p == PairCount - 1)
                break;
            // The count changes only after the hold.
            shot = GrabUntil(Hold + 3, [&](const QImage& image) { return image.copy(ScoreLabel) != score; });
            QVERIFY2(shot, qPrintable(QStringLiteral("score label did not count match %1").arg(p + 1)));
            QVERIFY2(shot->at - second > Hold - 0.05,
                     qPrintable(QStringLiteral("match %1 counted %2 s after the click")
                                    .arg(p + 1)
                                    .arg(shot->at - second)));
            score = shot->image.copy(ScoreLabel);
            Keep(shot->image, QStringLiteral("10-pair-%1").arg(p + 1, 2, 10, QLatin1Char('0')));
            for (int q = 0; q < PairCount; ++q)
                for (int slot : {pairs_[q].first, pairs_[q].second})
                    QVERIFY2(q <= p ? ShowsItsFace(shot->image, slot) : FaceDown(shot->image, slot),
                             qPrintable(QStringLiteral("after %1 matches slot %2 is wrong").arg(p + 1).arg(slot)));
        }

        // The 21st match: a modal message box of its own, closed with Return.
        QStringList named;
        QVERIFY2(WaitFor(5, [&] { return (named = WindowsNamedTavrin()).size() == namedBefore.size() + 1; }),
                 "no message box after the last pair");
        QString box;
        for (const QString& window : named)
            if (!namedBefore.contains(window))
                box = window;
        QVERIFY(!box.isEmpty());
        Keep(Grab(QRect()).image, QStringLiteral("11-message"));
        PressKeys(box, QStringLiteral("Return"));
        QVERIFY2(WaitFor(3, [&] { return !WindowsNamedTavrin().contains(box); }), "Return did not close the message");

        // The score label grows to 64 px with the score; both times are shown.
        const QRect finalScore(ScoreLabel.topLeft(), QSize(ScoreLabel.width(), FinalScoreHeight));
        shot = GrabUntil(2, [&](const QImage& image) { return OutlinedIn(image, finalScore, Black); });
        const QImage image = shot ? shot->image : GrabGame().image;
        Keep(image, QStringLiteral("12-score"));
        QVERIFY2(shot, "score label is not 64 px tall");
        QVERIFY2(AllOf(image, QRect(finalScore.left(), finalScore.bottom() + 1, finalScore.width(), 1), Teal),
                 "score label reaches below 64 px");
        QVERIFY2(HoldsText(image, finalScore, LightCyan), "no score");
        QVERIFY2(CountOf(image, finalScore.adjusted(1, 1, -1, -1), LightCyan) > finalScore.width() * 40,
                 "score label is not light cyan");
        QVERIFY2(HoldsText(image, StartLabel, LightYellow), "no start time");
        QVERIFY2(HoldsText(image, StopLabel, LightYellow), "no stop time");
        for (int slot = 1; slot <= SlotCount; ++slot)
            QVERIFY2(ShowsItsFace(image, slot), qPrintable(QStringLiteral("slot %1 not up at the end").arg(slot)));
    }

    // Alt+X ends the program at once, with status 0 and no window left.
    void altXEnds()
    {
        if (!GameRunning())
            QSKIP("the game is not running");
        const qint64 pid = game_.processId();
        PressKeys(gameWindowId_, QStringLiteral("alt+x"));
        QVERIFY2(game_.waitForFinished(1000), "still running a second after Alt+X");
        QCOMPARE(game_.exitStatus(), QProcess::NormalExit);
        QCOMPARE(game_.exitCode(), 0);
        QVERIFY(Lines(Xdotool({QStringLiteral("search"), QStringLiteral("--pid"), QString::number(pid)})).isEmpty());
        QVERIFY(WindowsNamedTavrin().isEmpty());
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

        const QStringList lines = Lines(lone.readAllStandardError());
        qInfo() << "stderr:" << lines;
        QCOMPARE(lines.filter(QStringLiteral("xvfb-run")).size(), 1);
        QCOMPARE(lines.size(), 1);
    }
};

QTEST_GUILESS_MAIN(EndToEndTest)
#include "e2e_game.moc"
