// The application's fuzz targets.
#pragma once

#include <QByteArray>

#include "fuzz/target.h"

namespace fuzz {

std::unique_ptr<Target> previewsTarget();
std::unique_ptr<Target> cubeTarget();
std::unique_ptr<Target> answersTarget();
std::unique_ptr<Target> sessionTarget();

// Copies the bytes, so the result stays valid after the fuzzer's buffer is gone. The cast is there
// because Qt counts sizes in signed qsizetype.
inline QByteArray toByteArray(vl::ByteView bytes) {
  return QByteArrayView(bytes.data(), qsizetype(bytes.size())).toByteArray();
}

}  // namespace fuzz
