/*
 * Gives every image of a frame its place in the work area by handing out consecutive word ranges
 * from base, so that a second frame can begin where the first one ends. Coefficients and groups
 * are counted apart from this, from 0 in each frame, and give the bands their qbase and gbase.
 */
#include "resize/gpu_geometry.h"

namespace vl {

GpuGeometry gpu_resize_geometry(const StreamFormat& format, std::uint64_t base, QuantPair pair) {
  const auto& [header, layout] = format;
  GpuGeometry geometry = {.size = {header.Wf / 2u, header.Hf / 2u}, .end = base};
  const auto reserve = [&](std::uint64_t words) -> std::uint32_t {
    // The 64-bit end keeps growing past what the returned 32-bit offset can hold, so a caller can
    // tell that a frame is too large.
    return std::exchange(geometry.end, geometry.end + words);
  };
  geometry.rows = precinct_rows(header);
  geometry.plane_stride = (geometry.size.height + 2) * geometry.size.width;
  geometry.plane_base = reserve(PLANE_COUNT * geometry.plane_stride);

  for (const BandInfo& info : layout.bands) {
    Band& band = geometry.bands.emplace_back();
    band.width = info.width;
    band.rows = info.lines * geometry.rows;
    band.base = header.components[info.component].decomposed()
                    ? reserve(info.width * band.rows)
                    : geometry.plane_base + info.component * geometry.plane_stride;
    band.gtli = truncation_level(info.weight, pair);
    band.gwidth = info.groups;
    band.qbase = geometry.coefficients;
    band.gbase = geometry.groups;
    geometry.coefficients += info.width * band.rows;
    geometry.groups += info.groups * band.rows;
  }

  const std::uint64_t row_image = geometry.size.width * geometry.rows;
  for (std::uint32_t component = 0; component < header.components.size(); ++component) {
    if (!header.components[component].decomposed()) continue;
    const auto first_band = static_cast<std::uint32_t>(layout.component_bands[component].first);
    // Braces evaluate left to right, so the first row image lies below the second.
    geometry.comps.push_back(
        {first_band, header.components[component].Nlx, reserve(row_image), reserve(row_image)});
    geometry.plane_of.push_back(component);
  }
  geometry.scratch = reserve(geometry.comps.size() * 2 * row_image);
  return geometry;
}

}  // namespace vl
