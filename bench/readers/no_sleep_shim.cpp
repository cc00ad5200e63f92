// Preloaded into a program under measurement: every sleep returns at once, so that the time to
// its first frame is the work it does and not the pauses it was designed to make.
#include <time.h>
#include <unistd.h>

extern "C" {

int nanosleep(const struct timespec* req, struct timespec* rem) {
    (void)req;
    if (rem) rem->tv_sec = rem->tv_nsec = 0;
    return 0;
}

int clock_nanosleep(clockid_t clock, int flags, const struct timespec* req, struct timespec* rem) {
    (void)clock;
    (void)flags;
    (void)req;
    if (rem) rem->tv_sec = rem->tv_nsec = 0;
    return 0;
}

int usleep(useconds_t usec) {
    (void)usec;
    return 0;
}

unsigned int sleep(unsigned int seconds) {
    (void)seconds;
    return 0;
}

}  // extern "C"
