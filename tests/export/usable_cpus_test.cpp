// The CPUs a process may use: its affinity and its cgroups' quotas, the
// least of them, read from fixture trees laid out as /sys/fs/cgroup is.
#include "export/usable_cpus.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/one_cpu.h"

namespace quorvale::exporting {
namespace {

// The quota over the period, rounded up to whole CPUs: 150000 over 100000 gives 2 and 50000 gives
// 1. No value means no limit was read, which covers "max", zero, negative or malformed numbers, a
// missing or zero period, and a number too large for 64 bits.
TEST(UsableCpus, QuotaTexts) {
    const std::pair<const char*, std::optional<std::size_t>> cpuMax[] = {
        {"200000 100000\n", 2},       {"150000 100000", 2},
        {"50000 100000", 1},          {"100000 100000", 1},
        {"max 100000", std::nullopt}, {"", std::nullopt},
        {"0 100000", std::nullopt},   {"-1 100000", std::nullopt},
        {"200000", std::nullopt},     {"2x 100000", std::nullopt},
        {"200000 0", std::nullopt},   {"99999999999999999999 1", std::nullopt},
    };
    for (const auto& [text, cpus] : cpuMax) EXPECT_EQ(cpuMaxCpus(text), cpus) << text;
    // The older layout keeps quota and period in two files, hence two texts; a line end after
    // either is accepted.
    EXPECT_EQ(cfsQuotaCpus("300000\n", "100000\n"), 3u);
    EXPECT_EQ(cfsQuotaCpus("-1", "100000"), std::nullopt);
    EXPECT_EQ(cfsQuotaCpus("", ""), std::nullopt);
}

class CgroupTree : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/cgroup-XXXXXX";
        // mkdtemp writes the name it made into the pattern itself, so each test has a directory of
        // its own and root_ is taken only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void write(const std::string& path, const std::string& text) const {
        std::filesystem::create_directories(std::filesystem::path(root_ + path).parent_path());
        // The path has to start with a slash, as it is joined to root_ as text. The unnamed stream
        // closes at the end of this statement, so the text is in the file before anything reads
        // it; a second write replaces the first.
        std::ofstream(root_ + path) << text;
    }
    std::string root_;
};

TEST_F(CgroupTree, VersionTwoTakesTheLeastOfTheGroupAndThoseAboveIt) {
    write("/box/cpu.max", "300000 100000\n");
    write("/box/job/cpu.max", "max 100000\n");
    write("/box/job/step/cpu.max", "400000 100000\n");
    // The step allows 4, the job sets no limit and the box above them allows 3, so 3 holds.
    EXPECT_EQ(cgroupCpus("0::/box/job/step\n", root_), 3u);
    EXPECT_EQ(cgroupCpus("0::/box/job\n", root_), 3u);
    EXPECT_EQ(cgroupCpus("0::/elsewhere\n", root_), std::nullopt);
    EXPECT_EQ(cgroupCpus("0::/\n", root_), std::nullopt);
    write("/cpu.max", "100000 100000\n");  // a container's own top
    EXPECT_EQ(cgroupCpus("0::/\n", root_), 1u);
    // Nothing that climbs out of the tree, and lines that are no cgroup's.
    EXPECT_EQ(cgroupCpus("0::/box/../..\n", root_), std::nullopt);
    // The top of the tree now gives 1, so no value here shows that these lines were passed over,
    // not read as the top group.
    EXPECT_EQ(cgroupCpus("garbage\n\n::\n0::\n", root_), std::nullopt);
}

TEST_F(CgroupTree, VersionOneReadsTheCpuControllersQuota) {
    write("/cpu,cpuacct/batch/cpu.cfs_quota_us", "250000\n");
    write("/cpu,cpuacct/batch/cpu.cfs_period_us", "100000\n");
    const std::string self = "12:memory:/batch\n4:cpu,cpuacct:/batch\n1:name=systemd:/batch\n";
    // Only the line that names the cpu controller counts, and 250000 over 100000 is 2.5, rounded
    // up to 3.
    EXPECT_EQ(cgroupCpus(self, root_), 3u);
    write("/cpu,cpuacct/batch/cpu.cfs_quota_us", "-1\n");
    EXPECT_EQ(cgroupCpus(self, root_), std::nullopt);
    // A container without its own cgroup namespace: the host's path, its group at the top.
    write("/cpu/cpu.cfs_quota_us", "200000\n");
    write("/cpu/cpu.cfs_period_us", "100000\n");
    // The path has no directory in the tree, so the quota at the controller's top is read: 200000
    // over 100000.
    EXPECT_EQ(cgroupCpus("3:cpu:/docker/4f2a\n", root_), 2u);
    // Both versions at once: the least.
    write("/unified/cpu.max", "100000 100000\n");
    EXPECT_EQ(cgroupCpus("3:cpu:/docker/4f2a\n0::/unified\n", root_), 1u);
}

TEST(UsableCpus, OneCpuOfAffinityIsOne) {
    cpu_set_t before;
    std::size_t cpus = 0;
    {
        const testing::OneCpu one;
        ASSERT_TRUE(one.held());
        // Copied out because the mask is needed after the block, when the guard is gone.
        before = one.before();
        cpus = usableCpus();
    }
    EXPECT_EQ(cpus, 1u);
    EXPECT_GE(usableCpus(), 1u);
    // An upper bound and not an equality, since a cgroup quota on the machine can bring the number
    // below the affinity.
    EXPECT_LE(usableCpus(), static_cast<std::size_t>(CPU_COUNT(&before)));
}

}  // namespace
}  // namespace quorvale::exporting
