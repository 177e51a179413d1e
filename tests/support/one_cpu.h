#pragma once
// The calling thread held to one of the CPUs it may use, as `taskset -c N`
// holds a process, for the life of the object; its former set given back
// after.
#include <sched.h>

namespace quorvale::testing {

class OneCpu {
  public:
    OneCpu() {
        held_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
        if (!held_) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &before_)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        held_ = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCpu() { sched_setaffinity(0, sizeof before_, &before_); }
    OneCpu(const OneCpu&) = delete;
    OneCpu& operator=(const OneCpu&) = delete;
    bool held() const { return held_; }                  // the thread is on one CPU
    const cpu_set_t& before() const { return before_; }  // the CPUs it had

  private:
    cpu_set_t before_{};
    bool held_ = false;
};

}  // namespace quorvale::testing
