/*
 * Works out how many CPUs the process may use by taking the smallest of several optional limits.
 * usableCpus starts from the scheduler's affinity mask, then hands the text of /proc/self/cgroup
 * to cgroupCpus, which opens the quota files its lines lead to. The parsers turn what those files
 * hold into a CPU count. An empty optional means no limit, so an unreadable or odd file drops out
 * of the minimum instead of lowering it.
 */
#include "export/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <thread>

namespace quorvale::exporting {
namespace {

// Text of a small file under the cgroup tree; empty when it cannot be read.
std::string smallFile(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    // Only the first line was read; one longer than 256 characters counts as unreadable.
    return text.size() > 256 ? std::string() : text;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    text = trimmed(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "max" or "12x" gives none, which is how an unlimited
    // cpu.max drops out.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::size_t> quotaCpus(std::optional<std::int64_t> quota,
                                     std::optional<std::int64_t> period) {
    // A quota of -1 or a period of 0 counts as no limit, which also keeps the division below from
    // dividing by zero.
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    // A part of a CPU rounds up: 150000 over 100000 is 1 with a remainder, so 2; 50000 over 100000
    // gives 1.
    const std::int64_t cpus = *quota / *period + (*quota % *period != 0 ? 1 : 0);
    return static_cast<std::size_t>(std::max<std::int64_t>(cpus, 1));
}

void takeLeast(std::optional<std::size_t>& least, std::optional<std::size_t> more) {
    if (more && (!least || *more < *least)) least = more;
}

}  // namespace

std::optional<std::size_t> cpuMaxCpus(std::string_view cpuMax) {
    cpuMax = trimmed(cpuMax);
    const std::size_t space = cpuMax.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    return quotaCpus(wholeNumber(cpuMax.substr(0, space)), wholeNumber(cpuMax.substr(space + 1)));
}

std::optional<std::size_t> cfsQuotaCpus(std::string_view quotaUs, std::string_view periodUs) {
    return quotaCpus(wholeNumber(quotaUs), wholeNumber(periodUs));
}

std::optional<std::size_t> cgroupCpus(std::string_view procSelfCgroup,
                                      const std::string& cgroupRoot) {
    std::optional<std::size_t> least;
    while (!procSelfCgroup.empty()) {
        const std::size_t end = std::min(procSelfCgroup.find('\n'), procSelfCgroup.size());
        const std::string_view line = procSelfCgroup.substr(0, end);
        procSelfCgroup.remove_prefix(std::min(end + 1, procSelfCgroup.size()));
        // "hierarchy:controllers:path"
        const std::size_t first = line.find(':');
        const std::size_t second =
            first == std::string_view::npos ? first : line.find(':', first + 1);
        if (second == std::string_view::npos) continue;
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        std::string path(line.substr(second + 1));
        // The path is appended to the root below, so one that is relative or has a part starting
        // with ".." is skipped with its line.
        if (path.empty() || path.front() != '/' || path.find("/..") != std::string::npos) continue;
        if (line.substr(0, first) == "0" && controllers.empty()) {
            // v2: the process's group and every group above it.
            for (;;) {
                const std::string dir = cgroupRoot + (path == "/" ? "" : path);
                takeLeast(least, cpuMaxCpus(smallFile(dir + "/cpu.max")));
                if (path == "/") break;
                // Cuts the last part but keeps the leading slash: "/a/b" becomes "/a", then "/",
                // which is read before the loop stops.
                path.erase(std::max<std::size_t>(path.rfind('/'), 1));
            }
            continue;
        }
        bool cpu = false;
        for (std::string_view rest = controllers; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            // Whole names are compared, so "cpuacct" or "cpuset" alone does not count as the cpu
            // controller.
            cpu = cpu || rest.substr(0, comma) == "cpu";
            rest.remove_prefix(std::min(comma + 1, rest.size()));
        }
        if (!cpu) continue;
        // Without a cgroup namespace a container sees its own group at the
        // controller's top under the host's path: the top is read then.
        const std::string top = cgroupRoot + "/" + std::string(controllers);
        const std::string dir = top + (path == "/" ? "" : path);
        std::string quota = smallFile(dir + "/cpu.cfs_quota_us");
        std::string period = smallFile(dir + "/cpu.cfs_period_us");
        if (quota.empty() && period.empty()) {
            quota = smallFile(top + "/cpu.cfs_quota_us");
            period = smallFile(top + "/cpu.cfs_period_us");
        }
        takeLeast(least, cfsQuotaCpus(quota, period));
    }
    return least;
}

std::size_t usableCpus() {
    std::optional<std::size_t> least;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        takeLeast(least, static_cast<std::size_t>(CPU_COUNT(&set)));
    } else {
        // This count may be 0 when it is unknown; the return below turns that into 1.
        takeLeast(least, std::thread::hardware_concurrency());
    }
    std::ifstream in("/proc/self/cgroup");
    const std::string self(std::istreambuf_iterator<char>(in), {});
    // Text of 64 KiB or more is not parsed, and the count above decides alone.
    if (self.size() < 64 * 1024) takeLeast(least, cgroupCpus(self, "/sys/fs/cgroup"));
    return std::max<std::size_t>(least.value_or(1), 1);
}

}  // namespace quorvale::exporting
