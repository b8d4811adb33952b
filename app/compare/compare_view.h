// The heart of the compare window: holds its state, moves it between the stages, and keeps the player, the
// preview daemon and the scopes in step with it.
#pragma once

#include <QTimer>

#include "compare/compare_actions.h"
#include "compare/compare_settings.h"
#include "compare/engine/compare_runner.h"
#include "compare/engine/frame_player.h"
#include "compare/panels/compare_panels.h"
#include "compare/panels/film_strip.h"
#include "compare/scopes/scope_model.h"
#include "looks/looks.h"
#include "shell/tamber_model.h"

namespace velmora {

// Whatever changes, the view answers once the event that changed it is over: it compares the new Comparison
// with the last one, reacts to each real difference, and remakes the panels.
class CompareView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("CompareWindows makes it.")
  Q_PROPERTY(velmora::ComparePanels* panels READ panels CONSTANT)
  Q_PROPERTY(velmora::CompareActions* actions READ actions CONSTANT)
  Q_PROPERTY(velmora::CompareSettings* settings READ settings CONSTANT)
  Q_PROPERTY(velmora::FilmStrip* strip READ strip CONSTANT)
  Q_PROPERTY(velmora::Looks* looks READ looks CONSTANT)

 public:
  CompareView(TamberModel& model, Looks& looks, QSettings& store);

  ComparePanels* panels() { return &panels_; }
  CompareActions* actions() { return &actions_; }
  CompareSettings* settings() { return &settings_; }
  FilmStrip* strip() { return &strip_; }
  Looks* looks() { return &looks_; }
  FramePlayer& player() { return player_; }

  Comparison now() const;
  // The two pictures answer everything that has been asked so far.
  bool picturesCurrent() const;
  // The state, to be changed within the current event.
  CompareUI& edit();

  // Turns to another clip; the one already shown is left as it is.
  Q_INVOKABLE void switchClip(const QString& id);
  // The room for pictures, in points, and the screen's pixels to a point.
  Q_INVOKABLE void setViewer(QSizeF size, double screenScale);

  void backToPlayback();
  // Compares the frame that the player rests on, if it has a counterpart: at once, or after a moment.
  void settled();
  void settleSoon();
  // Asks for a new pair once changes have ceased. Without a frame it keeps the one already wanted.
  void refresh(std::optional<int> frame = {});
  void startMatch();

 private:
  void begin();
  void readQueue();
  void lookForFiles();
  void update();
  void react(const Comparison& before, const Comparison& after);
  void followCounterpart(const Comparison& before, const Comparison& after);
  // False when the frame wanted of the player has no counterpart.
  bool compareTarget();
  void updateScopes(const Comparison& moment);
  void matchStep();
  void doRefresh();

  TamberModel& model_;
  Looks& looks_;
  CompareSettings settings_;
  CompareRunner runner_;
  FramePlayer player_;
  ScopeModel scopes_;
  ComparePanels panels_;
  FilmStrip strip_;
  CompareActions actions_;

  QString clipID_;
  Clip clip_ = makeClip({});  // its last copy, kept when it leaves the tab
  bool queued_ = false;
  FilesOnDisk files_;
  CompareUI ui_;
  Comparison seen_;  // what has been reacted to

  std::optional<int> pendingFrame_;
  QTimer updateWork_, refreshWork_, resizeWork_, settleWork_;
};

}  // namespace velmora
