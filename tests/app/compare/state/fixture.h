// A comparison of a 6K clip, made by hand.
#pragma once

#include "app/support/qt.h"
#include "app/support/states.h"
#include "compare/state/comparison.h"

namespace velmora {

using Change = std::function<void(Comparison&)>;

inline TestRender readyTest(int frame) {
  return {.state = TestState::Ready, .frame = frame, .start = frame - 2, .output = "/tests/A.NEV"};
}

// Clip A compared at frame 50 with its test render, in two panes of 494 x 676 points.
inline Comparison comparison(const Change& change = [](Comparison&) {}) {
  Comparison now{.clip = support::clip("A", [](ClipItem& clip) { clip.test = readyTest(50); }),
                 .files = {.test = true, .output = true},
                 .ui = {.viewer = {1000, 700}, .stage = Stage::Compare, .comparedFrame = 50},
                 .playback = {.frame = 50, .target = 50, .count = 1200},
                 .pictures = {.frameBytes = FrameBytes{10 * support::MB, 4 * support::MB},
                              .areaStats = {{0, 20}, {0.004, 18}},
                              .grids = {{6048, 3402}, {6048, 3402}}}};
  change(now);
  return now;
}

template <typename Edit>
Change onClip(Edit edit) {
  return [edit](Comparison& now) { editClip(now.clip, edit); };
}

// The clip has been compressed, and its test render is gone.
inline void finish(Comparison& now) {
  editClip(now.clip, [](ClipItem& clip) {
    clip.status = ClipStatus::Done;
    clip.output = "/out/A_VL-MQ.NEV";
    clip.outputBytes = 5 * support::GB;
    clip.test = {};
  });
}

inline void referToB(Comparison& now) {
  now.reference = support::clip("B", [](ClipItem& clip) {
    clip.source = "/card/B.R3D";
    clip.codec = CODEC_R3D;
    clip.frames = 100;
  });
}

}  // namespace velmora
