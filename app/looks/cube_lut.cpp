/*
 * Maps pictures through a 3D colour table, either parsed from the text of a cube file or computed
 * from a camera log's curve. Parsing splits the text into lines and words, collects rows of three
 * numbers and accepts them only if their count matches the declared size. Both sources store the
 * points with red changing fastest, then green, then blue, and `apply` relies on that order to
 * find the eight corners around a colour and blend them.
 */
#include "looks/cube_lut.h"

#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>

#include "looks/log_curves.h"
#include "looks/pixels.h"

namespace velmora {
namespace {

constexpr int SMALLEST_SIZE = 2, LARGEST_SIZE = 129, BUILT_IN_SIZE = 33;

using Words = QVarLengthArray<QStringView, 8>;

// Bytes that are not valid UTF-8 are read as Latin-1, so an accented title does not cost the whole
// table.
QString decodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8(bytes);
  return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool isLineBreak(QChar c) {
  return (c >= u'\n' && c <= u'\r') || c == u'\x85' || c == QChar::LineSeparator ||
         c == QChar::ParagraphSeparator;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Removes from `text` and returns what precedes the first separator.
QStringView takeUntil(QStringView& text, bool (*isSeparator)(QChar)) {
  const QStringView piece(text.begin(), std::ranges::find_if(text, isSeparator));
  // Steps over the separator too. With none left, this goes past the end and leaves `text` empty,
  // which ends the callers' loops.
  text = text.mid(piece.size() + 1);
  return piece;
}

Words wordsOf(QStringView line) {
  Words words;
  for (line = line.trimmed(); !line.isEmpty();) {
    if (const QStringView word = takeUntil(line, isBlank); !word.isEmpty()) words.append(word);
  }
  return words;
}

std::optional<float> number(QStringView word) {
  bool valid = false;
  const double value = word.toDouble(&valid);
  return valid ? std::optional(float(value)) : std::nullopt;
}

bool allValuesAre(float expected, const Words& line) {
  // Starts after the keyword. A word that is not a number compares unequal, so it makes the line
  // unsupported.
  return std::all_of(line.begin() + 1, line.end(),
                     [&](QStringView word) { return number(word) == expected; });
}

// A 1D table, or one that is not over 0…1.
bool isUnsupported(const Words& line) {
  const QStringView keyword = line.front();
  return keyword == u"LUT_1D_SIZE" || (keyword == u"DOMAIN_MIN" && !allValuesAre(0, line)) ||
         (keyword == u"DOMAIN_MAX" && !allValuesAre(1, line));
}

// Where an 8-bit value lies on an axis of the table.
struct AxisPosition {
  int index;       // of the grid point below
  float fraction;  // of the way to the next
};

std::array<AxisPosition, 256> axisPositions(int size) {
  std::array<AxisPosition, 256> positions;
  for (int value = 0; value < 256; ++value) {
    const float place = float(size - 1) * (float(value) * (1.0f / 255));
    // Capped so that a next grid point always exists. With 33 points, value 255 lies at 32 and
    // becomes index 31 with fraction 1; value 128 lies at about 16.06, index 16.
    const int index = std::min(int(place), size - 2);
    positions[value] = {index, place - float(index)};
  }
  return positions;
}

// Clamps to 0…1 and rounds; what is not a number becomes white.
template <typename Floats>
QRgb toPixel(Floats colour) {
  using Ints = int __attribute__((vector_size(16)));
  // Comparisons with a NaN are false, so it is this line that turns one into 1. It must come
  // first, as the next line would turn a NaN into 0.
  colour = colour < 1 ? colour : 1;
  colour = colour > 0 ? colour : 0;
  const Ints bytes = __builtin_convertvector(colour * 255 + 0.5f, Ints);
  return qRgb(bytes[0], bytes[1], bytes[2]);
}

}  // namespace

// The table is constant and shared, so copies of a CubeLUT do not duplicate the points.
CubeLUT::CubeLUT(int size, std::vector<Point> table)
    : size_(size), table_(std::make_shared<const std::vector<Point>>(std::move(table))) {}

std::optional<CubeLUT> CubeLUT::parse(const QByteArray& cube) {
  const QString text = decodeText(cube);
  int size = 0;
  std::vector<Point> table;
  table.reserve(BUILT_IN_SIZE * BUILT_IN_SIZE * BUILT_IN_SIZE);

  // Comments, titles, other keywords and malformed rows are all passed over alike.
  for (QStringView rest = text; !rest.isEmpty();) {
    const Words line = wordsOf(takeUntil(rest, isLineBreak));
    if (line.isEmpty()) continue;
    if (isUnsupported(line)) return std::nullopt;
    if (line.front() == u"LUT_3D_SIZE") {
      // A size that cannot be read becomes 0 and is turned down by the check after the loop.
      size = line.back().toInt();
    } else if (line.size() >= 3) {
      const auto r = number(line[0]), g = number(line[1]), b = number(line[2]);
      // All three words must be numbers, which is how a keyword line such as "DOMAIN_MIN 0 0 0" is
      // kept out of the table.
      if (r && g && b) table.push_back(Point{*r, *g, *b});
    }
  }
  // The limits are tested before the product is formed, so it cannot overflow: 129 cubed is about
  // 2.1 million.
  if (size < SMALLEST_SIZE || size > LARGEST_SIZE || std::ssize(table) != size * size * size) {
    return std::nullopt;
  }
  return CubeLUT(size, std::move(table));
}

CubeLUT CubeLUT::make(CameraLog log) {
  std::array<float, BUILT_IN_SIZE> axis;
  // The axis is spaced evenly in log code, not in light, because `apply` looks colours up by their
  // code.
  for (int i = 0; i < BUILT_IN_SIZE; ++i) axis[i] = decodeLog(float(i) / (BUILT_IN_SIZE - 1), log);

  std::vector<Point> table;
  table.reserve(axis.size() * axis.size() * axis.size());
  // Blue outermost and red innermost gives the same order as the rows of a cube file.
  for (const float blue : axis) {
    for (const float green : axis) {
      for (const float red : axis) {
        const auto [r, g, b] = toRec709Display({red, green, blue}, log);
        table.push_back(Point{r, g, b});
      }
    }
  }
  return CubeLUT(BUILT_IN_SIZE, std::move(table));
}

const CubeLUT& CubeLUT::builtIn(CameraLog log) {
  if (log == CameraLog::Log3G10) {
    // Computed on the first request and kept until the program ends, so the reference stays valid.
    // Initialisation of a local static is thread-safe.
    static const CubeLUT FROM_LOG3G10 = make(CameraLog::Log3G10);
    return FROM_LOG3G10;
  }
  static const CubeLUT FROM_NLOG = make(CameraLog::NLog);
  return FROM_NLOG;
}

QImage CubeLUT::apply(const QImage& picture) const {
  const std::array positions = axisPositions(size_);
  return convertRows(picture, [&](PixelRow in, QRgb* out) {
    const Point* const table = table_->data();
    // Stepping by 1 moves along red, by `row` along green and by `layer` along blue.
    const int row = size_, layer = size_ * size_;
    for (const QRgb pixel : in) {
      const AxisPosition r = positions[qRed(pixel)], g = positions[qGreen(pixel)],
                         b = positions[qBlue(pixel)];
      // Of the four corners of a cell's face, in the table's order.
      const Point face = Point{1 - r.fraction, r.fraction, 1 - r.fraction, r.fraction} *
                         Point{1 - g.fraction, 1 - g.fraction, g.fraction, g.fraction};
      // Adds one face of the cell, four corners times their weights. With fractions 0.25 in red
      // and 0.5 in green the weights are 0.375, 0.125, 0.375 and 0.125, which add up to 1 before
      // the blue share is applied.
      const auto addFace = [row](Point sum, const Point* corner, Point weights) {
        return sum + corner[0] * weights[0] + corner[1] * weights[1] + corner[row] * weights[2] +
               corner[row + 1] * weights[3];
      };
      // Each index is at most size - 2, so the neighbours one step further on all three axes are
      // still inside the table.
      const Point* const cell = table + r.index + g.index * row + b.index * layer;
      const Point below = addFace(Point{}, cell, face * (1 - b.fraction));
      *out++ = toPixel(addFace(below, cell + layer, face * b.fraction));
    }
  });
}

}  // namespace velmora
