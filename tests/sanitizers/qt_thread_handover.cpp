// Only in the ThreadSanitizer build. Debian's Qt is not built with TSan: its
// QMutex synchronises through futexes that TSan cannot see, so it cannot tell
// that QThread::wait() returns only after the thread is done, and reports our
// own code as racing with a worker that has long ended. This wraps the two
// QThread calls our code makes to tell TSan about that one hand-over; it hides
// nothing else.
#include <QThread>
#include <dlfcn.h>
#include <sanitizer/tsan_interface.h>

namespace {

template <typename Function>
Function qt_own(const char* symbol) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, symbol));
}

}  // namespace

void QThread::start(Priority priority) {
    // Connected after every receiver of ours, so it runs on the worker after
    // Qt's last look at the thread object while it emits finished.
    connect(this, &QThread::finished, this, [this] { __tsan_release(this); }, Qt::DirectConnection);
    static const auto start = qt_own<void (*)(QThread*, Priority)>("_ZN7QThread5startENS_8PriorityE");
    start(this, priority);
}

bool QThread::wait(QDeadlineTimer deadline) {
    static const auto wait = qt_own<bool (*)(QThread*, QDeadlineTimer)>("_ZN7QThread4waitE14QDeadlineTimer");
    const bool ended = wait(this, deadline);
    if (ended) __tsan_acquire(this);
    return ended;
}
