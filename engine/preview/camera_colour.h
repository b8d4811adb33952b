// The white balance and colour matrix that the camera records in every frame's prefix.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/file.h"
#include "preview/log_curve.h"

namespace vl {

using Matrix3 = std::array<double, 9>;  // row by row

struct CameraColour {
  double gain_r = 1, gain_b = 1;  // green's is 1
  Matrix3 matrix{};               // camera RGB to CIE XYZ
};

// `sample` is a whole sample or just its prefix. Nothing when the record is missing or implausible.
std::optional<CameraColour> read_camera_colour(ByteView sample);

// By the file's extension, or failing that by the kind of matrix that the camera recorded.
LogType clip_log_type(const Path& clip, const std::optional<CameraColour>& colour);

// The members "wb" and "matrix" after a leading comma, or an empty text.
std::string wb_matrix_json(const std::optional<CameraColour>& colour);

}  // namespace vl
