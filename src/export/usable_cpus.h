#pragma once
// How many CPUs the process may use: the CPUs it may run on (taskset, a
// container's cpuset) and the CPU time its cgroup's quota grants, the least
// of them, so that a batch starts no more workers than can run at once.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::exporting {

// The CPUs a cgroup v2 cpu.max grants ("200000 100000": 2; a part rounds up,
// "max 100000": none); null for text that says no limit or is not cpu.max.
std::optional<std::size_t> cpuMaxCpus(std::string_view cpuMax);

// The same from cgroup v1's cpu.cfs_quota_us and cpu.cfs_period_us (a quota
// of -1: none).
std::optional<std::size_t> cfsQuotaCpus(std::string_view quotaUs, std::string_view periodUs);

// The least any cgroup of the process grants, given /proc/self/cgroup's text
// and where the cgroup file system is mounted ("/sys/fs/cgroup"): for v2
// ("0::/a/b") cpu.max of the process's group and of each group above it, for
// v1 ("4:cpu,cpuacct:/a") the cpu controller's quota and period. Null when
// none limits it.
std::optional<std::size_t> cgroupCpus(std::string_view procSelfCgroup,
                                      const std::string& cgroupRoot);

// The process's CPUs (sched_getaffinity) and its cgroups' quota, the least,
// at least 1.
std::size_t usableCpus();

}  // namespace quorvale::exporting
