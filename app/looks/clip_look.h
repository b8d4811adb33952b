// One clip's look and adjustments, with their wording, for the badge and the sliders to bind to.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>

#include "looks/looks.h"

namespace velmora {

// Holds only a source path and a pointer to the shared Looks; nearly everything else is read
// afresh from that store on each call, so several objects for the same source agree. Whatever
// changes, bindings are told through the one signal `changed`. With no Looks set, getters fall
// back to defaults and setters do nothing.
class ClipLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(velmora::Looks* looks READ looks WRITE setLooks NOTIFY subjectChanged)
  Q_PROPERTY(QString source MEMBER source_ NOTIFY subjectChanged)

  Q_PROPERTY(bool rec709 READ rec709 WRITE setRec709 NOTIFY changed)
  Q_PROPERTY(bool own READ own NOTIFY changed)
  Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
  Q_PROPERTY(QString badgeTip READ badgeTip NOTIFY changed)

  Q_PROPERTY(double stops READ stops WRITE setStops NOTIFY changed)
  Q_PROPERTY(double temp READ temp WRITE setTemp NOTIFY changed)
  Q_PROPERTY(double tint READ tint WRITE setTint NOTIFY changed)
  Q_PROPERTY(bool exposed READ exposed NOTIFY changed)
  Q_PROPERTY(QString stopsText READ stopsText NOTIFY changed)
  Q_PROPERTY(QString tempText READ tempText NOTIFY changed)
  Q_PROPERTY(QString tintText READ tintText NOTIFY changed)
  // What a screen reader says of each slider.
  Q_PROPERTY(QString stopsName READ stopsName NOTIFY changed)
  Q_PROPERTY(QString tempName READ tempName NOTIFY changed)
  Q_PROPERTY(QString tintName READ tintName NOTIFY changed)
  Q_PROPERTY(velmora::AdjustmentRange stopsRange READ stopsRange CONSTANT)
  Q_PROPERTY(velmora::AdjustmentRange balanceRange READ balanceRange CONSTANT)

 public:
  ClipLook();

  Looks* looks() const { return looks_; }
  void setLooks(Looks* looks);

  // Rec.709 is the answer while no Looks is set, so `rec709` and `badgeText` work before the
  // properties are bound.
  Look look() const { return looks_ ? looks_->overrides.look(source_) : Look::Rec709; }
  bool rec709() const { return look() == Look::Rec709; }
  void setRec709(bool rec709);
  // Whether the clip differs from all the others.
  bool own() const { return looks_ && looks_->overrides.overridden(source_); }
  QString badgeText() const { return rec709() ? "709" : "LOG"; }
  QString badgeTip() const;

  // Returns a copy: changing it has no effect until it is handed back to the store, as `adjust`
  // does.
  Adjustment adjustment() const { return looks_ ? looks_->adjust.values(source_) : Adjustment{}; }
  double stops() const { return adjustment().stops; }
  double temp() const { return adjustment().temp; }
  double tint() const { return adjustment().tint; }
  // These land on the nearest step within their range.
  static AdjustmentRange stopsRange() { return PREVIEW_STOPS; }
  // Shared by temp and tint. In steps of 5, a value of 12 becomes 10.
  static AdjustmentRange balanceRange() { return BALANCE_SHIFT; }
  void setStops(double stops);
  void setTemp(double temp);
  void setTint(double tint);
  // Uses the same threshold as exposureLabel, so this is false exactly when `stopsText` reads "as
  // shot".
  bool exposed() const { return std::abs(stops()) >= LEAST_STOPS; }
  QString stopsText() const { return exposureLabel(stops()); }
  QString tempText() const { return tempLabel(temp()); }
  QString tintText() const { return tintLabel(tint()); }
  QString stopsName() const { return "Preview exposure, " + stopsText(); }
  QString tempName() const { return "Temp, " + tempText(); }
  QString tintName() const { return "Tint, " + tintText(); }

 signals:
  // Another clip or another Looks. The constructor forwards it to `changed`, so a property that
  // depends on either needs only the latter as its notifier.
  void subjectChanged();
  void changed();

 private:
  // The pointer to member picks the field to replace; the other two keep their stored values.
  // Expects a value already brought into range.
  void adjust(double Adjustment::*member, double value);

  // Becomes null by itself when the Looks is destroyed, which is why each use tests it first.
  QPointer<Looks> looks_;
  QString source_;
};

}  // namespace velmora
