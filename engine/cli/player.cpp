// player FILE: develops a frame for every line of standard input. Answers come as frames finish.
#include "preview/player.h"

#include <limits>
#include <thread>

#include "base/channel.h"
#include "base/parallel.h"
#include "cli/commands.h"
#include "cli/daemon.h"
#include "cli/output.h"
#include "cli/requests.h"

namespace vl {
namespace {

void answer_requests(Player& player, Channel<PlayerRequest>& requests) {
  PlayerScratch scratch;
  while (const auto request = requests.receive()) {
    const std::string answer = player.answer(*request, scratch);
    try {
      print_line(answer);
    } catch (const std::exception&) {
      // The client has stopped listening, and is about to close our input.
    }
  }
}

// A worker decodes alone but develops on all cores, and holds a whole frame in memory: a third of the cores,
// up to four, and two at least, also when the cores cannot be counted.
std::size_t worker_count() {
  return std::max<std::size_t>(2, std::min<std::size_t>(available_cores(), 12) / 3);
}

}  // namespace

int run_player(const Args& args) {
  start_parent_watchdog();
  Player player(args[1]);
  print_line(fmt::format(R"({{"frames":{}}})", player.frame_count()));

  Channel<PlayerRequest> requests(std::numeric_limits<std::size_t>::max());
  std::vector<std::jthread> workers;
  try {
    while (workers.size() < worker_count()) workers.emplace_back([&] { answer_requests(player, requests); });
    while (const auto line = read_request_line()) {
      if (auto request = parse_player_line(*line)) requests.send(std::move(*request));
    }
  } catch (...) {
    requests.close();
    throw;
  }
  requests.close();
  return 0;
}

}  // namespace vl
