// The window under SDL's dummy video driver: the same picture as the PNG of
// the same screen, keys from window events, the close button ending the
// program; the program itself choosing its window on a display, and loading
// the window's module (and SDL) only then.
#include <SDL2/SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/load_window.h"
#include "app/window_module.h"
#include "platform/headless/png_snapshot.h"
#include "platform/window/window_frontend.h"
#include "support/fake_keyboard.h"
#include "support/png_reader.h"
#include "support/temp_dir.h"

extern char** environ;

namespace quorvale::testing {
namespace {

struct DummyWindow : ::testing::Test {
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        const StartStatus started = window.start();
        ASSERT_TRUE(started.ok()) << started.error;
        window.attach(machine);
    }
    void TearDown() override { ::unsetenv("SDL_VIDEODRIVER"); }

    static void push(const SDL_Event& event) {
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static void pushKey(SDL_Scancode scancode, SDL_Keycode keycode, uint16_t modifiers) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = keycode;
        e.key.keysym.mod = modifiers;
        push(e);
    }
    static void pushText(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        push(e);
    }

    WindowFrontend window;
    StillClock clock;
    Machine machine{window, clock};
    TempDir dir;
};

TEST_F(DummyWindow, ShowsThePngOfTheSameScreenKept4To3) {
    setBorder(machine.text, 2);
    setColour(machine.text, 14, 1);
    clearScreen(machine.text);
    moveCursor(machine.text, 12, 20);
    writeText(machine.text, "ORVANDE FISHING TIME FORECASTER \x10\xB1\xDB");
    ASSERT_EQ(writePngSnapshot(dir.file("screen.png"), machine), "");
    const RgbImage png = readPng(dir.file("screen.png"));
    const RgbImage shown = window.readBack();
    // One multiple of 704 x 528: each column of the frame once, each row 6/5 times.
    ASSERT_EQ(shown.width, frameShownWidth);
    ASSERT_EQ(shown.height, frameShownHeight);
    for (int y = 0; y < shown.height; ++y) {
        const int nearest = (2 * y + 1) * frameHeight / (2 * frameShownHeight);
        bool matched = false;
        for (int source = std::max(0, nearest - 1);
             source <= std::min(frameHeight - 1, nearest + 1) && !matched; ++source) {
            matched = true;
            for (int x = 0; x < shown.width && matched; ++x)
                matched = shown.at(x, y) == png.at(x, source);
        }
        ASSERT_TRUE(matched) << "window row " << y;
    }
    // Other window sizes: 4:3, centred, the rest in the border colour.
    window.setWindowSize(1000, 528);
    const RgbImage wide = window.readBack();
    ASSERT_EQ(wide.width, 1000);
    EXPECT_EQ(wide.at(0, 0), pcColours[2]);
    EXPECT_EQ(wide.at(999, 527), pcColours[2]);
    for (int x = 0; x < frameShownWidth; ++x) ASSERT_EQ(wide.at(148 + x, 300), shown.at(x, 300));
    EXPECT_EQ(placeFrame(1000, 528, ScaleMode::fit), (Placement{148, 0, 704, 528}));
    EXPECT_EQ(placeFrame(1500, 1200, ScaleMode::wholeMultiples), (Placement{46, 72, 1408, 1056}));
    EXPECT_EQ(placeFrame(600, 600, ScaleMode::wholeMultiples), (Placement{0, 75, 600, 450}));
}

TEST_F(DummyWindow, TitleNamesTheScreenShown) {
    window.present();
    EXPECT_EQ(window.title(), "quorvale");
    machine.title = "menu: arrows move, Enter runs";
    window.present();
    EXPECT_EQ(window.title(), "quorvale - menu: arrows move, Enter runs");
}

TEST_F(DummyWindow, EventsBecomePcKeysAndClosingEndsTheProgram) {
    pushText("N");
    pushKey(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL);
    pushKey(SDL_SCANCODE_A, SDLK_a, KMOD_NONE);  // its character came as text
    pushText("\xC3\xA9");
    pushKey(SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE);  // the window's own key
    pushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE);
    EXPECT_EQ(window.waitKey(), charKey('N'));
    // Keys that arrive during a pause wait for the next read.
    window.pause(10);
    EXPECT_EQ(window.waitKey(), extKey(ScanCode::ctrlLeft));
    EXPECT_EQ(window.waitKey(), charKey(0x82));
    EXPECT_EQ(window.waitKey(), charKey(13));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_THROW(window.waitKey(), EndOfProgram);
}

