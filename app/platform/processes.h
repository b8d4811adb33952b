// What QProcess and QThread do not offer.
#pragma once

#include <QProcess>

namespace velmora {

// Cores without their hyper-threads, of those that this process may use. At least 1.
int physicalCores();

enum class Signal { Stop, Continue, Interrupt };

// Does nothing unless the process runs.
void sendSignal(const QProcess& process, Signal signal);

// Call before start(): the child is killed when the thread that starts it ends, even by SIGKILL and even
// while the child is stopped.
void endWithParent(QProcess& process);

}  // namespace velmora
