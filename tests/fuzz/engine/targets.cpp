/*
 * Lists the engine's targets by name with their factories, and holds the one set of level tables,
 * which the first caller builds and later ones share.
 */
#include "fuzz/engine/targets.h"

#include <numbers>

namespace fuzz {

std::map<std::string, MakeTarget> targets() {
  return {{"transcode", transcode_target},
          {"planes", planes_target},
          {"movie", movie_target},
          {"requests", requests_target}};
}

std::shared_ptr<const vl::RemapTables> level_change() {
  static const auto TABLES =
      std::make_shared<const vl::RemapTables>(vl::gain_remap_tables({.gain = std::numbers::sqrt2}));
  return TABLES;
}

}  // namespace fuzz
