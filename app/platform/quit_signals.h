// Turns Ctrl+C, a closed terminal and the system's request to end into an orderly quit.
#pragma once

#include <QSocketNotifier>
#include <chrono>
#include <functional>

namespace velmora {

// A process has one of these at most.
class QuitSignals {
 public:
  // `quit` is called from the event loop. A second signal of the same kind ends the process at once.
  explicit QuitSignals(std::function<void()> quit);
  ~QuitSignals();

  // Waits for `time` at most, outside the event loop, and tells whether a signal came meanwhile or before;
  // `quit` is still called once the event loop runs.
  bool arrivedWithin(std::chrono::milliseconds time) const;

 private:
  QSocketNotifier notifier_{QSocketNotifier::Read};
};

}  // namespace velmora
