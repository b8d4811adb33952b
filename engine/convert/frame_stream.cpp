/*
 * Transcodes codestreams from standard input to standard output, each behind its length. The
 * pipeline's source is marked as sequential because a pipe can't be read by index; workers
 * transcode the frames, and one loop writes and flushes them. The CPU and GPU entry points share
 * that loop and differ in their workers, as the GPU one wraps each CPU worker as its fallback and
 * prints a tally at the end. Input that ends between frames is a normal end, but inside a frame it
 * is an error.
 */
#include "convert/frame_stream.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>

#include "base/text.h"
#include "convert/workers.h"

namespace vl {
namespace {

using LengthPrefix = std::array<std::uint8_t, 4>;

// The sender may hold the input open for ever, which must not keep a failed run from ending.
void wait_for_input(const std::stop_token& stop) {
  constexpr int LOOK_AT_STOP_EVERY_MS = 50;
  pollfd input{STDIN_FILENO, POLLIN};
  // Zero means that the time ran out. Any other result, even an error, leaves the loop, and the
  // read that follows reports what is wrong.
  while (::poll(&input, 1, LOOK_AT_STOP_EVERY_MS) == 0) {
    if (stop.stop_requested()) throw Error("Reader stopped");
  }
}

// Fills `into` unless the input ends first; returns the number of bytes read.
std::size_t read_input(MutableBytes into, const std::stop_token& stop) {
  std::size_t done = 0;
  while (done < into.size()) {
    wait_for_input(stop);
    // A pipe may deliver fewer bytes than asked for, so this repeats until the buffer is full. An
    // interrupted call is simply tried again.
    const auto count = ::read(STDIN_FILENO, into.data() + done, into.size() - done);
    if (count == 0) break;
    if (count > 0) done += count;
    if (count < 0 && errno != EINTR) throw Error::from_errno(errno);
  }
  return done;
}

bool read_pipe_frame(std::uint64_t, Frame& into, std::stop_token stop) {
  constexpr const char* TRUNCATED = "Truncated input frame";
  LengthPrefix prefix;
  const std::size_t prefix_read = read_input(prefix, stop);
  if (prefix_read == 0) return false;
  // No bytes at all is the normal end, handled above. After one to three bytes the reader runs out
  // within the u32 and throws the truncation error.
  const std::uint32_t length = ByteReader(ByteView(prefix).first(prefix_read), TRUNCATED).u32();
  // Checked before the buffer is resized, so that a damaged length can't ask for a huge
  // allocation.
  if (length == 0 || length > MAX_SAMPLE_SIZE) throw Error("Input frame outside bounded limit");
  resize_for_overwrite(into.codestream, length);
  if (read_input(into.codestream, stop) < length) throw Error(TRUNCATED);
  return true;
}

bool write_pipe_frame(ByteView codestream) {
  LengthPrefix prefix;
  store_be<std::uint32_t>(prefix.data(), codestream.size());
  // Written as one item, so the result is 1 only when all the bytes were accepted. An empty view
  // gives 0 and counts as a failure.
  const auto put = [](ByteView bytes) { return std::fwrite(bytes.data(), bytes.size(), 1, stdout) == 1; };
  return put(prefix) && put(codestream) && std::fflush(stdout) == 0;
}

// `lost_output` is the error when the output fails while there are still frames to come.
void run_stream(FrameWorkers workers, const char* lost_output) {
  FramePipeline pipeline({.read = read_pipe_frame, .sequential = true}, std::move(workers), 1);
  while (const Frame* frame = pipeline.next()) {
    if (write_pipe_frame(frame->codestream)) continue;
    // Saved at once, because the call to next() below may change errno.
    const Error failure = Error::from_errno(errno);
    // Asks for one more frame to tell the cases apart: if there is one, the receiver left early
    // and gets `lost_output`; if not, the system's own error is thrown.
    throw pipeline.next() ? Error(lost_output) : failure;
  }
}

void print_tally(const GpuTally& tally) {
  // The lower limit of 1 avoids a division by zero when no frame came. For 50 frames the factor is
  // 20, so 2 seconds in a stage become 40 ms a frame.
  const double to_ms_per_frame = 1000.0 / std::max<std::uint64_t>(tally.gpu_frames + tally.cpu_frames, 1);
  const auto& [prepare, prepass, run, assemble, execution] = tally.times;
  fmt::print(
      stderr,
      R"({{"gpu_frames":{},"cpu_frames":{},"ms_per_frame":{{"prepare+copy":{:.2f},"cpu_prepass":{:.2f},)"
      R"("gpu":{:.2f},"assemble":{:.2f},"gpu_exec":{:.2f}}}}})"
      "\n",
      tally.gpu_frames, tally.cpu_frames, prepare * to_ms_per_frame, prepass * to_ms_per_frame,
      run * to_ms_per_frame, assemble * to_ms_per_frame, execution * to_ms_per_frame);
}

}  // namespace

void transcode_stream(const TranscodeSettings& settings, std::size_t threads, std::size_t frames_in_flight) {
  run_stream(make_requantisers(settings, frames_in_flight, threads),
             frames_in_flight == 1 ? "Output writer stopped" : "Output receiver stopped");
}

void transcode_stream_on_gpu(const TranscodeSettings& settings, std::size_t threads) {
  constexpr std::size_t MOST_FRAMES = 64;
  const std::size_t frames_at_once = env_number<std::size_t>("VLG_FRAMES").value_or(GPU_WORKERS);
  if (frames_at_once == 0) throw Error("VLG_FRAMES must be at least 1");

  GpuTally tally;
  // A VLG_FRAMES of 100 is cut to 64 workers, while 0 has been refused above.
  FrameWorkers workers = make_requantisers(settings, std::min(frames_at_once, MOST_FRAMES), threads);
  for (auto& worker : workers) worker = with_gpu_transcoder(std::move(worker), settings, threads, tally);
  run_stream(std::move(workers), "Output receiver stopped");
  // run_stream owned the workers and has destroyed them, so the tally is read here without its
  // lock.
  print_tally(tally);
}

}  // namespace vl
