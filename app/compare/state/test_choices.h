// The level, file type and size being tried on a clip, and which compressed file can be compared under them.
#pragma once

#include <optional>

#include "model/tamber_state.h"

namespace velmora {

// What the user has picked for a test render; nothing stands for the clip's value in the queue.
struct TestSettings {
  std::optional<QString> level, format, resolution;

  // Those of the clip's ready test render, so that it can be compared at once.
  static TestSettings of(const ClipItem& clip);
  bool operator==(const TestSettings&) const = default;
};

// Which of a clip's outputs were there when last looked for.
struct FilesOnDisk {
  bool test = false, output = false;

  static FilesOnDisk of(const ClipItem& clip);
};

// The compressed form of one frame.
struct Counterpart {
  QString path;
  int frame = 0;  // within that file
  QString label;  // "Test render" or "Compressed"

  bool operator==(const Counterpart&) const = default;
};

// What the back end offers.
struct TestMenus {
  QList<QualityChoice> profiles = VISIBLE_PROFILES;
  QList<ResolutionChoice> resolutions = MENU_RESOLUTIONS;
};

// Borrows its arguments.
class TestChoices {
 public:
  TestChoices(const ClipItem& clip, const TestSettings& picked, const TestMenus& menus, FilesOnDisk files)
      : clip_(clip), picked_(picked), menus_(menus), files_(files) {}

  QString level() const { return picked_.level.value_or(clip_.profile); }
  QString format() const { return picked_.format.value_or(queueFormat(clip_)); }
  QString resolution() const { return picked_.resolution.value_or(clip_.resolution); }
  // All three are the clip's values in the queue.
  bool queueSettings() const;
  bool converts() const;
  // Neither compresses nor converts, so there is nothing to test.
  bool changesNothing() const { return level() == ORIGINAL_LEVEL && !converts(); }
  bool canResize() const;
  bool resizes() const { return canResize() && resolution() != SAME; }

  // The levels on offer, and the one of them in force.
  QList<QualityChoice> levelsFor() const;
  std::optional<QualityChoice> levelChoice() const;

  bool hasExport() const;
  // A ready test render with these choices covers exactly that frame.
  bool testFor(int frame) const;
  // A test render wins over the finished file.
  std::optional<Counterpart> compressed(int frame) const;

  // The clip's file type in the queue: "nev" or "r3d", never "same".
  static QString queueFormat(const ClipItem& clip);

 private:
  const ClipItem& clip_;
  const TestSettings& picked_;
  const TestMenus& menus_;
  FilesOnDisk files_;
};

// `choice`, or nothing when it is the queue's value.
std::optional<QString> unlessQueued(const QString& choice, const QString& queued);

// A test render of the clip is waiting or being made.
bool beingTested(const ClipItem& clip);
// Where the window opens: on the tested frame, else in the middle.
int startFrame(const ClipItem& clip);
CameraLog cameraLog(const ClipItem& clip);

}  // namespace velmora
