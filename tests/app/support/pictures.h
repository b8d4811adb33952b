// Small pictures and viewing LUTs whose every value is known.
#pragma once

#include <QColor>
#include <QImage>
#include <ostream>
#include <string>

#include "app/support/qt.h"
#include "support/files.h"

inline void PrintTo(const QColor& colour, std::ostream* out) {
  *out << colour.name(QColor::HexArgb).toStdString();
}

namespace support {

inline constexpr auto RED_LUT_NAME =
    "RWG_Log3G10 to REC709_BT1886 with MEDIUM_CONTRAST and R_2_Medium size_33.cube";
inline constexpr auto NIKON_LUT_NAME = "N-Log_BT2020_to_REC709_BT1886_size_33.cube";

inline QImage flatPicture(QColor colour, QSize size = {16, 9}) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

// A .cube text that turns every colour into `row`, such as "1 0 0".
inline std::string flatCube(const std::string& row) {
  std::string cube = "LUT_3D_SIZE 2\n";
  for (int point = 0; point < 8; ++point) cube += row + '\n';
  return cube;
}

inline QString writeCube(const std::filesystem::path& file, const std::string& cube) {
  write_text(file, cube);
  return qpath(file);
}

}  // namespace support
