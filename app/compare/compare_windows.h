// Owns the application's one compare window, from its first use until it is closed.
#pragma once

#include <QObject>
#include <memory>

class QQuickWindow;
class QSettings;

namespace velmora {

class CompareView;
class Looks;
class TamberModel;
class ViewEngine;

class CompareWindows : public QObject {
  Q_OBJECT

 public:
  // All four must outlive the object.
  CompareWindows(ViewEngine& engine, TamberModel& model, Looks& looks, QSettings& settings);
  ~CompareWindows() override;

  // Opens the window on that clip, or turns the open one to it, and brings it to the front.
  void show(const QString& clipId);
  // Also ends the window's engine processes and removes their pictures.
  void close();

  // Null while the window is closed.
  QQuickWindow* window() const { return window_.get(); }

 private:
  void open();
  void forgetIfClosed();

  ViewEngine& engine_;
  TamberModel& model_;
  Looks& looks_;
  QSettings& settings_;
  std::unique_ptr<CompareView> view_;
  std::unique_ptr<QQuickWindow> window_;  // after the view, which it binds to
};

}  // namespace velmora
