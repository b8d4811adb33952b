/*
 * Merges the change signals of the LUT store, the look overrides and the clip adjustments into
 * one, so that a view can listen here alone.
 */
#include "looks/looks.h"

namespace velmora {

Looks::Looks(const QString& stateDir, QSettings& settings)
    : luts(stateDir), overrides(settings), adjust(settings) {
  connect(&luts, &LUTStore::changed, this, &Looks::changed);
  connect(&overrides, &LookOverrides::changed, this, &Looks::changed);
  connect(&adjust, &ClipAdjust::changed, this, &Looks::changed);
}

}  // namespace velmora
