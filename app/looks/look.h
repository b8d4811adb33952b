// The two ways of showing a picture that the camera recorded in log.
#pragma once

namespace velmora {

enum class Look {
  Rec709,  // through the viewing LUT
  Log,     // as recorded
};

}  // namespace velmora