// The program started with no terminal on standard input and output.
struct Started {
    pid_t pid = -1;
    std::string errors;  // file of its standard error
};

Started startProgram(const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const TempDir& dir,
                     const std::string& program = QUORVALE_BINARY,
                     const std::string& workingDirectory = {}) {
    Started started;
    started.errors = dir.file("stderr.txt");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, dir.file("stdout.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, started.errors.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&files, workingDirectory.c_str());
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The given variables replace those of the test's own environment; the
    // display variables of the test's environment are never passed on.
    std::vector<std::string> env = environment;
    const auto given = [&](const std::string& entry) {
        const std::string name = entry.substr(0, entry.find('=') + 1);
        for (const std::string& e : environment)
            if (e.rfind(name, 0) == 0) return true;
        return name == "DISPLAY=" || name == "WAYLAND_DISPLAY=" || name == "SDL_VIDEODRIVER=";
    };
    for (char** e = environ; *e; ++e)
        if (!given(*e)) env.emplace_back(*e);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&started.pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
        started.pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return started;
}

// Whether the program is still running after a while: it waits in its window.
bool stillRunning(pid_t pid) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

int stopProgram(pid_t pid) {
    // SDL turns the termination signal into a request to close the window.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(WindowChoice, OptionOpensTheWindowAndClosingExitsCleanly) {
    TempDir dir;
    const Started run =
        startProgram({"--window", "--dir", dir.path()}, {"SDL_VIDEODRIVER=dummy"}, dir);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(stillRunning(run.pid)) << dir.read("stderr.txt");
    EXPECT_EQ(stopProgram(run.pid), 0);
    EXPECT_EQ(dir.read("stderr.txt"), "");
}

int exitStatusOf(const Started& run) {
    int status = 0;
    if (run.pid <= 0 || waitpid(run.pid, &status, 0) != run.pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(WindowChoice, WithoutTerminalOrDisplayItSaysSoLoadingNoSdl) {
    TempDir dir;
    // The dynamic loader lists on standard error every library it loads.
    const Started run = startProgram({"--dir", dir.path()}, {"LD_DEBUG=files"}, dir);
    EXPECT_EQ(exitStatusOf(run), 1);
    const std::string errors = dir.read("stderr.txt");
    EXPECT_NE(errors.find("not a terminal"), std::string::npos);
    ASSERT_NE(errors.find("file=libc.so.6"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("libSDL2"), std::string::npos);
    EXPECT_EQ(errors.find(windowModuleName), std::string::npos);
}

// A copy of the program in a directory of its own, with or without the module.
struct ProgramCopy {
    TempDir dir;
    std::string program = dir.file("bin/quorvale");
    ProgramCopy() {
        std::filesystem::create_directory(dir.file("bin"));
        std::filesystem::copy_file(QUORVALE_BINARY, program);
    }
    static std::string builtModule() {
        return (std::filesystem::path(QUORVALE_BINARY).parent_path() / windowModuleName).string();
    }
};

TEST(WindowModule, InstalledInItsLibDirectoryTheWindowOpens) {
    ProgramCopy copy;
    const std::string place = windowModulePlaces(copy.program).back();
    ASSERT_NE(place, windowModulePlaces(copy.program).front());
    std::filesystem::create_directories(std::filesystem::path(place).parent_path());
    std::filesystem::copy_file(ProgramCopy::builtModule(), place);
    const Started run = startProgram({"--window", "--dir", copy.dir.path()},
                                     {"SDL_VIDEODRIVER=dummy"}, copy.dir, copy.program);
    ASSERT_GT(run.pid, 0);
    ASSERT_TRUE(stillRunning(run.pid)) << copy.dir.read("stderr.txt");
    EXPECT_EQ(stopProgram(run.pid), 0);
    EXPECT_EQ(copy.dir.read("stderr.txt"), "");
}

// Without a module it can open, --window says so in one line; started outside
// a terminal the program says what it always said. A module in the current
// directory or on the library path is never taken.
TEST(WindowModule, MissingOrBrokenModule) {
    struct Case {
        const char* name;
        bool brokenModuleBeside;
        const char* says;
    };
    for (const Case c : {Case{"missing", false, "quorvale: cannot open the window: no "},
                         Case{"broken", true, "quorvale: cannot open the window: "}}) {
        SCOPED_TRACE(c.name);
        ProgramCopy copy;
        if (c.brokenModuleBeside) copy.dir.write(std::string("bin/") + windowModuleName, "ELF?");
        TempDir elsewhere;
        std::filesystem::copy_file(ProgramCopy::builtModule(), elsewhere.file(windowModuleName));
        const std::vector<std::string> environment{"SDL_VIDEODRIVER=dummy", "DISPLAY=:0",
                                                   "LD_LIBRARY_PATH=" + elsewhere.path()};

        Started run = startProgram({"--window", "--dir", copy.dir.path()}, environment, copy.dir,
                                   copy.program, elsewhere.path());
        EXPECT_EQ(exitStatusOf(run), 1);
        const std::string errors = copy.dir.read("stderr.txt");
        EXPECT_EQ(errors.rfind(c.says, 0), 0u) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;

        run = startProgram({"--dir", copy.dir.path()}, environment, copy.dir, copy.program,
                           elsewhere.path());
        EXPECT_EQ(exitStatusOf(run), 1);
        EXPECT_EQ(copy.dir.read("stderr.txt"),
                  "quorvale: standard input and output are not a terminal; "
                  "use --headless --keys FILE to run without one\n");
    }
}

// An X server of its own (Xvfb) for one test, with no window manager.
class XServer {
  public:
    XServer() {
        const std::string xvfb = "/usr/bin/Xvfb";
        if (!std::filesystem::exists(xvfb)) return;
        // Xvfb picks a free display itself and writes its number once it
        // accepts clients, so parallel runs never meet.
        int numberPipe[2];
        if (pipe(numberPipe) != 0) return;
        std::vector<std::string> serverArgs{xvfb,  "-displayfd", "3", "-nolisten",
                                            "tcp", "-screen",    "0", "1280x1024x24"};
        std::vector<char*> argv;
        for (auto& a : serverArgs) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&files, numberPipe[1], 3);
        const int spawned = posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        close(numberPipe[1]);
        std::string number;
        char c;
        while (spawned == 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n') number += c;
        close(numberPipe[0]);
        if (spawned != 0) pid_ = -1;
        if (!number.empty()) name_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    // ":N", or empty when there is no Xvfb or it did not start.
    const std::string& name() const { return name_; }

  private:
    pid_t pid_ = -1;
    std::string name_;
};

// On a real X display (Xvfb), as a program started from a desktop's menu.
TEST(WindowChoice, OnADisplayTheWindowIsTheDefault) {
    XServer server;
    if (server.name().empty()) GTEST_SKIP() << "no Xvfb";
    TempDir dir;
    // The X11, OpenGL and D-Bus libraries keep some memory to the end of the
    // process, which a leak check built into the program would report; the
    // window's own code has its leak check in the runs on the dummy driver.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string noLeakCheck =
        std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") + ":detect_leaks=0";
    // With no runtime directory named either (as under a bare X server) the
    // Wayland library, which SDL may try when it looks for a display, would
    // say so on standard error: nothing may come there.
    const Started run = startProgram(
        {"--dir", dir.path()}, {"DISPLAY=" + server.name(), "XDG_RUNTIME_DIR=", noLeakCheck}, dir);
    const bool running = run.pid > 0 && stillRunning(run.pid);
    const int status = running ? stopProgram(run.pid) : -1;
    ASSERT_TRUE(running) << dir.read("stderr.txt");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.read("stderr.txt"), "");
}

// The window's sizes before full screen, in it and after it, F11 pressed
// twice. Run in a child process that ends with _exit: the X11 and D-Bus
// libraries keep memory to the end of a process, which a leak check built
// into the tests would report.
struct FullScreenSizes {
    int before[2] = {0, 0};
    int full[2] = {0, 0};
    int after[2] = {0, 0};
};

FullScreenSizes sizesThroughFullScreen(const std::string& display) {
    int results[2];
    FullScreenSizes sizes;
    if (pipe(results) != 0) return sizes;
    const pid_t child = fork();
    if (child == 0) {
        close(results[0]);
        ::setenv("DISPLAY", display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        FullScreenSizes seen;
        WindowFrontend window;
        StillClock clock;
        Machine machine{window, clock};
        if (window.start().ok()) {
            window.attach(machine);
            const auto pressF11 = [] {
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.keysym.scancode = SDL_SCANCODE_F11;
                e.key.keysym.sym = SDLK_F11;
                SDL_PushEvent(&e);
            };
            const auto sizeNow = [&](int(&size)[2]) {
                const RgbImage shown = window.readBack();
                size[0] = shown.width;
                size[1] = shown.height;
            };
            window.pause(200);
            sizeNow(seen.before);
            pressF11();
            window.pause(500);
            sizeNow(seen.full);
            pressF11();
            window.pause(500);
            sizeNow(seen.after);
        }
        const ssize_t wrote = write(results[1], &seen, sizeof seen);
        _exit(wrote == static_cast<ssize_t>(sizeof seen) ? 0 : 1);
    }
    close(results[1]);
    if (child > 0) {
        if (read(results[0], &sizes, sizeof sizes) != static_cast<ssize_t>(sizeof sizes))
            sizes = {};
        waitpid(child, nullptr, 0);
    }
    close(results[0]);
    return sizes;
}

// With no window manager, F11 twice gives the window back at its own size.
TEST(WindowOnX, LeavingFullScreenRestoresTheWindowsSize) {
    XServer server;
    if (server.name().empty()) GTEST_SKIP() << "no Xvfb";
    const FullScreenSizes sizes = sizesThroughFullScreen(server.name());
    ASSERT_GT(sizes.before[0], 0) << "no window opened";
    EXPECT_EQ(sizes.full[0], 1280);
    EXPECT_EQ(sizes.full[1], 1024);
    EXPECT_EQ(sizes.after[0], sizes.before[0]);
    EXPECT_EQ(sizes.after[1], sizes.before[1]);
}

// The settings that the window's entry builds, as every frontend does, from
// the options: only the spool file the user did not name is kept from links,
// whatever its path.
TEST(WindowEntry, OnlyTheDefaultSpoolFileRefusesLinks) {
    struct Case {
        const char* option;
        const char* printer;
        bool inDataDirectory;
    };
    for (const Case c :
         {Case{"", "/d/PRINTER.TXT", true}, Case{"/d/PRINTER.TXT", "/d/PRINTER.TXT", false},
          Case{"|lpr", "|lpr", false}}) {
        SCOPED_TRACE(c.option);
        const ProgramSettings settings = programSettings("/d", c.option);
        EXPECT_EQ(settings.dataDirectory, "/d");
        EXPECT_EQ(settings.printer, c.printer);
        EXPECT_EQ(settings.printerInDataDirectory, c.inDataDirectory);
    }
}

}  // namespace
}  // namespace quorvale::testing
