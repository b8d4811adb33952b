/*
 * Passes a clip's look and adjustments between the bound properties and the shared Looks. Setters
 * only write to the store; bindings refresh when its `changed` signal comes back through this
 * object.
 */
#include "looks/clip_look.h"

namespace velmora {

ClipLook::ClipLook() { connect(this, &ClipLook::subjectChanged, this, &ClipLook::changed); }

void ClipLook::setLooks(Looks* looks) {
  // Without this the former Looks would go on triggering `changed` here.
  if (looks_) looks_->disconnect(this);
  looks_ = looks;
  if (looks_) connect(looks_, &Looks::changed, this, &ClipLook::changed);
  emit subjectChanged();
}

void ClipLook::setRec709(bool rec709) {
  if (looks_) looks_->overrides.set(source_, rec709 ? Look::Rec709 : Look::Log);
}

QString ClipLook::badgeTip() const {
  return QString(own() ? "This clip’s preview is shown in %1, unlike the other clips. Click to switch it; "
                         "right-click for all clips."
                       : "Preview in %1, like all clips. Click to switch just this clip; right-click for all "
                         "clips.")
      .arg(rec709() ? "Rec.709" : "log");
}

void ClipLook::setStops(double stops) { adjust(&Adjustment::stops, PREVIEW_STOPS.nearest(stops)); }

void ClipLook::setTemp(double temp) { adjust(&Adjustment::temp, BALANCE_SHIFT.nearest(temp)); }

void ClipLook::setTint(double tint) { adjust(&Adjustment::tint, BALANCE_SHIFT.nearest(tint)); }

void ClipLook::adjust(double Adjustment::*member, double value) {
  Adjustment wanted = adjustment();
  // The exchange returns the old value, so a slider that moves within the same step writes nothing
  // to the store.
  if (looks_ && std::exchange(wanted.*member, value) != value) looks_->adjust.set(source_, wanted);
}

}  // namespace velmora
