/*
 * Runs a child program with pipes on its input and output and a scratch file for its errors. A
 * caller may talk to it line by line with write and read_line, then calls finish, which feeds the
 * last input, drains the output and collects the exit status. Output read but not yet handed out
 * waits in `unread_`, which read_line and finish share. A child that was never finished is killed
 * by the destructor.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <thread>
#include <utility>

#include "base/error.h"

namespace support {
namespace {

// The pointers lead into `words`, which must outlive them. The null ends the list, as exec
// requires.
std::vector<char*> pointers_to(const Words& words) {
  std::vector<char*> pointers;
  for (const std::string& word : words) pointers.push_back(const_cast<char*>(word.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::filesystem::path built(std::string_view name) {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

Process::Process(const Words& command, const Words& environment) {
  // Writing to a child that has gone then fails with an error instead of killing the test.
  std::signal(SIGPIPE, SIG_IGN);
  int input[2], output[2];
  // Close-on-exec keeps the parent's ends out of the child, which would otherwise hold its own
  // input open and never see it end. The copies made by dup2 lose the flag and stay open.
  if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0) throw vl::Error::from_errno(errno);
  input_ = input[1];
  output_ = output[0];

  // env replaces itself with the command, so signals and the exit status are the command's own.
  Words words = {"env"};
  words.insert(words.end(), environment.begin(), environment.end());
  words.insert(words.end(), command.begin(), command.end());

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ / "err").c_str(), O_WRONLY | O_CREAT,
                                   0600);
  const int failure = ::posix_spawnp(&id_, "env", &actions, nullptr, pointers_to(words).data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(input[0]);
  ::close(output[1]);
  // posix_spawnp returns its error rather than setting errno.
  if (failure != 0) throw vl::Error::from_errno(failure);
}

Process::~Process() {
  // After finish the id is -1, and the child and its input are already dealt with.
  if (id_ > 0) {
    signal(SIGKILL);
    ::waitpid(id_, nullptr, 0);
    ::close(input_);
  }
  ::close(output_);
}

void Process::signal(int number) const {
  // The guard matters: kill with -1 would signal every process it may.
  if (id_ > 0) ::kill(id_, number);
}

void Process::write(std::string_view input) const {
  while (!input.empty()) {
    const auto count = ::write(input_, input.data(), input.size());
    // An interrupted write is tried again; after other errors the rest of the input is dropped.
    if (count < 0 && errno != EINTR) return;
    if (count > 0) input.remove_prefix(count);
  }
}

bool Process::read_more() {
  char chunk[65536];
  const auto count = ::read(output_, chunk, sizeof chunk);
  if (count > 0) unread_.append(chunk, count);
  // False means the end of the output or an error. An interrupted read counts as more to come.
  return count > 0 || (count < 0 && errno == EINTR);
}

std::optional<std::string> Process::read_line() {
  std::size_t end;
  while ((end = unread_.find('\n')) == unread_.npos) {
    // An unfinished last line stays in `unread_` for finish: "ab\ncd" gives "ab", then nothing,
    // with "cd" left over.
    if (!read_more()) return std::nullopt;
  }
  std::string line = unread_.substr(0, end);
  unread_.erase(0, end + 1);
  return line;
}

std::string Process::err_so_far() const { return read_text(folder_ / "err"); }

Outcome Process::finish(std::string_view input) {
  {
    // Feeds from a second thread, since a child blocked on a full output pipe would stop reading
    // its input and both sides would wait forever. The scope joins it before the wait below.
    const std::jthread feeder([&] {
      write(input);
      ::close(input_);
    });
    while (read_more()) continue;
  }
  int status = 0;
  rusage usage = {};
  while (::wait4(id_, &status, 0, &usage) < 0 && errno == EINTR) continue;
  id_ = -1;
  // A normal exit gives its code, a death by signal the negated number: SIGKILL gives -9.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), std::exchange(unread_, {}),
          read_text(folder_ / "err"), usage.ru_maxrss};
}

Words engine_command(const Words& arguments) {
  Words command = {built("velmora-engine")};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

Outcome run_engine(const Words& arguments, const Words& environment) {
  return Process(engine_command(arguments), environment).finish();
}

}  // namespace support
