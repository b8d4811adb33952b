/*
 * Turns the output settings of the snapshot into the choices, notes and switches of the step.
 * outputStep() first settles whether resolutions can be chosen and whether only the file type
 * changes, since several fields depend on these. Each Option pairs whether it is offered with its
 * current value.
 */
#include "queue/content/output_step.h"

namespace velmora {
namespace {

QString resolutionNote(const QString& resolution) {
  if (resolution == SAME) return "Every clip keeps the resolution it was shot at. Nothing is resampled.";
  return "6K clips become 4K (4032 × 2268, the camera's own 4K size), still RAW. Clips shot in 4K keep their "
         "own "
         "grid.";
}

QString formatNote(const QString& format) {
  if (format == SAME) return {};
  // The two-argument arg() fills both %1 places with the type's name and %2 with the comparison.
  // Any format other than R3D gets the N-RAW wording.
  const QString note =
      "A real conversion, not a rename: each clip gets the recording level and colour calibration of a "
      "camera %1 "
      "file. Like a clip shot in %1, it opens about half a stop %2.";
  return format == FORMAT_R3D ? note.arg("R3D NE", "brighter than N-RAW")
                              : note.arg("N-RAW", "darker than R3D NE");
}

}  // namespace

OutputStepContent outputStep(const TamberState& state) {
  const bool resizable = offersResolutions(state);
  const bool convertOnly = state.profile == ORIGINAL_LEVEL;
  // An extra that is already on stays offered even when its usual condition no longer holds, so
  // that it can be switched off. This goes for convert only, the RAW backup and copying other
  // files; the proxy depends on the resolutions alone.
  return {.resolutions = resizable ? choicesOf(state.resolutions) : QVariantList(),
          .resolution = state.resolution,
          .resolutionNote = resizable ? resolutionNote(state.resolution) : QString(),
          .formats = choicesOf(state.formats),
          .format = state.format,
          .formatNote = formatNote(state.format),
          .convertOnly = {state.format != SAME || convertOnly, convertOnly},
          .proxy = {resizable, state.proxy},
          .backupRaw = {state.hasFolders || state.backupRaw, state.backupRaw},
          .copyOthers = {state.hasFolders || state.copyOthers, state.copyOthers}};
}

}  // namespace velmora
