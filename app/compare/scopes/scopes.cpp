#include "compare/scopes/scopes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "looks/pixels.h"

namespace velmora {
namespace {

constexpr std::array KIND_NAMES{"Waveform", "RGB Waveform", "RGB Parade", "Vectorscope", "Histogram"};
constexpr std::array SOURCE_NAMES{"both", "left", "right"};

constexpr double MOST_SAMPLES = 260'000;
constexpr std::array CHANNEL_COLOURS{Rgb{1.0, 0.28, 0.25}, Rgb{0.35, 1.0, 0.4}, Rgb{0.35, 0.55, 1.0}};
constexpr Rgb WAVEFORM_COLOUR{0.72, 1.0, 0.78}, VECTOR_COLOUR{0.85, 0.95, 0.85};

template <typename Enum, std::size_t N>
std::optional<Enum> named(const std::array<const char*, N>& names, const QString& name) {
  const auto found = std::find(names.begin(), names.end(), name);
  return found == names.end() ? std::nullopt : std::optional(Enum(found - names.begin()));
}

// Which of `steps` a share from 0 to 1 has reached. Without the allowance, rounding would put some 8-bit
// values one step short, and leave dark lines through every trace.
int stepOf(double share, int steps) {
  constexpr double ROUNDING_ALLOWANCE = 1e-9;
  return int(share * (steps - 1) + ROUNDING_ALLOWANCE);
}

// One colour of a trace: a number for each cell of the canvas, row by row.
struct Layer {
  Rgb colour;
  std::vector<float> cells;
};

// The trace of one picture. With three layers red, green and blue are drawn apart; with one, the luma is
// drawn (on the parade, all three channels).
class Trace {
 public:
  Trace(ScopeKind kind, const QImage& picture, std::span<const Rgb> colours)
      : kind_(kind), picture_(picture), canvas_(Scopes::size(kind)) {
    for (const Rgb& colour : colours) {
      layers_.push_back({colour, std::vector<float>(canvas_.width() * canvas_.height())});
    }
    switch (kind) {
      case ScopeKind::Waveform:
      case ScopeKind::RgbWaveform: glow(countWaveform()); break;
      case ScopeKind::Parade: glow(countParade()); break;
      case ScopeKind::Vectorscope: glow(countVectors()); break;
      case ScopeKind::Histogram: drawHistograms(); break;
    }
  }

  // Their cells hold intensities from 0 to 1.
  const std::vector<Layer>& layers() const { return layers_; }

 private:
  // Calls visit(x, colour) for an even grid of pixels, and says how many there were.
  template <typename Visit>
  int sample(Visit visit) const {
    const int step = int(std::ceil(std::sqrt(double(picture_.width()) * picture_.height() / MOST_SAMPLES)));
    int samples = 0;
    for (int y = 0; y < picture_.height(); y += step) {
      const PixelRow row = pixelRow(picture_, y);
      for (int x = 0; x < picture_.width(); x += step, ++samples) visit(x, Rgb::of(row[x]));
    }
    return samples;
  }

  // Calls plot(layer, level) with what each layer shows of a colour.
  template <typename Plot>
  void forEachLevel(const Rgb& colour, Plot plot) const {
    if (layers_.size() == 1) return plot(0, colour.luma());
    plot(0, colour.r);
    plot(1, colour.g);
    plot(2, colour.b);
  }

  float& cell(std::size_t layer, int column, int row) {
    return layers_[layer].cells[row * canvas_.width() + column];
  }

  int rowOf(double level) const { return stepOf(1 - level, canvas_.height()); }

  int countWaveform() {
    return sample([&](int x, const Rgb& colour) {
      const int column = x * canvas_.width() / picture_.width();
      forEachLevel(colour, [&](int layer, double level) { ++cell(layer, column, rowOf(level)); });
    });
  }

  int countParade() {
    const int third = canvas_.width() / 3;
    return sample([&](int x, const Rgb& colour) {
      const std::array levels{colour.r, colour.g, colour.b};
      const int column = x * third / picture_.width();
      for (int channel = 0; channel < 3; ++channel) {
        ++cell(channel % layers_.size(), channel * third + column, rowOf(levels[channel]));
      }
    });
  }

  // Even the most saturated colours lie inside the canvas.
  int countVectors() {
    return sample([&](int, const Rgb& colour) {
      const QPointF place = Scopes::vector(colour);
      ++cell(0, int(place.x()), int(place.y()));
    });
  }

