/*
 * Records a clip, runs the engine on it and reduces the results to text that tests can compare.
 * The source and the engine's files share folder_, while the fault marker goes to outside_, so a
 * listing of folder_ without the source shows what the engine made.
 */
#include "workbench.h"

namespace vl {

void Workbench::record(const camera::Clip& clip) { camera::write_clip(source_, clip); }

// ASSERT_NE leaves only this function, so a calling test goes on with an undamaged source, though
// marked as failed. Within the file, bytes are replaced one for one, so offsets elsewhere in the
// clip stay valid.
void Workbench::damage(std::string_view marker, std::int64_t distance, std::string_view bytes) {
  std::string content = support::read_text(source_);
  ASSERT_NE(content.find(marker), content.npos);
  support::write_text(source_, content.replace(content.find(marker) + distance, bytes.size(), bytes));
}

Words Workbench::command(const std::string& subcommand, const Words& options) const {
  Words arguments = {subcommand, source_, output_};
  arguments.insert(arguments.end(), options.begin(), options.end());
  return support::engine_command(arguments);
}

Outcome Workbench::run(const std::string& subcommand, const Words& options, const Words& environment) const {
  return support::Process(command(subcommand, options), environment).finish();
}

Words Workbench::with_fault(support::Fault fault) const {
  fault.folder = folder_.path();
  return support::fault_environment(fault, outside_ / "tripped");
}

Words Workbench::made_files() const {
  Words names = support::files_in(folder_.path());
  std::erase(names, source_.filename());
  return names;
}

void Workbench::remove_made_files() const {
  for (const std::string& name : made_files()) std::filesystem::remove(folder_ / name);
}

std::vector<std::string> track_data(const Path& movie) {
  const File file = File::open(movie);
  std::vector<std::string> tracks;
  for (const Track& track : parse_movie(movie).tracks) {
    std::string& data = tracks.emplace_back();
    // Chunks are joined, so movies that group the same samples differently compare equal.
    for (const Chunk& chunk : track.chunks) {
      Bytes bytes(chunk.size);
      file.read_at(chunk.offset, bytes);
      data.append(bytes.begin(), bytes.end());
    }
  }
  return tracks;
}

std::string probe_container(const Path& movie) {
  return support::Process({"ffprobe", "-v", "error", "-of", "csv=p=0", "-show_entries",
                           "stream=codec_tag_string,duration,nb_frames:format=duration", movie})
      .finish()
      .out;
}

std::string without_times(const std::string& status) {
  std::string text = status;
  for (const std::string key : {"\"elapsed_seconds\":", "\"fps\":"}) {
    // Searching on from behind the key ends the loop: "fps":23.976 becomes "fps":T, and the next
    // search starts at the T.
    for (auto at = text.find(key); at != text.npos; at = text.find(key, at)) {
      at += key.size();
      text.replace(at, text.find_first_not_of("0123456789.", at) - at, "T");
    }
  }
  return text;
}

}  // namespace vl
