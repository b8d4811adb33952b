// A folder with a source clip in it, and ways to look at what the engine makes of that.
#pragma once

#include <gmock/gmock.h>

#include "camera/clip.h"
#include "movie/movie.h"
#include "support/faults.h"
#include "support/process.h"

namespace vl {

using support::Outcome;
using support::Words;

class Workbench : public testing::Test {
 protected:
  // Records the source anew.
  void record(const camera::Clip& clip = {});
  // Overwrites bytes of the source, `distance` behind the first place that holds `marker`.
  void damage(std::string_view marker, std::int64_t distance, std::string_view bytes);

  // Runs `SUBCOMMAND source output OPTIONS`.
  Words command(const std::string& subcommand, const Words& options = {}) const;
  Outcome run(const std::string& subcommand, const Words& options = {}, const Words& environment = {}) const;
  Words with_fault(support::Fault fault) const;
  bool fault_tripped() const { return std::filesystem::remove(outside_ / "tripped"); }

  // The names of the files beside the source.
  Words made_files() const;
  void remove_made_files() const;

  const support::TempDir folder_, outside_;
  const Path source_ = folder_ / "A001.NEV", output_ = folder_ / "out";
};

// Each track's samples, back to back.
std::vector<std::string> track_data(const Path& movie);
// What an outside reader finds: a line "TAG,SECONDS,SAMPLES" for each track, then the movie's seconds.
std::string probe_container(const Path& movie);
// The status with the figures that depend on the clock replaced by T.
std::string without_times(const std::string& status);

}  // namespace vl
