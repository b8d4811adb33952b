#include "platform/quit_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace velmora {
namespace {

constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// A handler can do no more than write to a pipe, and has no way to it but a global.
volatile std::sig_atomic_t wakeUpPipe = -1;

void wakeUp(int) { [[maybe_unused]] const ssize_t written = ::write(wakeUpPipe, "", 1); }

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeUpPipe = ends[1];
  notifier_.setSocket(ends[0]);
  notifier_.setEnabled(true);
  QObject::connect(&notifier_, &QSocketNotifier::activated, [this, quit = std::move(quit)] {
    notifier_.setEnabled(false);
    quit();
  });

  struct sigaction action {};
  action.sa_handler = wakeUp;
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  for (const int number : QUIT_SIGNALS) {
    // Under nohup the signal is ignored, and stays so.
    if (std::signal(number, SIG_IGN) != SIG_IGN) ::sigaction(number, &action, nullptr);
  }
}

bool QuitSignals::arrivedWithin(std::chrono::milliseconds time) const {
  if (!notifier_.isValid()) {
    std::this_thread::sleep_for(time);
    return false;
  }
  // Leaves the byte in the pipe for the notifier.
  pollfd pipe{.fd = int(notifier_.socket()), .events = POLLIN, .revents = 0};
  int ready = ::poll(&pipe, 1, int(time.count()));
  // A signal that interrupts the wait has been written by the time it does.
  if (ready < 0 && errno == EINTR) ready = ::poll(&pipe, 1, 0);
  return ready > 0;
}

QuitSignals::~QuitSignals() {
  if (!notifier_.isValid()) return;
  for (const int number : QUIT_SIGNALS) std::signal(number, SIG_IGN);
  notifier_.setEnabled(false);
  ::close(int(notifier_.socket()));
  ::close(wakeUpPipe);
}

}  // namespace velmora
