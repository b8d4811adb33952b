// The compare window's preferences, which outlast the window and the application.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "compare/state/comparison.h"

class QSettings;

namespace velmora {

class CompareSettings : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The view owns it.")
  Q_PROPERTY(QString lookScope MEMBER lookScope_ NOTIFY changed)
  Q_PROPERTY(bool matchSize MEMBER matchSize_ NOTIFY changed)
  Q_PROPERTY(bool scopesOn MEMBER scopesOn_ NOTIFY changed)
  Q_PROPERTY(QString scopeKind MEMBER scopeKind_ NOTIFY changed)
  Q_PROPERTY(QString scopeSource MEMBER scopeSource_ NOTIFY changed)
  Q_PROPERTY(double scopeScale MEMBER scopeScale_ NOTIFY changed)
  Q_PROPERTY(bool scopeFull MEMBER scopeFull_ NOTIFY changed)
  // Of the button that switches `scopeFull`.
  Q_PROPERTY(QString scopeFullTip READ scopeFullTip NOTIFY changed)
  Q_PROPERTY(double scopeOpacity MEMBER scopeOpacity_ NOTIFY changed)
  Q_PROPERTY(QVariantList scopeKinds READ scopeKinds CONSTANT)

 public:
  explicit CompareSettings(QSettings& store);

  CompareOptions options() const;
  // A look chosen in the window becomes that of every clip.
  bool lookForAllClips() const { return lookScope_ == u"all"; }
  // As the choices of a menu.
  static QVariantList scopeKinds();
  QString scopeFullTip() const;
  // From the left picture to the right one, and from anything else to the left.
  Q_INVOKABLE void flipScopeSource();

 signals:
  void changed();

 private:
  // Calls `visit(key, member)` for each stored setting.
  template <typename Visit>
  void forEach(Visit visit);

  QString lookScope_ = "clip";
  bool matchSize_ = true;
  bool scopesOn_ = false;
  QString scopeKind_, scopeSource_;
  double scopeScale_ = 1;
  bool scopeFull_ = false;
  double scopeOpacity_ = 0.7;
};

}  // namespace velmora
