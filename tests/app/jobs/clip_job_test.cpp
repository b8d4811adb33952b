/*
 * Tests the steps around one engine run: the command line, the progress lines, the final report,
 * the answer to a size probe and the checks before a job starts. No engine is started: the texts
 * it would write are given as strings, and the commands are compared as strings. The ClipJobTest
 * fixture keeps a real source file and its ClipItem in step, because a ClipJob already checks
 * files and drives while it is constructed.
 */
#include "jobs/clip_job.h"

#include "app/support/qt.h"
#include "jobs/job_report.h"
#include "jobs/probe_answer.h"
#include "platform/file.h"
#include "platform/volumes.h"
#include "support/errors.h"
#include "support/files.h"

namespace velmora {
namespace {

using support::error_of;
using support::qpath;
using testing::StartsWith;

TEST(CommandLine, OfEachKindOfJob) {
  // S, O and R stand for the source, the output and the report, and * for the options that the
  // conversions share. The order of the options is compared too.
  const struct {
    QString profile, resolution, format;
    bool guard;
    QString line;
  } cases[] = {
      {"detail", "same", "nev", true, "convert S O --qp 5 --rp 16 * --camera-level detail"},
      {"balanced", "uhd", "r3d", false,
       "convert S O --qp 5 --rp 12 * --target-ratio 2.5 --resize 4032 2268 --codec NR3D --tags r3d "
       "--no-fidelity-guard"},
      {"small", "hd", "same", true, "convert S O --qp 6 --rp 8 * --resize 1920 1080"},
      {"unheard-of", "same", "same", true, "convert S O --qp 4 --rp 8 * --camera-level fine"},
      {"original", "uhd", "r3d", true,
       "convert S O --qp 3 --rp 12 --target-ratio 1.0 * --codec NR3D --tags r3d --resize 4032 2268"},
      {"original", "uhd", "same", false, "rewrap S O --codec NRAW --report R"},
  };
  for (auto [profile, resolution, format, guard, line] : cases) {
    const ClipItem job{.source = "S",
                       .codec = "NRAW",
                       .width = 6048,
                       .height = 3402,
                       .profile = profile,
                       .resolution = resolution,
                       .format = format};
    EXPECT_EQ(engineArguments(job, "O", "R", {6, "fast", guard}).join(' '),
              line.replace("*", "--threads 6 --verify-mode fast --report R"));
  }
}

TEST(ProgressMeter, SmoothsTheSpeedAndLeavesOutPauses) {
  ProgressMeter meter;
  // Only for lines that are progress, since the answer is used without a check.
  const auto speedAt = [&](int frames, double seconds) {
    return meter
        .read(QString(R"({"frames":%1,"total":300,"elapsed_seconds":%2})").arg(frames).arg(seconds).toUtf8())
        ->fps;
  };
  // A speed needs two readings, so the first gives none. The second is 30 frames in 1 s. The third
  // alone would be 30 in 0.5 s, or 60, and moves the old speed by 35% of the difference: 30 + 0.35
  // × 30 = 40.5.
  EXPECT_EQ(speedAt(30, 1), std::nullopt);
  EXPECT_EQ(speedAt(60, 2), 30);
  EXPECT_EQ(speedAt(90, 2.5), 40.5);
  // Without this, the next reading would count 30 frames in 497.5 s and drag the speed down.
  meter.skipPause();
  EXPECT_EQ(speedAt(120, 500), 40.5);
  for (const char* other : {"", "planning…", "[1]", R"({"frames":300,"output_bytes":7})"}) {
    EXPECT_FALSE(meter.read(other));
  }
}

TEST(JobReport, IsBelievedOnlyWhenEverythingCameThrough) {
  const support::TempDir folder;
  const auto verdict = [&](const std::string& report) {
    support::write_text(folder / "report.json", report);
    return error_of([&] { verifiedReport(qpath(folder / "report.json"), 250); });
  };
  // The closing brace is left off so that each case can add fields. On its own the string is
  // broken JSON, which is one of the cases below.
  const std::string whole = R"({"source_stat_unchanged":true,"frames":250)";
  EXPECT_EQ(verdict(whole + "}"), "no error");
  EXPECT_EQ(verdict(whole + R"(,"tracks":[{"handler":"vide"},{"handler":"soun","payload_identical":true}]})"),
            "no error");
  for (const std::string& report : std::vector<std::string>{
           whole,
           "[]",
           R"({"source_stat_unchanged":false,"frames":250})",
           R"({"source_stat_unchanged":true,"frames":249})",
           whole + R"(,"tracks":[{"handler":"soun","payload_identical":false}]})",
           whole + R"(,"tracks":[{}]})",
       }) {
    EXPECT_EQ(verdict(report), "Output integrity checks failed") << report;
  }
  EXPECT_THAT(error_of([&] { verifiedReport(qpath(folder / "missing"), 250); }),
              StartsWith("The engine’s report"));
}

TEST(ProbeAnswer, NoAnswerLeadsToAskingForEver) {
  for (const char* answer :
       {"", "[]", R"({"ratios":{}})", R"({"ratios":{},"fixed":{}})", R"({"guarded":{}})"}) {
    for (const LevelFigures& earlier : {LevelFigures(), LevelFigures({{"fine", 0.5}})}) {
      ClipItem clip{.identity = "a", .probe = {.ratios = earlier}};
      // Makes sure that the clip would be asked about in the first place, or the check after the
      // merge would prove nothing. Even an empty or useless answer has to end the asking, with or
      // without earlier figures.
      ASSERT_TRUE(needsProbe(clip));
      mergeProbeAnswer(clip.probe, readProbeAnswer(answer));
      EXPECT_FALSE(needsProbe(clip)) << answer;
    }
  }
}

class ClipJobTest : public testing::Test {
 protected:
  ClipJobTest() {
    support::write_text(source, "");
    resizeSource(100);
  }

