// SPDX-FileCopyrightText: 2026 The Tavrin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Watches the screen of an Xvfb started with -fbdir: the server keeps its
// framebuffer in a file (XWD format) that it maps, so reading it shows every
// pixel the moment the server has drawn it, without a round trip to the server
// and without slowing it down.
//
//   screen_probe start FB W H [--title] -- PROGRAM [ARG...]
//       Starts the program and waits until its W x H window is drawn, wherever
//       it is: teal in its four corners and something else inside.
//       Prints "drawn <wall ms> <cpu ms> <VmHWM KiB>", CPU being user + system
//       time of the whole process. With --title it goes on watching the title
//       window: "credit", "dark" and "game" (the game window drawn), each as
//       "<name> <ms from start> <ms from drawn> <± ms>", and "unwatched <gap
//       ms>" if the dark colours went unseen while the probe had not looked
//       for longer than they can stay: such a start tells nothing of them.
//       Then ends the program.
//       SCREEN_PROBE_SHOT=file.ppm keeps the window as it was when seen drawn.
//   screen_probe wait FB W H SECONDS
//       Waits until a W x H window is drawn; prints its left and top.
//   screen_probe watch FB LEFT TOP SECONDS [--until-down]
//       Watches the game window at LEFT, TOP: its light, its board and its
//       hint line. Prints "<before> <after> <part> <state>" for every change,
//       the two times (seconds of the real-time clock) being the samples
//       around it. The board's state is the number of slots showing a face.
//       --until-down ends half a second after the board has shown every face
//       and turned down again with no light.
//   screen_probe pairs FB LEFT TOP
//       Prints the 21 pairs of equal faces on the board, as cells (row * 7 + column).
//
// Places come from the layout in twips, 15 to a pixel.

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

constexpr uint32_t Teal = 0x008080; // 0x00RRGGBB, as the screen holds it
constexpr uint32_t Black = 0x000000;
constexpr uint32_t White = 0xFFFFFF;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "screen_probe: %s\n", message.c_str());
    std::exit(2);
}

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void Pause(long microseconds)
{
    const timespec t{0, microseconds * 1000};
    nanosleep(&t, nullptr);
}

class Screen {
public:
    explicit Screen(const char* path)
    {
        // A server just started may not have written the file's header yet.
        for (int tries = 0; !Map(path); ++tries) {
            if (tries == 100)
                Fail("expected a 24-bit screen, 32 bits to a pixel");
            Pause(20000);
        }
    }

    int width() const { return width_; }
    int height() const { return height_; }

    uint32_t at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return 0xFF000000; // off screen: no colour at all
        const unsigned char* p = pixels_ + size_t(y) * line_ + size_t(x) * 4;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    // A copy of a rectangle's pixels.
    std::vector<uint32_t> copy(int left, int top, int w, int h) const
    {
        std::vector<uint32_t> out;
        out.reserve(size_t(w) * h);
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                out.push_back(at(x, y));
        return out;
    }

    int countOther(int left, int top, int w, int h, uint32_t colour) const
    {
        int n = 0;
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                n += at(x, y) != colour;
        return n;
    }

private:
    bool Map(const char* path)
    {
        if (base_)
            munmap(const_cast<unsigned char*>(base_), size_);
        base_ = nullptr;
        const int fd = open(path, O_RDONLY);
        if (fd < 0)
            Fail(std::string("cannot open ") + path);
        struct stat status = {};
        fstat(fd, &status);
        size_ = size_t(status.st_size);
        void* map = size_ > 100 ? mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        close(fd);
        if (map == MAP_FAILED)
            return false;
        base_ = static_cast<const unsigned char*>(map);
        // The header's words are big-endian.
        const auto word = [this](int i) {
            const unsigned char* p = base_ + 4 * i;
            return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
        };
        width_ = int(word(4));
        height_ = int(word(5));
        line_ = word(12);
        pixels_ = base_ + word(0) + size_t(word(19)) * 12;
        return word(11) == 32 && pixels_ + size_t(line_) * height_ <= base_ + size_;
    }

    const unsigned char* base_ = nullptr;
    const unsigned char* pixels_ = nullptr;
    size_t size_ = 0;
    uint32_t line_ = 0;
    int width_ = 0;
    int height_ = 0;
};

struct Rect {
    int left, top, w, h;
};

// The four places, two pixels inside each corner, that tell a window's surface.
std::array<std::pair<int, int>, 4> Corners(const Rect& r)
{
    const int right = r.left + r.w - 3, bottom = r.top + r.h - 3;
    return {{{r.left + 2, r.top + 2}, {right, r.top + 2}, {r.left + 2, bottom}, {right, bottom}}};
}

