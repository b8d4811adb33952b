// Everything the compare window knows at one moment, and what follows from it. Cheap to copy.
#pragma once

#include "compare/engine/compare_pictures.h"
#include "compare/engine/preview_request.h"
#include "compare/scopes/scopes.h"
#include "compare/state/compare_ui.h"

namespace velmora {

struct Playback {
  QImage image;
  int frame = 0;   // in `image`
  int target = 0;  // wanted
  int count = 1;
  bool playing = false;
  QString problem;
};

// The stored settings that shape what is computed.
struct CompareOptions {
  bool scopesOn = false;
  ScopeKind scopeKind = ScopeKind::Waveform;
  ScopeSource scopeSource = ScopeSource::Both;
  bool matchSize = true;

  bool operator==(const CompareOptions&) const = default;
};

// The one next step for the frame that the player is on.
enum class NextStep { PickLevel, Wait, BackToPlayback, CompareFrame, TestFrame };

struct Comparison {
  Clip clip = makeClip({});  // never null
  bool queued = true;        // in the current tab, so that actions reach it
  Clip reference;            // shown on the left instead of the original; null without one
  FilesOnDisk files;
  TestMenus menus;

  CompareUI ui;
  CompareOptions options;
  Adjustment stored;  // the clip's, whether or not adjustments are on
  Look look = Look::Rec709;
  bool ownLUT = false;  // the user has installed one for the pictures' camera log

  Playback playback;
  ComparePictures pictures;
  bool busy = false;  // a pair is being decoded
  QString problem;    // why the last pair could not be
  QImage scope;
  bool scopeOverlay = false;  // it traces both pictures

  // False when the window was sent to a clip that is not in the queue.
  bool hasClip() const { return !clip->id.isEmpty(); }
  TestChoices choices() const { return {*clip, ui.test, menus, files}; }
  CompareGeometry geometry() const { return {ui.viewer, ui.layout, QSizeF(clip->width, clip->height)}; }

  int comparedFrame() const { return ui.comparedFrame.value_or(playback.frame); }
  std::optional<Counterpart> counterpart() const { return choices().compressed(comparedFrame()); }
  // The two pictures are on the screen, rather than the player's.
  bool comparing() const { return ui.stage == Stage::Compare && counterpart(); }
  // What the controls speak of: the compared frame, or before any comparison the wanted one.
  int chosenFrame() const { return ui.comparedFrame.value_or(playback.target); }
  NextStep nextStep() const;
  // The frame of the left picture's file that stands against `frame` of the clip.
  int leftFrame(int frame) const;
  // What the left picture and the player are developed with.
  Adjustment adjustment() const { return ui.bypass ? Adjustment() : stored; }
  // The pair of the compared frame; nothing when it has no counterpart.
  std::optional<PreviewRequest> request() const;

  bool sizesDiffer() const;
  // The right file is drawn at its own pixel size.
  bool nativePixels() const { return sizesDiffer() && !options.matchSize && ui.layout == Layout::SideBySide; }
  const QImage& picture(Side side) const;
  ShownPicture shown(Side side) const;

  std::optional<Rgb> pinValue(Side side, int index) const;
  // Nothing unless picker 1 reads on both pictures.
  std::optional<MatchReading> matchReading() const;
};

}  // namespace velmora
