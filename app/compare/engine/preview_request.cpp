/*
 * Spells out a preview request as the list of fields that PictureEngine joins with tabs. The two
 * source paths come first, then the named options for both pictures, then those the right picture
 * has for itself. Paths are not escaped, so fitsOnALine has to be asked before fields is used, as
 * PreviewDaemon::load does.
 */
#include "compare/engine/preview_request.h"

#include "compare/engine/picture_engine.h"

namespace velmora {
namespace {

constexpr auto DENOISE_STRENGTH = "2";

// The suffix becomes part of both option names: "" gives --crop and --aspect, "-b" gives --crop-b
// and --aspect-b.
QStringList cropFields(const PreviewCrop& crop, const QString& side) {
  return {"--crop" + side,       realField(crop.center.x()), realField(crop.center.y()),
          realField(crop.width), "--aspect" + side,          realField(crop.aspect)};
}

}  // namespace

QStringList PreviewRequest::fields(const QString& outA, const QString& outB) const {
  QStringList fields{original, compressed};
  fields << "--frame-a" << QString::number(frameA) << "--frame-b" << QString::number(frameB);
  fields << cropFields(crop, "") << "--stops" << realField(adjustment.stops);
  fields << "--out-width" << QString::number(outWidth) << "--out-a" << outA << "--out-b" << outB;
  fields << "--temp" << realField(adjustment.temp) << "--tint" << realField(adjustment.tint);
  // Presence decides, not the value: a stopsB of 0 is still sent, as "0.0".
  if (stopsB) fields << "--stops-b" << realField(*stopsB);
  if (tempB) fields << "--temp-b" << realField(*tempB);
  if (tintB) fields << "--tint-b" << realField(*tintB);
  if (cropB) fields << cropFields(*cropB, "-b");
  if (denoise) fields << "--denoise" << DENOISE_STRENGTH;
  return fields;
}

bool PreviewRequest::fitsOnALine() const {
  const QString paths = original + compressed;
  return !paths.contains('\t') && !paths.contains('\n');
}

}  // namespace velmora
