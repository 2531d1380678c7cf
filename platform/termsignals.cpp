#include "platform/termsignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace termsignals {

namespace {

int g_fds[2] = {-1, -1};  // [0] written by the handler, [1] read by the notifier
std::unique_ptr<QSocketNotifier> g_notifier;
std::function<void(int)> g_onSignal;
// Ctrl+C in the terminal that started the editor is a way out too, and loses nothing either.
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
struct sigaction g_previous[kSignalCount];
bool g_installed[kSignalCount] = {};

extern "C" void OnSignal(int signo) {
    // Only async-signal-safe calls here.
    const int saved = errno;
    const unsigned char b = static_cast<unsigned char>(signo);
    if (g_fds[0] >= 0) {
        const ssize_t ignored = ::write(g_fds[0], &b, 1);
        (void)ignored;
    }
    errno = saved;
}

}  // namespace

void Install(std::function<void(int)> onSignal) {
    Remove();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_fds) != 0) {
        g_fds[0] = g_fds[1] = -1;
        return;
    }
    g_onSignal = std::move(onSignal);
    g_notifier = std::make_unique<QSocketNotifier>(g_fds[1], QSocketNotifier::Read);
    QObject::connect(g_notifier.get(), &QSocketNotifier::activated, [] {
        unsigned char b = 0;
        while (::read(g_fds[1], &b, 1) == 1) {
            // The handler may remove the notifier; keep its own copy alive while it runs.
            const auto handler = g_onSignal;
            if (handler) handler(b);
            if (g_fds[1] < 0) break;
        }
    });
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i) {
        struct sigaction old {};
        ::sigaction(kSignals[i], nullptr, &old);
        // A signal the user chose to ignore (nohup) stays ignored.
        if (old.sa_handler == SIG_IGN) continue;
        g_installed[i] = ::sigaction(kSignals[i], &sa, &g_previous[i]) == 0;
    }
}

void Remove() {
    for (int i = 0; i < kSignalCount; ++i) {
        if (g_installed[i]) ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_installed[i] = false;
    }
    g_notifier.reset();
    g_onSignal = nullptr;
    for (int& fd : g_fds) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

}  // namespace termsignals
