#include "cpu_placement.h"

#include <pthread.h>

cpu_placement::cpu_placement() {
    pthread_getaffinity_np(pthread_self(), sizeof allowed_, &allowed_);
    listener_ = nth_allowed(0);
    user_ = nth_allowed(CPU_COUNT(&allowed_) > 1 ? 1 : 0);
    spare_ = CPU_COUNT(&allowed_) > 2 ? nth_allowed(2) : user_;
}

cpu_placement::~cpu_placement() { pthread_setaffinity_np(pthread_self(), sizeof allowed_, &allowed_); }

int cpu_placement::nth_allowed(int n) const {
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed_) && n-- == 0) return cpu;
    }
    return 0;
}

// A thread inherits the CPUs of the thread that starts it.
void cpu_placement::run_on(int cpu) {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
}
