// A .cube file, read and applied to a picture.
#include "fuzz/app/targets.h"
#include "looks/cube_lut.h"

namespace fuzz {
namespace {

// Both ends and the middle of each axis, in every combination.
QImage testColours() {
  constexpr int LEVELS[] = {0, 128, 255};
  QImage picture(27, 1, QImage::Format_RGB32);
  // Position x is read as three base-3 digits, red first: 14 gives 255, 128, 128. The last digit
  // needs no remainder because x stays below 27.
  for (int x = 0; x < picture.width(); ++x)
    picture.setPixel(x, 0, qRgb(LEVELS[x % 3], LEVELS[x / 3 % 3], LEVELS[x / 9]));
  return picture;
}

class CubeTarget : public Target {
 public:
  // The seeds vary line endings, separators, number forms and table size. The size 3 table needs
  // 27 rows, one for each grid point.
  std::vector<vl::Bytes> seeds() override {
    std::string larger = "LUT_3D_SIZE 3\n";
    for (int point = 0; point < 27; ++point) larger += "0 .5 1\n";
    return text_seeds({
        "TITLE \"Négatif\"\r\n# comment\r\nDOMAIN_MIN 0 0 0\r\nDOMAIN_MAX 1 1 1.0\r\nLUT_3D_SIZE 2\r\n"
        "1 1 1\r\n0 1 1\r\n1 0 1\r\n0 0 1\r\n1 1 0\r\n0 1 0\r\n1 0 0\r\n0\t0\t0",
        "LUT_3D_SIZE 2\nnan 0 0\ninf -inf 0\n1e300 -1e300 1e-300\n2 -1 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
        "LUT_1D_SIZE 2\n0 0 0\n1 1 1\n",
        larger,
    });
  }

  void run(vl::ByteView input) override {
    // Refusing a table is a valid result. An accepted one must also work, so it is applied to
    // colours at the ends of the axes, where an index could run over.
    const auto lut = velmora::CubeLUT::parse(toByteArray(input));
    require(!lut || lut->apply(picture_).size() == picture_.size(),
            "a table that is accepted can be applied");
  }

 private:
  // Built once and constant, so every input is tried on the same colours.
  const QImage picture_ = testColours();
};

}  // namespace

std::unique_ptr<Target> cubeTarget() { return std::make_unique<CubeTarget>(); }

}  // namespace fuzz
