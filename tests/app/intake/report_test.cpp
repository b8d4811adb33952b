/*
 * Checks the written records of a batch by reading them back. The batch report is made from a
 * TamberState built in memory, saved as a PDF and turned into text again by pdftotext. The
 * verification text comes from a report that the engine itself writes while converting a short
 * clip, so the two have to agree on its format. Failures must arrive as exceptions, whose text
 * error_of hands to the matchers.
 */
#include <QDir>

#include "app/support/qt.h"
#include "camera/clip.h"
#include "intake/batch_report.h"
#include "intake/verification_text.h"
#include "support/errors.h"
#include "support/process.h"

namespace velmora {
namespace {

using support::error_of;
using support::qpath;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Each clip shrinks from 4 GB to 1 GB, which gives the 75.0% and the totals expected below.
ClipItem finishedClip(int number) {
  const QString stem = QString::asprintf("A001_C%03d", number);
  return {.status = ClipStatus::Done,
          .bytes = 4'000'000'000,
          .frames = 500,
          .outputBytes = 1'000'000'000,
          .source = "/card/" + stem + ".NEV",
          .output = "/out/" + stem + "_VL-MQ.NEV",
          .verification = "every"};
}

TEST(BatchReport, ListsEveryFinishedClipOverAsManyPagesAsItNeeds) {
  constexpr int CLIPS = 50;
  TamberState state = {.tabs = {{"tab", "<b>Day 1</b>"}}, .currentTab = "tab", .destination = "/out"};
  for (int number = 1; number <= CLIPS; ++number) state.items << makeClip(finishedClip(number));
  // The proxy shares its source with clip 1, so the originals add up to 50 × 4 = 200 GB while 51
  // outputs make 51 GB. The failed clip adds to neither sum.
  ClipItem proxy = finishedClip(1), failed = finishedClip(999);
  proxy.profile = PROXY_LEVEL;
  failed.status = ClipStatus::Failed;
  state.items << makeClip(proxy) << makeClip(failed);

  const support::TempDir folder;
  const QString pdf =
      QDir(qEnvironmentVariable("VELMORA_SCREENSHOTS", qpath(folder.path()))).filePath("report.pdf");
  writeBatchReport(state, pdf);

  // -layout keeps the columns of a row on one text line, which the pattern for the totals needs.
  const std::string text = support::Process({"pdftotext", "-layout", pdf.toStdString(), "-"}).finish().out;
  for (int number = 1; number <= CLIPS; ++number) {
    EXPECT_THAT(text, HasSubstr(finishedClip(number).name().toStdString()));
  }
  // The tab's name holds markup on purpose: it must be printed letter by letter, not turned into
  // bold type.
  EXPECT_THAT(text, AllOf(HasSubstr("<b>Day 1</b>"), HasSubstr("C001_VL-MQ.NEV"), HasSubstr("75.0% smaller"),
                          HasSubstr("1 part in 8"), HasSubstr("Page 3"), HasSubstr("1 clip of this batch"),
                          Not(HasSubstr("C999"))));
  // The proxy's original is counted once.
  EXPECT_THAT(text, testing::ContainsRegex("Total +200 GB +51 GB"));
}

TEST(BatchReport, AFailedSaveIsThrownAndAClipIsNeverReplaced) {
  const support::TempDir folder;
  support::write_text(folder / "A001.NEV", "footage");
  // The first path fails because its folder doesn't exist, the second because a file is already
  // there.
  for (const char* name : {"missing/report.pdf", "A001.NEV"}) {
    EXPECT_THAT(error_of([&] { writeBatchReport({}, qpath(folder / name)); }),
                HasSubstr("couldn’t be saved"));
  }
  EXPECT_EQ(support::read_text(folder / "A001.NEV"), "footage");
}

TEST(VerificationText, SaysWhatTheEnginesReportHolds) {
  const support::TempDir folder;
  const auto source = camera::write_clip(folder / "A001.NEV"), report = folder / "report.json";
  ASSERT_EQ(support::run_engine({"convert", source, folder / "out.NEV", "--qp", "5", "--rp", "16",
                                 "--verify-mode", "fast", "--no-fidelity-guard", "--report", report})
                .status,
            0);
  ClipItem clip = {.frames = 6, .source = qpath(source), .report = qpath(report)};

  writeVerificationText(clip, qpath(folder / "text"));
  EXPECT_THAT(
      support::read_text(folder / "text"),
      AllOf(HasSubstr("out.NEV"), HasSubstr("VL-MQ (Q5 R16)"), HasSubstr("1 part in 32 of every frame"),
            HasSubstr("The sound was copied unchanged."), Not(HasSubstr("WARNING"))));

  // The report on disk still counts 6 frames, so raising only the clip's own number must bring up
  // the warning.
  clip.frames = 7;
  EXPECT_THAT(verificationText(clip).toStdString(), HasSubstr("WARNING: 6 of 7 frames"));
  support::write_text(report, R"({"frames":"six"})");
  EXPECT_THAT(error_of([&] { verificationText(clip); }), HasSubstr("can’t be read"));
}

}  // namespace
}  // namespace velmora
