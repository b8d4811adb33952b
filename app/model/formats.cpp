/*
 * Turns byte counts, seconds, counts and fractions into short texts for display.
 */
#include "model/formats.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace velmora {

QString size(qint64 bytes) {
  if (bytes == 0) return "Zero KB";
  if (bytes == 1) return "1 byte";
  if (bytes > -1000 && bytes < 1000) return QString("%1 bytes").arg(bytes);

  struct Unit {
    const char* name;
    double steps;  // the shown number is rounded to 1 / steps
  };
  static constexpr Unit UNITS[] = {{"KB", 1}, {"MB", 10}, {"GB", 100}, {"TB", 100}, {"PB", 100}, {"EB", 100}};
  double amount = static_cast<double>(bytes) / 1000;
  const Unit* unit = UNITS;
  const auto rounded = [&] { return std::round(amount * unit->steps) / unit->steps; };
  // Tests the rounded number, not the raw one: 999,999 bytes would round to 1000 KB, so it moves
  // on and shows 1 MB. The largest qint64 is about 9.22 EB, so the loop ends within the table.
  for (; std::abs(rounded()) >= 1000; ++unit) amount /= 1000;
  return QLocale().toString(rounded(), 'f', QLocale::FloatingPointShortest) + ' ' + unit->name;
}

QString clockText(double seconds) {
  constexpr double LONGEST = 1e9;
  // NaN and negative values fail the comparison and give 0. The cap keeps the cast within the
  // range of int.
  const int whole = seconds > 0 ? static_cast<int>(std::min(seconds, LONGEST)) : 0;
  if (whole < 3600) return QString::asprintf("%d:%02d", whole / 60, whole % 60);
  return QString::asprintf("%d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
}

QString counted(qint64 count, const QString& noun) {
  return QString::number(count) + ' ' + noun + (count == 1 ? "" : "s");
}

QString percentText(double fraction) { return QString::number(static_cast<int>(fraction * 100)) + '%'; }

}  // namespace velmora
