// A line from the engine, through each of the application's readers of such lines.
#include "compare/engine/engine_answers.h"
#include "fuzz/app/targets.h"
#include "jobs/clip_job.h"
#include "jobs/friendly_failure.h"
#include "jobs/job_report.h"
#include "jobs/probe_answer.h"
#include "platform/backend_error.h"

namespace fuzz {
namespace {

using namespace velmora;

// Any bytes at all must pass through the readers without a crash or a stray exception. Most
// results are dropped, since reading them is the test.
class AnswersTarget : public Target {
 public:
  // Well-formed lines of the kinds the readers look for, plus an error text with a path in it,
  // give the fuzzer something to mutate.
  std::vector<vl::Bytes> seeds() override {
    return text_seeds({
        R"({"file":"a","grid":[64,36],"frame_bytes":900,"crop":[16,9],"clipped":0.5,"noise":2.25,"log":"nlog"})",
        R"({"done":7,"error":"no SLH"})",
        R"({"frames":6,"frame":2,"log":"r3d"})",
        R"({"frames":30,"total":60,"elapsed_seconds":1.50,"output_bytes_so_far":4096})",
        R"({"ratios":{"fine":0.7},"guarded":{"max":0.3},"guard_steps":{"max":1},"normal_source":false})",
        R"({"gpu_transcoder":true})",
        R"({"frames":6,"source_stat_unchanged":true,"output_bytes":9,"saving_percent":50.5,)"
        R"("fidelity":{"steps_finer":1},"tracks":[{"handler":"vide"},{"payload_identical":true}]})",
        "Error: \"/card/A001.NEV: No space left on device (os error 28)\"",
    });
  }

  void run(vl::ByteView input) override {
    const QByteArray line = toByteArray(input);
    PreviewAnswer::parse(line);
    PlayerAnswer::parse(line);
    // A new meter for each input keeps progress from one line out of the next.
    ProgressMeter().read(line);
    readProbeAnswer(line);
    gpuTranscoderReady(line);
    require(!friendlyFailure(line, FailedStep::Compression, {"/card/A001.NEV"}).isEmpty(),
            "a failure has a sentence");

    // The report reader takes a path, so the input goes through a file. The 6 agrees with the
    // frame count in the seed report.
    vl::write_file(report_, input);
    // Any other type of exception leaves this function and counts as a finding.
    try {
      verifiedReport(report_.c_str(), 6);
    } catch (const BackendError&) {
      // The one way to refuse a report.
    }
  }

 private:
  const vl::Path report_ = scratch_ / "report.json";
};

}  // namespace

std::unique_ptr<Target> answersTarget() { return std::make_unique<AnswersTarget>(); }

}  // namespace fuzz
