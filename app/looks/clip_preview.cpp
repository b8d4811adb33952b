#include "looks/clip_preview.h"

namespace velmora {

QString ClipPreview::caption() const {
  const QString logName = cameraLog() == CameraLog::Log3G10 ? "RED Log3G10 / RWG" : "Nikon N-Log";
  if (!rec709()) return logName + ", as recorded";
  const QString lutName = looks() ? looks()->luts.name(cameraLog()) : QString();
  if (!lutName.isEmpty()) return "Rec.709 through " + lutName;
  return "Rec.709 (built-in conversion from " + logName +
         "). Add the official LUT in Settings for the exact camera look.";
}

QString ClipPreview::tip() const {
  if (!hasImage()) return "No camera preview in this file";
  const QString said = caption();
  return said + (said.endsWith('.') ? " Click to enlarge." : ". Click to enlarge.");
}

// Nothing is developed while the properties are still being set one by one.
void ClipPreview::componentComplete() {
  connect(this, &ClipLook::changed, this, &ClipPreview::refresh);
  connect(this, &ClipPreview::filesChanged, this, &ClipPreview::refresh);
  refresh();
}

ThumbRecipe ClipPreview::recipe() const {
  const LUTStore& luts = looks()->luts;
  return {.base = base_,
          .large = large_,
          .log = cameraLog(),
          .adjustment = adjustment(),
          .lut = luts.table(look(), cameraLog()),
          .lutRevision = luts.revision()};
}

void ClipPreview::refresh() {
  // An outdated picture of this clip stays until the new one is ready; another clip's must go at once.
  if (std::exchange(wantedBase_, base_) != base_) {
    developing_.cancel();
    wantedKey_.clear();
    show({});
  }
  if (looks() && !base_.isEmpty()) develop(recipe());
  emit textsChanged();
}

void ClipPreview::develop(const ThumbRecipe& recipe) {
  const QString key = recipe.key();
  if (std::exchange(wantedKey_, key) == key && hasImage()) return;
  if (const QImage cached = looks()->thumbnails.find(key); !cached.isNull()) {
    developing_.cancel();
    return show(cached);
  }
  // Pictures that a newer one has overtaken are shown too, so that the preview follows a dragged slider.
  developing_.submit([recipe] { return recipe.develop(); },
                     [this, key](const QImage& picture, bool) {
                       if (looks()) looks()->thumbnails.insert(key, picture);
                       show(picture);
                     });
}

void ClipPreview::show(const QImage& image) {
  image_ = image;
  emit imageChanged();
  emit textsChanged();
}

}  // namespace velmora
