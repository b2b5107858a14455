/*
 * Builds the labelled value rows of the statistics dialog and the status message lines from a
 * loaded model and its mass properties. statisticsFields formats the document's extents, counts
 * and point tolerance, massPropertyFields formats area, volume, centroid and closedness, and
 * statisticsRows appends the second list to the first. Counts are written with a leading blank and
 * marked isCount so that the dialog can group their digits with groupThousands. Fixed-point texts
 * pass through trimDecimal.
 */
#include "model/statistics.h"

#include "geom/c_locale.h"

namespace faltrix {

namespace {

std::string secondsText(double seconds) {
  // "%lf" prints six decimals, which trimDecimal shortens, so 0.42 gives "0.420000" and then
  // "0.42".
  return trimDecimal(formatC("%lf", seconds));
}

}  // namespace

std::string trimDecimal(std::string text) {
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text += '0';
  return text;
}

std::vector<StatisticsField> statisticsFields(const CFaltrixDoc& doc) {
  auto extent = [&](int axis) {
    // The extent along one axis is max minus min, in the shortest "%g" form, so a max of 10.5 and
    // a min of -2 give "12.5".
    return formatC("%g", double(doc.boundsMax[axis] - doc.boundsMin[axis]));
  };
  // The leading blank gives the " 12" form the dialog expects, and groupThousands keeps that
  // prefix.
  auto count = [](int32_t value) { return formatC(" %d", value); };
  return {
      {1094, "Länge in X :", extent(0)},
      {1095, "Breite in Y :", extent(1)},
      {1096, "Höhe in Z :", extent(2)},
      {1085, "Dreiecke :", count(doc.triangleCount), true},
      {1086, "Degenerierte Dreiecke (entfernt) :", count(doc.degenerateCount()), true},
      {1154, "Dreiecke mit ungültigen Koordinaten (entfernt) :", count(doc.nonfiniteRemovedOnRead),
       true},
      {1130, "Doppelte Dreiecke :", count(doc.duplicateTriangleCount), true},
      {1131, "Doppelte Dreiecke (entfernt) :", count(doc.duplicatesRemovedCount), true},
      {1087, "Isolierte Dreiecke :", count(doc.isolatedTriangleCount), true},
      {1088, "Randsegmente :", count(doc.boundarySegmentCount), true},
      {1089, "Verkehrte Normalen (korr.) :", count(doc.absoluteReversedNormalCount()), true},
      {1121, "Fehlende Normalen (ergänzt) :", count(doc.missingNormalCount), true},
      {1091, "Netze :", count(doc.meshCount), true},
      {1090, "Punkte :", count(doc.distinctPointCount()), true},
      {1092,
       "Toleranz identische Punkte :", trimDecimal(formatC(" %f", double(doc.pointTolerance)))},
  };
}

std::string groupThousands(const std::string& count) {
  // Only the first run of digits is grouped, and anything before or after it is copied unchanged.
  const std::size_t first = count.find_first_of("0123456789");
  if (first == std::string::npos) return count;
  const std::size_t end = count.find_first_not_of("0123456789", first);
  const std::string digits = count.substr(first, end == std::string::npos ? end : end - first);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before every digit that has a multiple of three digits after it. For
    // "-12345", the digit run is "12345", and i = 2 leaves 3 digits, so the result is "-12 345".
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += "\u202F";
    grouped += digits[i];
  }
  return count.substr(0, first) + grouped +
         (end == std::string::npos ? std::string() : count.substr(end));
}

std::string measureNumber(double value) {
  // The comparison is also true for -0.0, which "%g" would print as "-0".
  if (value == 0.0) return "0";  // also for -0
  // For example, 0.1234567891 gives "0.12345679", and 123456789.0 gives "1.2345679e+08".
  return formatC("%.8g", value);
}

std::vector<StatisticsField> massPropertyFields(const MassProperties& mass) {
  std::string volume;
  // Only OpenReason::None shows the computed volume, and every other listed reason shows a dash
  // with the reason in place of a number.
  switch (mass.openReason) {
    case OpenReason::None:
      volume = measureNumber(mass.volume);
      break;
    case OpenReason::Empty:
      volume = "– (keine sichtbaren Dreiecke)";
      break;
    case OpenReason::Boundary:
      volume = "– (offen: Randsegmente)";
      break;
    case OpenReason::SharedEdge:
      volume = "– (Kanten an mehr als zwei Dreiecken)";
      break;
    case OpenReason::Orientation:
      volume = "– (uneinheitlich orientiert)";
      break;
  }
  const Vec3& c = mass.centroid;
  return {
      {1150, "Oberfläche :", measureNumber(mass.area)},
      {1151, "Volumen :", volume},
      {1152, "Schwerpunkt :",
       "X " + measureNumber(c[0]) + "  Y " + measureNumber(c[1]) + "  Z " + measureNumber(c[2])},
      {1153, "Geschlossen :", mass.closed() ? "ja" : "nein"},
  };
}

std::vector<StatisticsField> statisticsRows(const CFaltrixDoc& doc, const MassProperties& mass) {
  std::vector<StatisticsField> rows = statisticsFields(doc);
  const std::vector<StatisticsField> massRows = massPropertyFields(mass);
  // The document rows come first and the mass rows follow, which is the dialog's top-to-bottom
  // order.
  rows.insert(rows.end(), massRows.begin(), massRows.end());
  return rows;
}

std::string loadMessageLine(const CFaltrixDoc& doc, double seconds) {
  // Only asciiFormat == 1 counts as ASCII, and any other value is reported as a binary file.
  return (doc.asciiFormat == 1 ? "ASCII-Datei in " : "Binäre Datei in ") + secondsText(seconds) +
         " Sekunden analysiert";
}

std::string recomputeMessageLine(double seconds) {
  return "Daten in " + secondsText(seconds) + " Sekunden analysiert";
}

std::string formatMessageLine(const CFaltrixDoc& doc) {
  return doc.asciiFormat == 1 ? "Datei besitzt ASCII-Format" : "Datei besitzt binäres Format";
}

}  // namespace faltrix
