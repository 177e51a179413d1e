// Two or three copies of the program on one data directory at once, each
// starting (and so reading and rewriting LOCFILE.DAT) and some picking a
// city (a save), with one of them killed at a random moment in some groups.
// Every copy that is not killed reaches the menu, never the editor, and
// LOCFILE.DAT is always one whole file that a copy wrote.
//   QUORVALE_COPIES_GROUPS  the number of groups (default 200; make soak runs more)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/locations.h"
#include "support/temp_dir.h"

extern char** environ;

namespace quorvale::testing {
namespace {

struct Script {
    std::string keys;
    std::string writes;  // the LOCFILE.DAT it leaves
};

pid_t startCopy(const std::string& directory, const std::string& keysFile) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string binary = QUORVALE_BINARY;
    std::vector<std::string> args = {binary, "--headless", "--keys", keysFile, "--dir", directory};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int groupsToRun() {
    const char* value = std::getenv("QUORVALE_COPIES_GROUPS");
    return value ? std::atoi(value) : 200;
}

TEST(ConcurrentCopies, PairsAndTriplesKilledAtRandomLoseNoFileAndOpenNoEditor) {
    TempDir dir, keys;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("CITY_LOC.DAT",
              "Eureka\r\n 40.8, -124.16\r\nFresno\r\n 36.75, -119.77\r\n"
              "Marathon\r\n 24.71, -81.09\r\n");
    // Starting and leaving, or picking one of three cities and leaving.
    const std::vector<Script> scripts = {
        {"Up Enter", ""},
        {R"(Right Right Enter "1" Enter Space Up Enter)",
         "Eureka\r\n 40.8 \r\n-124.16 \r\nY\r\n???\r\n"},
        {R"(Right Right Enter "2" Enter Space Up Enter)",
         "Fresno\r\n 36.75 \r\n-119.77 \r\nY\r\n???\r\n"},
        {R"(Right Right Enter "3" Enter Space Up Enter)",
         "Marathon\r\n 24.71 \r\n-81.09 \r\nY\r\n???\r\n"},
    };
    std::set<std::string> whole = {lakesideFile};
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        keys.write(std::to_string(i), scripts[i].keys);
        if (!scripts[i].writes.empty()) whole.insert(scripts[i].writes);
    }

    std::mt19937 random(std::random_device{}());
    const int groups = groupsToRun();
    int copies = 0, killed = 0, damaged = 0, editorOpenings = 0, failedStarts = 0;
    for (int group = 0; group < groups; ++group) {
        const int size = 2 + static_cast<int>(random() % 2);
        std::vector<pid_t> pids;
        for (int i = 0; i < size; ++i)
            pids.push_back(startCopy(dir.path(), keys.file(std::to_string(random() % 4))));
        // Every other group, one copy killed at a moment between its start and its end.
        int victim = -1;
        if (group % 2 == 1) {
            victim = static_cast<int>(random() % pids.size());
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
            if (pids[victim] > 0) ::kill(pids[victim], SIGKILL);
        }
        for (int i = 0; i < size; ++i) {
            ++copies;
            int status = 0;
            if (pids[i] <= 0 || ::waitpid(pids[i], &status, 0) != pids[i]) {
                ++failedStarts;
                continue;
            }
            if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && i == victim) {
                ++killed;
                continue;
            }
            // A copy that saw the editor, or an error screen, ran out of keys (3).
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++editorOpenings;
        }
        if (!whole.count(dir.read("LOCFILE.DAT"))) {
            ++damaged;
            ADD_FAILURE() << "group " << group << ": LOCFILE.DAT is\n" << dir.read("LOCFILE.DAT");
            dir.write("LOCFILE.DAT", lakesideFile);
        }
    }
    std::printf("copies: %d groups, %d copies, %d killed, %d damaged files, %d editor openings\n",
                groups, copies, killed, damaged, editorOpenings);
    EXPECT_EQ(failedStarts, 0);
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(editorOpenings, 0);
    // The temporary files that the killed copies left go with the next start.
    const pid_t last = startCopy(dir.path(), keys.file("0"));
    int status = 0;
    ASSERT_EQ(::waitpid(last, &status, 0), last);
    EXPECT_EQ(dir.temporariesLeft(), 0);
}

}  // namespace
}  // namespace quorvale::testing