  // Resizing also changes the modification time, so the time is read afterwards. Otherwise the
  // clip would no longer describe the file on disk.
  void resizeSource(qint64 bytes) {
    std::filesystem::resize_file(source, bytes);
    clip.bytes = bytes;
    clip.mtimeNs = fileKey(clip.source)->mtimeNs;
  }
  // Constructing the job is enough, as the refusal is thrown there.
  std::string refusal() {
    return error_of([&] { ClipJob(makeClip(clip), setup); });
  }

  // Members are initialised in this order, and each one below builds on those above.
  support::TempDir folder;
  std::filesystem::path source = folder / "card/A.NEV";
  ClipItem clip{.source = qpath(source)};
  JobSetup setup{.destination = qpath(folder / "out"), .stateDir = qpath(folder / "state")};
};

TEST_F(ClipJobTest, OutputsStayInsideTheDestination) {
  const auto outputFor = [&](const QString& subdir) {
    clip.subdir = subdir;
    return ClipJob(makeClip(clip), setup).output().mid(setup.destination.size());
  };
  EXPECT_EQ(outputFor("Day1/B"), "/Day1/B/A_VL-MQ.NEV");
  // A subfolder that climbs out of the destination is dropped as a whole, and the clip goes to the
  // top.
  EXPECT_EQ(outputFor("../card"), "/A_VL-MQ.NEV");
  setup.keepFolders = false;
  EXPECT_EQ(outputFor("Day1"), "/A_VL-MQ.NEV");
  // A proxy keeps its subfolder even when folders aren't kept.
  clip.proxyOf = "parent";
  EXPECT_EQ(outputFor("Proxy"), "/Proxy/A_VL-MQ.NEV");
}

TEST_F(ClipJobTest, KeptNamesNeverGoBesideTheOriginals) {
  // As text the two paths differ. Only following the link shows that the output would land beside
  // its original.
  std::filesystem::create_directory_symlink(folder / "card", folder / "out");
  setup.keepNames = true;
  EXPECT_THAT(refusal(), StartsWith("With original file names kept"));
}

TEST_F(ClipJobTest, AFullSizeCopyNeedsRoomOnTheSourcesOwnDriveToo) {
  // The file claims as many bytes as the whole drive holds, so the free space can't be enough, yet
  // hardly any of it is really used.
  resizeSource(volumeSpace(clip.source)->totalBytes);  // sparse
  clip.profile = ORIGINAL_LEVEL;
  EXPECT_THAT(refusal(), StartsWith("Not enough free space"));
}

}  // namespace
}  // namespace velmora