  // Turns counts into intensities: a cell with `gain` times its even share of the samples reaches 63 %.
  void glow(int samples) {
    const int gain = kind_ == ScopeKind::Vectorscope ? 10 : 5;
    const auto norm = float(std::max(double(samples) / (canvas_.width() * canvas_.height()) * gain, 0.6));
    for (Layer& layer : layers_) {
      for (float& count : layer.cells) {
        if (count > 0) count = 1 - std::exp(-count / norm);
      }
    }
  }

  void drawHistograms() {
    constexpr int BINS = 256;
    constexpr int END_BINS = 2;  // clipped blacks and whites must not flatten the rest
    constexpr float BAR_INTENSITY = 0.55f;

    std::vector<std::array<float, BINS>> histograms(layers_.size());
    sample([&](int, const Rgb& colour) {
      forEachLevel(colour, [&](int layer, double level) { ++histograms[layer][stepOf(level, BINS)]; });
    });
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
      const auto& bins = histograms[layer];
      const float peak = std::max(*std::max_element(bins.begin() + END_BINS, bins.end() - END_BINS), 1.0f);
      for (int column = 0; column < canvas_.width(); ++column) {
        const float share = std::min(bins[column * BINS / canvas_.width()] / peak, 1.0f);
        const int top = int((1 - share) * float(canvas_.height() - 1));
        for (int row = top; row < canvas_.height(); ++row) cell(layer, column, row) = BAR_INTENSITY;
      }
    }
  }

  ScopeKind kind_;
  const QImage& picture_;
  QSize canvas_;
  std::vector<Layer> layers_;
};

std::span<const Rgb> coloursAlone(ScopeKind kind) {
  if (kind == ScopeKind::Waveform) return {&WAVEFORM_COLOUR, 1};
  if (kind == ScopeKind::Vectorscope) return {&VECTOR_COLOUR, 1};
  return CHANNEL_COLOURS;
}

// Layers add up like light, so overlapping traces tend towards white.
QImage compose(QSize size, std::initializer_list<Trace> traces) {
  QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
  auto* const pixels = reinterpret_cast<QRgb*>(canvas.bits());
  const auto toByte = [](double light) { return int(std::min(light * 255, 255.0)); };
  for (int cell = 0; cell < size.width() * size.height(); ++cell) {
    Rgb sum;
    for (const Trace& trace : traces) {
      for (const auto& [colour, cells] : trace.layers()) {
        sum = {sum.r + colour.r * cells[cell], sum.g + colour.g * cells[cell],
               sum.b + colour.b * cells[cell]};
      }
    }
    const int red = toByte(sum.r), green = toByte(sum.g), blue = toByte(sum.b);
    pixels[cell] = qRgba(red, green, blue, std::max({red, green, blue}));
  }
  return canvas;
}

}  // namespace

QString rawValue(ScopeKind kind) { return KIND_NAMES[int(kind)]; }

QString rawValue(ScopeSource source) { return SOURCE_NAMES[int(source)]; }

std::optional<ScopeKind> scopeKindFrom(const QString& name) { return named<ScopeKind>(KIND_NAMES, name); }

std::optional<ScopeSource> scopeSourceFrom(const QString& name) {
  return named<ScopeSource>(SOURCE_NAMES, name);
}

QSize Scopes::size(ScopeKind kind) {
  switch (kind) {
    case ScopeKind::Parade: return {768, 256};
    case ScopeKind::Vectorscope: return {256, 256};
    case ScopeKind::Histogram: return {512, 200};
    default: return {512, 256};
  }
}

QPointF Scopes::vector(const Rgb& colour) {
  // Rec.709's divisors bring both colour differences to ±0.5. Rows run downwards.
  const double luma = colour.luma();
  return VECTOR_CENTRE +
         QPointF((colour.b - luma) / 1.8556, (colour.r - luma) / -1.5748) * (2 * VECTOR_RADIUS);
}

QImage Scopes::render(ScopeKind kind, const ScopePixels& a, const ScopePixels& b) {
  if (a.isNull() && b.isNull()) return {};
  if (a.isNull() || b.isNull()) {
    return compose(size(kind), {Trace(kind, (a.isNull() ? b : a).picture(), coloursAlone(kind))});
  }
  return compose(size(kind),
                 {Trace(kind, a.picture(), {&COLOUR_A, 1}), Trace(kind, b.picture(), {&COLOUR_B, 1})});
}

}  // namespace velmora
