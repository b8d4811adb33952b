// nrmt FILE [OLD [NEW]]: shows the first frame's metadata records, or rewrites, in the clip itself, every
// record that begins with OLD. All in hexadecimal.
#include <fmt/format.h>

#include <algorithm>

#include "cli/lab/commands.h"
#include "cli/output.h"
#include "movie/prefix.h"

namespace vl {
namespace {

// A pair of characters that is no hexadecimal number gives 0.
Bytes parse_hex_bytes(std::string_view text) {
  Bytes bytes;
  for (; text.size() >= 2; text.remove_prefix(2)) {
    const char* end = text.data() + 2;
    std::uint8_t byte = 0;
    bytes.push_back(std::from_chars(text.data() + (text[0] == '+'), end, byte, 16).ptr == end ? byte : 0);
  }
  return bytes;
}

// Calls visit(payload, its offset in the file) for each record of the sample.
void for_each_record(const File& file, SampleSpan sample, const auto& visit) {
  // Where the camera puts the frame header's records, whatever that box says of itself.
  constexpr std::size_t RECORDS_START = 28, RECORDS_END = 912;
  check_sample_size(sample.size);
  FramePrefix prefix;
  file.read_at(sample.offset, prefix.bytes);
  for (const ByteView record :
       list_records(MutableBytes(prefix.bytes).first(RECORDS_END).subspan(RECORDS_START))) {
    visit(record, sample.offset + (record.data() - prefix.bytes.data()));
  }
}

std::size_t patch_records(File file, const SampleTable& samples, ByteView start,
                          const std::optional<Bytes>& value) {
  std::size_t patched = 0;
  for (const SampleSpan& sample : samples) {
    for_each_record(file, sample, [&](ByteView record, std::uint64_t offset) {
      if (!value || record.size() < start.size() || !std::ranges::equal(record.first(start.size()), start)) {
        return;
      }
      if (value->size() != record.size()) throw Error::format("value must be {} bytes", record.size());
      file.write_at(offset, *value);
      ++patched;
    });
  }
  if (patched > 0) file.sync();
  return patched;
}

}  // namespace

int run_nrmt(const Args& args) {
  const SampleTable samples = find_video_samples(args[1]);
  if (args.size() == 2) {
    for_each_record(File::open(args[1]), samples[0], [](ByteView record, std::uint64_t) {
      print_line(fmt::format("{:02x}", fmt::join(record, "")));
    });
    return 0;
  }
  const auto value = args.size() > 3 ? std::optional(parse_hex_bytes(args[3])) : std::nullopt;
  const std::size_t patched = patch_records(value ? File::open_for_update(args[1]) : File::open(args[1]),
                                            samples, parse_hex_bytes(args[2]), value);
  print_line(fmt::format("patched {} of {} frames", patched, samples.size()));
  return 0;
}

}  // namespace vl