bool CornersAre(const Screen& screen, const Rect& r, uint32_t colour)
{
    return std::ranges::all_of(Corners(r), [&](const auto& at) { return screen.at(at.first, at.second) == colour; });
}

// Drawn: the teal surface in every corner and the window's things on it.
bool Drawn(const Screen& screen, const Rect& r)
{
    return CornersAre(screen, r, Teal) && screen.countOther(r.left, r.top, r.w, r.h, Teal) > 50;
}

// A W x H window with a teal surface to its edges, wherever the window system
// put it (a compositor places windows as it likes; a window manager adds a
// frame): its top row is teal from edge to edge, and the pixels just above
// and left of it are not. Every 16th pixel of each row is looked at first,
// so that one search costs a fraction of a millisecond.
bool Find(const Screen& screen, int w, int h, Rect& found)
{
    constexpr int Stride = 16;
    for (int y = 0; y + h <= screen.height(); ++y)
        for (int x = Stride - 1; x < screen.width(); x += Stride) {
            if (screen.at(x, y) != Teal)
                continue;
            int left = x;
            while (left > 0 && left > x - Stride + 1 && screen.at(left - 1, y) == Teal)
                --left;
            // The run goes on from the pixel looked at before: seen already.
            if (left == x - Stride + 1 && left > 0 && screen.at(left - 1, y) == Teal)
                continue;
            if (left + w > screen.width() || (y > 0 && screen.at(left, y - 1) == Teal))
                continue;
            const Rect r{left, y, w, h};
            if (screen.at(left + w - 1, y) == Teal && screen.at(left, y + h - 1) == Teal
                && screen.at(left + w - 1, y + h - 1) == Teal && CornersAre(screen, r, Teal)) {
                found = r;
                return true;
            }
        }
    return false;
}

bool FindDrawn(const Screen& screen, int w, int h, Rect& found)
{
    return Find(screen, w, h, found) && Drawn(screen, found);
}

