// The figures and the wording of the main window, without a window.
#include "app/support/qt.h"
#include "app/support/states.h"
#include "queue/content/clip_row.h"
#include "queue/content/go_panel.h"
#include "queue/content/quality_step.h"
#include "queue/content/queue_header.h"
#include "queue/content/save_step.h"
#include "queue/content/window_frame.h"

namespace velmora {
namespace {

using support::clip;
using support::GB;
using support::MB;
using support::stateWith;

// The test clip has 10 GB and 1200 frames, so these figures mean 6 GB saved, 60% smaller and 60
// fps. Clearing the selection keeps the clip out of the next batch.
void finish(ClipItem& item) {
  item.status = ClipStatus::Done;
  item.selected = false;
  item.outputBytes = 4 * GB;
  item.elapsed = 20;
}

// A quarter of 1200 frames in 20 seconds is 15 fps with a minute left, and 1 GB so far points to 4
// GB in the end.
void encodeAQuarter(ClipItem& item) {
  item.status = ClipStatus::Encoding;
  item.progress = 0.25;
  item.elapsed = 20;
  item.liveBytes = 1 * GB;
}

// The facts are a temporary that ends with this statement, so the returned content must not refer
// back to them.
ClipRowContent rowOf(const Clip& one) { return clipRow(QueueFacts(stateWith({one})), *one); }

TEST(QualityStep, LevelRowsShowTheEstimateOrElseWhatTheLevelIsFor) {
  const auto row = [](const TamberState& state) {
    // Index 1 is the level with the key "detail", shown as Studio; reordering the levels would
    // break the checks below.
    return qualityStep(QueueFacts(state)).levels[1].value<LevelRow>();
  };
  const auto figures = [&](const TamberState& state) {
    const LevelRow studio = row(state);
    return studio.size + '|' + studio.remark + '|' + studio.footnote;
  };
  const Clip guarded = clip("a", [](ClipItem& item) {
    // The guard puts this clip at 0.625 of its size for "detail": 10 GB becomes 6.25 GB, which is
    // 1.6 times smaller.
    item.probe = {.guarded = {{{"detail", 0.625}}}, .guardSteps = {{{"detail", 2}}}};
  });
  EXPECT_EQ(row({}).detail, "The camera's own N-RAW Normal bitrate");
  EXPECT_EQ(row({}).label, "VL-MQ Studio");
  EXPECT_EQ(figures({}), "|The everyday choice|");
  EXPECT_EQ(figures({.resolution = "uhd"}), "|about 4.1× smaller|6K → 4K");
  EXPECT_EQ(figures({.items = {guarded}}), "6.25 GB|1.6× smaller|1 kept finer");
  // Two guarded clips out of two read "all", while a single guarded clip keeps its number even
  // though it is the whole queue.
  EXPECT_EQ(figures({.items = {guarded, guarded}}), "12.5 GB|1.6× smaller|all kept finer");
  // With the guard off, the guarded share is ignored and the plain estimate of 5.08 GB returns.
  EXPECT_EQ(figures({.items = {guarded}, .detailGuard = false}), "5.08 GB|2.0× smaller|");
}

TEST(QualityStep, WarnsOnlyOfNormalClipsAtHeavyLevels) {
  const auto normal = [](const QString& id, const QString& level, std::optional<QString> proxyOf = {}) {
    return clip(id, [&](ClipItem& item) {
      item.probe.normalSource = true;
      item.profile = level;
      item.proxyOf = proxyOf;
    });
  };
  const ClipList items{normal("a", "max"), normal("b", "detail"), normal("c", "compact"),
                       normal("d", "max", "a")};
  const NormalSourceNotice notice = qualityStep(QueueFacts({.items = items})).notice;
  // "b" is already at Studio, and "d" is a proxy of "a", so neither is counted although "d" has
  // the same level as "a".
  EXPECT_EQ(notice.ids, QStringList({"a", "c"}));
  EXPECT_EQ(notice.title, "2 clips were recorded at N-RAW Normal");
  EXPECT_EQ(qualityStep(QueueFacts({.items = {items[0]}})).notice.button, "Use Studio for this clip");
  EXPECT_EQ(rowOf(items[0]).normalBadge, "NORMAL · USE STUDIO");
  EXPECT_EQ(rowOf(items[1]).normalBadge, "NORMAL");
  EXPECT_EQ(rowOf(items[3]).normalBadge, "");
}

TEST(SaveStep, WeighsTheBatchAgainstTheDrive) {
  TamberState state = stateWith({clip("a", [](ClipItem& item) {
    item.bytes = 1200 * GB;
    item.profile = "max";
  })});
  DriveMeter meter = saveStep(QueueFacts(state)).meter;
  // The 1200 GB clip is estimated at 300 GB for "max". As that is 0.15 of the drive, the drive
  // holds 2000 GB: 800 GB used, 1200 GB free, 900 GB left after the batch.
  EXPECT_DOUBLE_EQ(meter.used, 0.4);
  EXPECT_DOUBLE_EQ(meter.batch, 0.15);
  EXPECT_EQ(meter.batchText + '|' + meter.spaceText, "This batch: about 300 GB|900 GB free after");

  // 300 GB against 250 GB free leaves the batch 50 GB short, and the text turns from what remains
  // to what is lacking.
  state.preflight.freeBytes = 250 * GB;
  meter = saveStep(QueueFacts(state)).meter;
  EXPECT_EQ(meter.spaceText, "50 GB short");
  EXPECT_TRUE(meter.tooSmall);
}

TEST(GoPanel, SaysWhereAnIdleTabStands) {
  const std::pair<ClipList, const char*> cases[] = {
      {{}, "Ready when you are|Add clips, pick a quality, then compress.|Select clips to compress"},
      {{clip("a", finish)}, "6 GB saved|1 clip finished in this session.|Select clips to compress"},
      {{clip("a"), clip("b")},
       "20 GB → 10.15 GB|2 clips · saves about 9.85 GB · estimated from a quick test of each clip|Compress 2 "
       "clips"},
      {{clip("a", finish), clip("b")},
       "10 GB → 4 GB|1 clip · saves about 6 GB · based on 1 finished clip|Compress 1 clip"}};
  for (const auto& [items, expected] : cases) {
    TamberState state = stateWith(items);
    state.message = "3 files copied and checked.";
    const GoPanelContent panel = goPanel(QueueFacts(state));
    EXPECT_EQ(panel.headline + '|' + panel.detail + '|' + panel.startLabel, expected);
    EXPECT_EQ(panel.message, state.message) << "messages are shown while idle too";
  }
}

TEST(GoPanel, LowSpaceWarnsButOnlyAProblemBarsTheStart) {
  // Starts from one selected clip at "max", applies the change and returns the panel. A failure
  // text that is not empty is a problem that bars the start.
  const auto panelAfter = [](const auto& change, const QString& failure = {}) {
    TamberState state = stateWith({clip("a", [](ClipItem& item) { item.profile = "max"; })});
    change(state);
    return goPanel(QueueFacts(state), failure);
  };
  const auto withFree = [&](qint64 bytes) {
    return panelAfter([=](TamberState& state) { state.preflight.freeBytes = bytes; });
  };
  // The limit is inclusive: exactly 4500 MB free gives no warning, and one byte less does. At the
  // quarter size seen in the drive meter test this clip needs about 2.5 GB, so the 4.5 GB contains
  // some 2 GB of headroom.
  EXPECT_EQ(withFree(4500 * MB).lowSpace, "");
  EXPECT_TRUE(withFree(4500 * MB - 1).lowSpace.startsWith("This batch needs about 4.5 GB"));
  // Even an empty allowance of free space leaves the start button enabled, since the need is an
  // estimate.
  EXPECT_TRUE(withFree(0).canStart);

  EXPECT_FALSE(panelAfter([](TamberState& state) { state.scanning = true; }).canStart);
  EXPECT_FALSE(panelAfter([](TamberState& state) { state.preflight.destinationWritable = false; }).canStart);
  EXPECT_FALSE(panelAfter([](TamberState&) {}, "No back end").canStart);
  // A busy engine is no problem either: the start is then offered as queueing behind the current
  // work.
  EXPECT_EQ(panelAfter([](TamberState& state) { state.engineBusy = true; }).startLabel, "Queue 1 clip next");
}

TEST(GoPanel, OffersToFinishCheckedCopiesThatWereCutShort) {
  TamberState state = stateWith({clip("a", finish)});
  // The finished clip is not selected, so at first there is nothing to start. Unfinished copies
  // give the button a job of its own, which still needs the drive to be mounted.
  EXPECT_FALSE(goPanel(QueueFacts(state)).canStart);
  state.copiesUnfinished = true;
  const GoPanelContent panel = goPanel(QueueFacts(state));
  EXPECT_EQ(panel.startLabel, "Finish the checked copies");
  EXPECT_TRUE(panel.canStart);
  state.preflight.driveMounted = false;
  EXPECT_FALSE(goPanel(QueueFacts(state)).canStart);
}

TEST(GoPanel, ARunningBatchPausesAndAPausedOneResumes) {
  const std::pair<bool, const char*> cases[] = {
      {false, "Pause|Pauses instantly. Resume continues from the same frame.|pause"},
      {true, "Resume||resume"}};
  for (const auto& [paused, expected] : cases) {
    // The encoding clip and the paused flag are all this test sets; a paused batch still counts as
    // running and merely swaps the label, tip and action.
    TamberState state = stateWith({clip("a", encodeAQuarter)});
    state.paused = paused;
    const GoPanelContent panel = goPanel(QueueFacts(state));
    EXPECT_TRUE(panel.running);
    EXPECT_EQ(panel.pauseLabel + '|' + panel.pauseTip + '|' + panel.pauseAction, expected);
  }
}

TEST(BatchCard, SumsTheFinishedClipsAndTheCurrentOne) {
  const Clip unselected = clip("d", [](ClipItem& item) { item.selected = false; });
  // The batch is three clips: "a" counts although finishing cleared its selection, and "d" does
  // not, as it was never selected nor finished.
  TamberState state = stateWith({clip("a", finish), clip("b", encodeAQuarter), clip("c"), unselected});
  state.elapsed = 40;
  const auto text = [&] {
    const BatchCardContent card = batchCard(QueueFacts(state));
    return QStringList{card.position,       card.share,         card.speed.value, card.speed.note,
                       card.timeLeft.value, card.written.value, card.written.note}
        .join('|');
  };
  // The share is (1 + 0.25) / 3, or 41.67%, cut down to 41 rather than rounded up. Written is 4 GB
  // + 1 GB. Saved is 6 GB for "a" plus 1.5 GB for "b", whose first quarter turned 2.5 GB into 1
  // GB. Without an eta the time left is an ellipsis.
  EXPECT_EQ(text(), "Clip 2 of 3|41% of the batch|15 fps|0.6× real time|…|5 GB|7.5 GB saved so far");
  EXPECT_EQ(batchCard(QueueFacts(state)).name, "Clip 2 of 3, 41% of the batch");

  // Between two clips no clip is encoding, so the speed falls back to that of the finished one:
  // 1200 frames in 20 seconds, not the batch's 40. The eta of 75 seconds reads 1:15.
  state.items[1] = clip("b");
  state.running = true;
  state.eta = 75;
  EXPECT_EQ(text(), "Clip 1 of 3|33% of the batch|60 fps||1:15|4 GB|6 GB saved so far");
}

TEST(ClipRow, SaysWhatTheClipBecomes) {
  struct Case {
    qint64 width;
    const char *resolution, *format, *level, *expected;
  };
  // A clip that is already 4K is not resized by "uhd", and "nev" adds no conversion to a NEV clip.
  // 5000 pixels still go by the name 6K, whereas 1920 has no such name and shows its width.
  const Case cases[] = {
      {6048, "uhd", "same", "detail", "6K → 4K|Test|Resizing in RAW"},
      {4032, "uhd", "nev", "detail", "4K as shot|Test|Checking every frame as it’s written"},
      {5000, "same", "r3d", "original", "6K as shot · → R3D NE|Test|Checking every frame as it’s written"},
      {1920, "same", "same", "original", "1920 wide as shot||Checking every frame as it’s written"}};
  for (const Case& each : cases) {
    const ClipRowContent row = rowOf(clip("a", [&](ClipItem& item) {
      encodeAQuarter(item);
      item.width = each.width;
      item.height = each.width * 9 / 16;
      item.resolution = each.resolution;
      item.format = each.format;
      item.profile = each.level;
    }));
    // The activity text continues after a comma, so the comparison takes the part before it.
    EXPECT_EQ(row.becomes.text + '|' + row.testLabel + '|' + row.progress.activity.section(',', 0, 0),
              each.expected);
  }
  EXPECT_EQ(rowOf(clip("a", [](ClipItem& item) { item.fps = 23.976; })).meta,
            "10 GB → about 5.08 GB     1200 frames at 23.98 fps     6048 × 3402");
}

TEST(ClipRow, NamesItsKindOfRawAndItsControls) {
  const ClipRowContent nraw = rowOf(clip("a"));
  const ClipRowContent r3d = rowOf(clip("b", [](ClipItem& item) { item.codec = CODEC_R3D; }));
  EXPECT_EQ(nraw.codec.text + '|' + r3d.codec.text, "N-RAW|R3D-NE");
  // Asks just that the two kinds differ in tint, so the colours can change without touching this
  // test.
  EXPECT_NE(nraw.codec.tint, r3d.codec.tint);
  EXPECT_EQ(nraw.selectName + '|' + nraw.moreName, "Select a.NEV|More for a.NEV");
}

TEST(ClipRow, OffersToShowOnlyACompressedFileThatWasMade) {
  const std::pair<ClipStatus, const char*> cases[] = {{ClipStatus::Done, "/out/a_VL-MQ.NEV"},
                                                      {ClipStatus::Previous, "/out/a_VL-MQ.NEV"},
                                                      {ClipStatus::Encoding, "/out/a_VL-MQ.NEV"},
                                                      {ClipStatus::Failed, ""},
                                                      {ClipStatus::Cancelled, ""},
                                                      {ClipStatus::Interrupted, ""}};
  // The output path is set in every case, so an empty result shows that the row itself holds it
  // back. An encoding clip already has its path.
  for (const auto& [status, expected] : cases) {
    const ClipRowContent row = rowOf(clip("a", [&](ClipItem& item) {
      item.status = status;
      item.output = "/out/a_VL-MQ.NEV";
    }));
    EXPECT_EQ(row.output, expected) << int(status);
  }
}

TEST(ClipRow, MetersExtrapolateOnlyOnceThatMeansSomething) {
  // Speed and time left appear with the first progress, the final size from 5%. At 0.04, 48 frames
  // in 20 seconds round to 2 fps and 480 seconds remain. At 0.05, 1 GB points to 20 GB, more than
  // the 10 GB source, so no saving is claimed.
  const std::pair<double, const char*> cases[] = {
      {0, "0%|||"},
      {0.04, "4%|2 fps · 0.1× real time|about 8:00 left|"},
      {0.05, "5%|3 fps · 0.1× real time|about 6:20 left|heading for about 20 GB"},
      {0.25, "25%|15 fps · 0.6× real time|about 1:00 left|heading for about 4 GB, 60% smaller"}};
  for (const auto& [progress, expected] : cases) {
    ClipItem item = *clip("a", encodeAQuarter);
    item.progress = progress;
    const ProgressMeter meter = progressMeter(item, false);
    EXPECT_EQ(QStringList({meter.percent, meter.speed, meter.left, meter.heading}).join('|'), expected);
  }

  ClipItem done = *clip("a", finish);
  EXPECT_EQ(resultMeter(done).change + '|' + resultMeter(done).took, "60% smaller|took 0:20 · 60 fps");
  // A clip from an earlier session shows no time or speed although elapsed is still 20; 11 GB
  // against 10 GB is reported as growth.
  done.status = ClipStatus::Previous;
  done.outputBytes = 11 * GB;
  done.output = "/moved/away.NEV";
  EXPECT_EQ(resultMeter(done).change + '|' + resultMeter(done).took, "10% larger|");
  EXPECT_FALSE(resultMeter(done).comparable);
}

TEST(QueueHeader, SumsUpWhatIsLeftToDo) {
  const Clip original = clip("o", [](ClipItem& item) { item.profile = "original"; });
  const auto header = [](const TamberState& state) { return queueHeader(QueueFacts(state), {}); };
  EXPECT_EQ(header({.items = {clip("a", finish)}}).summary, "1 clip, all compressed");
  EXPECT_EQ(header({.items = {original}}).summary, "1 clip, 1 to do, 10 GB of RAW");

  const QueueHeaderContent mixed = header({.items = {original, clip("a", finish), clip("b")}});
  // Both open clips count towards the 20 GB. "o" stays at 10 GB as its level is "original", and
  // "b" takes the 0.4 ratio of the finished "a", which gives 14 GB after.
  EXPECT_EQ(mixed.summary, "3 clips, 2 to do, 20 GB of RAW  →  about 14 GB after");
  // "o" comes first but is passed over, and "a" is taken although it is finished.
  EXPECT_EQ(mixed.testAllTarget, "a");
  EXPECT_EQ(header({.previousSessionCount = 1}).loadOffer, "Load last queue (1 clip)");
}

TEST(WindowFrame, OffersToFinishARecoveredBatchOnlyWhileThatIsPossible) {
  TamberState state = stateWith({clip("a", [](ClipItem& item) { item.status = ClipStatus::Interrupted; })});
  const auto banner = [&] { return windowFrame(QueueFacts(state)).recoveredBanner; };
  EXPECT_EQ(banner(), "");
  // An interrupted clip alone raises no banner; the recovered count must be set too, and a busy
  // engine hides the banner again.
  state.recovered = 1;
  EXPECT_TRUE(banner().endsWith("the unfinished clip is selected and ready to finish."));
  state.engineBusy = true;
  EXPECT_EQ(banner(), "");
}

}  // namespace
}  // namespace velmora
