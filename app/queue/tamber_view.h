// Everything that the main window binds to: the content of its parts, and the objects that act for it.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "queue/clip_list_model.h"
#include "queue/content/go_panel.h"
#include "queue/content/output_step.h"
#include "queue/content/quality_step.h"
#include "queue/content/queue_header.h"
#include "queue/content/save_step.h"
#include "queue/content/settings_sheet.h"
#include "queue/content/window_frame.h"
#include "shell/shell.h"

namespace velmora {

// The content is held in members that refresh replaces, and the one signal, changed, makes
// bindings on any of them read again. The action objects and the model live in Shell, which the
// view uses by reference.
class TamberView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The application owns it.")
  Q_PROPERTY(velmora::Prompter* prompter READ prompter CONSTANT)
  Q_PROPERTY(velmora::BatchPrompts* prompts READ prompts CONSTANT)
  Q_PROPERTY(velmora::FileActions* files READ files CONSTANT)
  Q_PROPERTY(velmora::FinishNotifier* notifier READ notifier CONSTANT)
  Q_PROPERTY(velmora::UpdateCenter* updates READ updates CONSTANT)
  Q_PROPERTY(velmora::TamberDelegate* delegate READ delegate CONSTANT)
  Q_PROPERTY(velmora::ClipListModel* clips READ clips CONSTANT)
  Q_PROPERTY(QVariantList levels READ levels CONSTANT)

  Q_PROPERTY(velmora::WindowFrameContent frame READ frame NOTIFY changed)
  Q_PROPERTY(velmora::QueueHeaderContent header READ header NOTIFY changed)
  Q_PROPERTY(velmora::QualityStepContent quality READ quality NOTIFY changed)
  Q_PROPERTY(velmora::OutputStepContent output READ output NOTIFY changed)
  Q_PROPERTY(velmora::SaveStepContent save READ save NOTIFY changed)
  Q_PROPERTY(velmora::LockedStepsContent locked READ locked NOTIFY changed)
  Q_PROPERTY(velmora::GoPanelContent go READ go NOTIFY changed)
  Q_PROPERTY(velmora::SettingsContent settings READ settings NOTIFY changed)

  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
  Q_PROPERTY(bool showingSettings READ showingSettings WRITE setShowingSettings NOTIFY changed)

 public:
  // The shell must outlive the view, which keeps a reference to it and hands out pointers to its
  // members.
  explicit TamberView(Shell& shell);

  Prompter* prompter() const { return &shell_.prompter; }
  BatchPrompts* prompts() const { return &shell_.prompts; }
  FileActions* files() const { return &shell_.files; }
  FinishNotifier* notifier() const { return &shell_.notifier; }
  UpdateCenter* updates() const { return &shell_.updates; }
  TamberDelegate* delegate() const { return &shell_.delegate; }
  // Not const like its neighbours, because the list model is a member of the view itself and
  // callers get a pointer through which they can change it.
  ClipListModel* clips() { return &clips_; }
  // The entries of a level menu.
  QVariantList levels() const;

  // These getters return references to members that the next refresh may overwrite, so copy a
  // value that has to stay the same beyond that.
  const WindowFrameContent& frame() const { return frame_; }
  const QueueHeaderContent& header() const { return header_; }
  // While a batch runs, quality and save keep the values they had; the first refresh after it
  // fills them again.
  const QualityStepContent& quality() const { return quality_; }
  const OutputStepContent& output() const { return output_; }
  const SaveStepContent& save() const { return save_; }
  // The counterpart: filled while a batch runs and left as it was otherwise.
  const LockedStepsContent& locked() const { return locked_; }
  const GoPanelContent& go() const { return go_; }
  // Holds default values until the sheet is first opened; after it closes, the last content stays.
  const SettingsContent& settings() const { return settings_; }

  QString query() const { return ui_.query; }
  void setQuery(const QString& query);
  // Takes the filter number that a FilterCapsule carries, and casts it to the enum.
  Q_INVOKABLE void setFilter(int filter);
  bool showingSettings() const { return showingSettings_; }
  // The flag is set before the refresh, so opening the sheet fills settings within the same call.
  void setShowingSettings(bool showing);

  Q_INVOKABLE void send(const QString& action, const QVariantMap& payload = {});
  // "Convert only" changes the file type alone; leaving it goes back to the usual level. For every clip.
  Q_INVOKABLE void setConvertOnly(bool only);

 signals:
  void changed();
  void compareRequested(const QString& clipId);

 private:
  // Has to run after a change to ui_, showingSettings_ or the model's state, since the content
  // members are filled nowhere else.
  void refresh();

  Shell& shell_;
  // Must stay declared before clips_, whose initialiser reads it, as members are initialised in
  // declaration order. refresh assigns a new value to this object, so references to it remain
  // valid.
  QueueFacts facts_;
  // Kept apart from facts_, so that a new snapshot doesn't reset the search text or the filter.
  QueueViewState ui_;
  bool showingSettings_ = false;
  ClipListModel clips_{facts_};

  WindowFrameContent frame_;
  QueueHeaderContent header_;
  QualityStepContent quality_;
  OutputStepContent output_;
  SaveStepContent save_;
  LockedStepsContent locked_;
  GoPanelContent go_;
  SettingsContent settings_;
};

}  // namespace velmora
