// Lets the engine link in a build without the resizer.
#include "resize/resize_frame.h"

namespace vl {

class FrameResizer::Stages {};
FrameResizer::FrameResizer(ResizeSettings) {}
FrameResizer::~FrameResizer() = default;
void FrameResizer::resize_frame(ByteView, QuantPair, bool, Bytes&) { throw Error("No resizer"); }
ResizedBands FrameResizer::resize_frame_to_bands(ByteView) { throw Error("No resizer"); }
Bytes resize_frame(ByteView, const ResizeSettings&, QuantPair, bool) { throw Error("No resizer"); }
ResizedBands resize_frame_to_bands(ByteView, const ResizeSettings&) { throw Error("No resizer"); }

}  // namespace vl
