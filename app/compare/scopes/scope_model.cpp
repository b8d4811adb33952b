/*
 * Hands renders to a background job and announces the trace when it arrives, while the overlay
 * flag changes at once.
 */
#include "compare/scopes/scope_model.h"

namespace velmora {

void ScopeModel::update(ScopeKind kind, const ScopePixels& a, const ScopePixels& b) {
  renders_.submit([kind, a, b] { return Scopes::render(kind, a, b); },
                  [this](const QImage& trace, bool newest) {
                    // An outdated trace is still welcome while there is none to show.
                    if (!newest && !image_.isNull()) return;
                    image_ = trace;
                    emit changed();
                  });
  setOverlay(!a.isNull() && !b.isNull());
}

void ScopeModel::updatePlayer(ScopeKind kind, const QImage& picture) {
  if (picture.isNull()) return setOverlay(false);
  update(kind, ScopePixels(picture), {});
}

void ScopeModel::setOverlay(bool overlay) {
  // Compares with the old value, so an unchanged flag emits nothing.
  if (std::exchange(overlay_, overlay) != overlay) emit changed();
}

}  // namespace velmora
