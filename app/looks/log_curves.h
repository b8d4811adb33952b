// The cameras' published log curves, RED Log3G10 and Nikon N-Log, and the way from them to a Rec.709 display.
#pragma once

#include <array>

#include "model/camera_log.h"

namespace velmora {

// Code value (0…1) to scene-linear light, and back.
float decodeLog(float code, CameraLog log);
float encodeLog(float light, CameraLog log);

// Linear light in the camera's primaries to tone-mapped Rec.709 display values (0…1).
std::array<float, 3> toRec709Display(const std::array<float, 3>& light, CameraLog log);

}  // namespace velmora