long StatusKiB(pid_t pid, const char* field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// The window as it was when seen drawn, for a look: a PPM file.
void Keep(const Screen& screen, const Rect& r, const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (!out)
        return;
    std::fprintf(out, "P6 %d %d 255\n", r.w, r.h);
    for (uint32_t p : screen.copy(r.left, r.top, r.w, r.h)) {
        const unsigned char rgb[3]
            = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}

void End(pid_t pid)
{
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

int Start(const Screen& screen, int w, int h, bool title, char** program)
{
    const int gameW = Twips(7305), gameH = Twips(4950);
    Rect window{}, game{};
    // The last program's windows must be gone first.
    for (int i = 0; i < 5000 && (Find(screen, w, h, window) || Find(screen, gameW, gameH, game)); ++i)
        Pause(1000);
    if (Find(screen, w, h, window))
        Fail("the screen still shows a window like the one the program will show");
    // The dark colours show for one or two frames before the hand-over: a
    // probe that waits its turn behind a busy machine's other work could
    // miss them. Where it may, it takes the first turn; the program it starts
    // does not (SCHED_RESET_ON_FORK).
    if (title) {
        const sched_param first{1};
        if (sched_setscheduler(0, SCHED_FIFO | SCHED_RESET_ON_FORK, &first) != 0)
            std::fputs("screen_probe: no real-time turn; a brief frame may go unseen on a busy machine\n", stderr);
    }

    const double start = Seconds(CLOCK_MONOTONIC);
    const pid_t pid = fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        const int err = dup(STDERR_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(program[0], program);
        dprintf(err, "screen_probe: cannot run %s: %s\n", program[0], std::strerror(errno));
        _exit(127);
    }
    clockid_t cpu{};
    if (clock_getcpuclockid(pid, &cpu) != 0)
        Fail("cannot read the program's CPU clock");

    double drawn = 0;
    const double limit = start + 20;
    while (true) {
        if (FindDrawn(screen, w, h, window)) {
            drawn = Seconds(CLOCK_MONOTONIC);
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "screen_probe: the program ended (%s %d) before its window was drawn\n",
                         WIFSIGNALED(status) ? "signal" : "status",
                         WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
            std::exit(1);
        }
        if (Seconds(CLOCK_MONOTONIC) > limit) {
            End(pid);
            Fail("the window was never drawn");
        }
        Pause(200);
    }
    // Its CPU time at once, then the rest, which no longer counts.
    const double used = Seconds(cpu);
    if (const char* shot = std::getenv("SCREEN_PROBE_SHOT"))
        Keep(screen, window, shot);
    std::printf("drawn %.3f %.3f %ld\n", (drawn - start) * 1000, used * 1000, StatusKiB(pid, "VmHWM"));
    std::fflush(stdout);

    if (title) {
        // The credit line lies under the words; the corners turn black at the
        // colour switch; the game window is drawn around the title window.
        const Rect credit{window.left, window.top + Twips(3000), w, Twips(300)};
        double before = drawn, creditAt = 0, creditBefore = 0, darkAt = 0, darkBefore = 0, gameAt = 0, gameBefore = 0;
        // How long the probe had not looked when the teal went: the dark
        // colours stay 6 ms and more while the game window loads, and a
        // busy (virtual) machine can hold the probe off for longer than
        // that, real-time turn or not.
        constexpr double LongestBlind = 0.002;
        double turnGap = -1;
        double longestGap = 0;
        long samples = 0;
        while (gameAt == 0 && Seconds(CLOCK_MONOTONIC) < drawn + 8) {
            const double now = Seconds(CLOCK_MONOTONIC);
            longestGap = std::max(longestGap, now - before);
            ++samples;
            if (creditAt == 0 && darkAt == 0 && CornersAre(screen, window, Teal)
                && screen.countOther(credit.left, credit.top, credit.w, credit.h, Teal) > 10) {
                creditAt = now;
                creditBefore = before;
            }
            if (turnGap < 0 && !CornersAre(screen, window, Teal))
                turnGap = now - before;
            if (darkAt == 0 && CornersAre(screen, window, Black)) {
                darkAt = now;
                darkBefore = before;
            }
            if (darkAt != 0 && FindDrawn(screen, gameW, gameH, game)) {
                gameAt = now;
                gameBefore = before;
            }
            before = now;
            Pause(200);
        }
        const auto report = [&](const char* name, double at, double previous) {
            if (at == 0) {
                std::printf("%s none\n", name);
                return;
            }
            const double middle = (at + previous) / 2;
            std::printf("%s %.3f %.3f %.3f\n", name, (middle - start) * 1000, (middle - drawn) * 1000,
                        (at - previous) * 500);
        };
        report("credit", creditAt, creditBefore);
        report("dark", darkAt, darkBefore);
        report("game", gameAt, gameBefore);
        if (darkAt == 0 && turnGap > LongestBlind)
            std::printf("unwatched %.3f\n", turnGap * 1000);
        if (darkAt == 0 || gameAt == 0) {
            // What the watch saw, for the run that missed something.
            std::printf("watched %d,%d %dx%d: %ld samples, longest gap %.3f ms, %.3f ms as the teal went; corners "
                        "at the end",
                        window.left, window.top, window.w, window.h, samples, longestGap * 1000, turnGap * 1000);
            for (const auto& [x, y] : Corners(window))
                std::printf(" %06x", screen.at(x, y));
            std::printf("\n");
        }
    }
    End(pid);
    return 0;
}

int Wait(const Screen& screen, int w, int h, double seconds)
{
    Rect window{};
    const double limit = Seconds(CLOCK_MONOTONIC) + seconds;
    while (!FindDrawn(screen, w, h, window)) {
        if (Seconds(CLOCK_MONOTONIC) > limit)
            Fail("no window drawn in time");
        Pause(1000);
    }
    std::printf("%d %d\n", window.left, window.top);
    return 0;
}

// --- the game window -------------------------------------------------------

Rect Cell(int left, int top, int cell)
{
    const int column = cell % 7, row = cell / 7;
    return {left + Twips(240 + 480 * column), top + Twips(240 + 480 * row), Twips(495), Twips(495)};
}

// A slot's inside, within its one-pixel border.
Rect Interior(int left, int top, int cell)
{
    const Rect r = Cell(left, top, cell);
    return {r.left + 1, r.top + 1, r.w - 2, r.h - 2};
}

int FacesShown(const Screen& screen, int left, int top)
{
    int n = 0;
    for (int cell = 0; cell < 42; ++cell) {
        const Rect r = Interior(left, top, cell);
        n += screen.countOther(r.left, r.top, r.w, r.h, White) > 0;
    }
    return n;
}

// Which light shows: the colour in the middle of each lamp.
std::string Light(const Screen& screen, int left, int top)
{
    const int x = left + Twips(3960) + 16, y = top + Twips(240);
    const auto rgb = [&](int row) {
        const uint32_t c = screen.at(x, y + row);
        return std::make_tuple(int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF));
    };
    auto [r, g, b] = rgb(5);
    if (r > 200 && g < 80)
        return "STP";
    std::tie(r, g, b) = rgb(15);
    if (r > 200 && g > 200 && b < 80)
        return "CAU";
    std::tie(r, g, b) = rgb(24);
    if (g > 200 && r < 80)
        return "GOL";
    return "none";
}

std::string Hash(const std::vector<uint32_t>& pixels)
{
    uint64_t h = 1469598103934665603ULL;
    for (uint32_t p : pixels)
        h = (h ^ p) * 1099511628211ULL;
    char text[20];
    std::snprintf(text, sizeof text, "%08llx", static_cast<unsigned long long>(h & 0xFFFFFFFFULL));
    return text;
}

int Watch(const Screen& screen, int left, int top, double seconds, bool untilDown)
{
    const Rect board{left + Twips(240), top + Twips(240), Twips(240 + 480 * 7) - Twips(240) + 1,
                     Twips(240 + 480 * 6) - Twips(240) + 1};
    const Rect light{left + Twips(3960), top + Twips(240), Twips(480), Twips(480)};
    // Both hint labels, across the window: a label centres itself on its text.
    const Rect hint{left, top + Twips(4130), Twips(7305), Twips(4150 + 375) - Twips(4130)};

    enum class Kind { Light, Board, Hint };
    struct Part {
        const char* name;
        Kind kind;
        Rect r;
        std::vector<uint32_t> last;
        std::string state;
    };
    Part parts[] = {{"light", Kind::Light, light, {}, {}},
                    {"board", Kind::Board, board, {}, {}},
                    {"hint", Kind::Hint, hint, {}, {}}};
    const auto stateOf = [&](const Part& part, const std::vector<uint32_t>& pixels) {
        switch (part.kind) {
        case Kind::Light:
            return Light(screen, left, top);
        case Kind::Board:
            return std::to_string(FacesShown(screen, left, top));
        case Kind::Hint:
            break;
        }
        return Hash(pixels);
    };

    const double end = Seconds(CLOCK_REALTIME) + seconds;
    double before = Seconds(CLOCK_REALTIME);
    bool shown = false;
    double downAt = 0;
    long samples = 0;
    while (true) {
        const double now = Seconds(CLOCK_REALTIME);
        ++samples;
        for (Part& part : parts) {
            std::vector<uint32_t> pixels = screen.copy(part.r.left, part.r.top, part.r.w, part.r.h);
            if (pixels == part.last)
                continue;
            const std::string state = stateOf(part, pixels);
            const bool first = part.last.empty();
            part.last = std::move(pixels);
            if (state == part.state)
                continue;
            part.state = state;
            std::printf("%.6f %.6f %s %s\n", first ? now : before, now, part.name, state.c_str());
            std::fflush(stdout);
        }
        if (parts[1].state == "42")
            shown = true;
        // Half a second more, for what waited for the end.
        if (untilDown && shown && parts[1].state == "0" && parts[0].state == "none" && downAt == 0)
            downAt = now;
        if (downAt != 0 && now > downAt + 0.5)
            break;
        if (now > end)
            break;
        before = now;
        Pause(400);
    }
    std::printf("samples %ld\n", samples);
    return 0;
}

int Pairs(const Screen& screen, int left, int top)
{
    std::map<std::vector<uint32_t>, std::vector<int>> faces;
    for (int cell = 0; cell < 42; ++cell) {
        const Rect r = Interior(left, top, cell);
        faces[screen.copy(r.left, r.top, r.w, r.h)].push_back(cell);
    }
    if (faces.size() != 21)
        Fail("the board shows " + std::to_string(faces.size()) + " different faces, not 21");
    for (const auto& [face, cells] : faces) {
        if (cells.size() != 2)
            Fail("a face shows on " + std::to_string(cells.size()) + " slots");
        std::printf("%d %d\n", cells[0], cells[1]);
    }
    return 0;
}

int Number(const char* text)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (*end)
        Fail(std::string("not a number: ") + text);
    return int(n);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string usage = "usage: screen_probe start FB W H [--title] -- PROGRAM... | "
                              "wait FB W H SECONDS | watch FB LEFT TOP SECONDS [--until-down] | pairs FB LEFT TOP";
    if (argc < 5)
        Fail(usage);
    const std::string command = argv[1];
    const Screen screen(argv[2]);
    if (command == "start" && argc >= 7) {
        int i = 5;
        const bool title = std::strcmp(argv[i], "--title") == 0;
        i += title;
        if (i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc)
            Fail(usage);
        return Start(screen, Number(argv[3]), Number(argv[4]), title, argv + i + 1);
    }
    if (command == "wait" && argc >= 6)
        return Wait(screen, Number(argv[3]), Number(argv[4]), std::atof(argv[5]));
    if (command == "watch" && argc >= 6)
        return Watch(screen, Number(argv[3]), Number(argv[4]), std::atof(argv[5]),
                     argc > 6 && std::strcmp(argv[6], "--until-down") == 0);
    if (command == "pairs")
        return Pairs(screen, Number(argv[3]), Number(argv[4]));
    Fail(usage);
}
