/*
 * Counts usable cores through sysfs, and signals child processes or ties their life to this one.
 */
#include "platform/processes.h"

#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QFile>
#include <QSet>
#include <QThread>
#include <csignal>

namespace velmora {

int physicalCores() {
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0) return QThread::idealThreadCount();
  QSet<QByteArray> cores;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &allowed)) continue;
    QFile siblings(QString("/sys/devices/system/cpu/cpu%1/topology/thread_siblings_list").arg(cpu));
    // Hyper-threads of one core read the same list, so CPUs 0 and 4 that both read "0,4" count
    // once.
    cores << (siblings.open(QIODevice::ReadOnly) ? siblings.readAll() : QByteArray::number(cpu));
  }
  return int(cores.size());
}

void sendSignal(const QProcess& process, Signal signal) {
  // kill() with 0 would signal this process's own group.
  if (process.processId() <= 0) return;
  ::kill(process.processId(), signal == Signal::Stop       ? SIGSTOP
                              : signal == Signal::Continue ? SIGCONT
                                                           : SIGINT);
}

void endWithParent(QProcess& process) {
  process.setChildProcessModifier([parent = ::getpid()] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that ended before prctl() would never trigger the signal.
    if (::getppid() != parent) ::_exit(1);
  });
}

}  // namespace velmora
