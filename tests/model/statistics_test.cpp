/*
 * Checks the text that the statistics dialog shows. trimDecimal and groupThousands shape single
 * numbers. statisticsFields turns a document's bounds and counters into fifteen labelled values in
 * dialog order. Three functions build the status lines for a load, for the file format and for a
 * recomputation.
 */
#include "model/statistics.h"

#include <gtest/gtest.h>

#include <memory>

namespace faltrix {
namespace {

TEST(Statistics, TrimDecimal) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Trailing zeros are dropped but one digit stays after the point, so 2.000000 becomes 2.0. A
  // leading blank is kept, and 100, which has no point, still loses its zeros and becomes 1.
  for (const Case& c :
       {Case{"0.000000", "0.0"}, Case{" 0.050000", " 0.05"}, Case{"1.500000", "1.5"},
        Case{"2.000000", "2.0"}, Case{"100", "1"}, Case{"0.001000", "0.001"}}) {
    EXPECT_EQ(trimDecimal(c.in), c.out) << c.in;
  }
}

TEST(Statistics, CountsAreGroupedInThrees) {
  const std::pair<const char*, const char*> cases[] = {
      {" 0", " 0"},
      {" 999", " 999"},
      {" 1000", " 1\u202F000"},
      {" 36000", " 36\u202F000"},
      {" 10000000", " 10\u202F000\u202F000"},
      {" -1234567", " -1\u202F234\u202F567"},
      {"", ""},
  };
  // The leading blank and a minus sign stay outside the groups, which are joined by U+202F, a
  // narrow no-break space. An empty string comes back empty.
  for (auto [count, grouped] : cases) EXPECT_EQ(groupThousands(count), grouped) << count;
}

// Derived values: 2 + 3 degenerate removals show as 5, the reversed-normal count -4 shows as 4,
// and the points are 10 minus 3 merged, so 7. Counts carry a leading blank and dimensions do not;
// the X length from -1.5 to 1e7 prints as 1e+07.
TEST(Statistics, FieldsInDialogOrderWithTheirFormats) {
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->boundsMin = {-1.5f, 0, 0};
  doc->boundsMax = {1e7f, 0.25f, 100};
  doc->triangleCount = 12;
  doc->degenerateRemovedOnRead = 2;
  doc->degenerateRemovedByWeld = 3;
  doc->nonfiniteRemovedOnRead = 6;
  doc->reversedNormalCount = -4;
  doc->pointCount = 10;
  doc->mergedPointCount = 3;
  doc->pointTolerance = 0.001f;

  const std::vector<StatisticsField> fields = statisticsFields(*doc);
  ASSERT_EQ(fields.size(), 15u);
  const std::pair<const char*, const char*> expected[] = {
      {"Länge in X :", "1e+07"},
      {"Breite in Y :", "0.25"},
      {"Höhe in Z :", "100"},
      {"Dreiecke :", " 12"},
      {"Degenerierte Dreiecke (entfernt) :", " 5"},
      {"Dreiecke mit ungültigen Koordinaten (entfernt) :", " 6"},
      {"Doppelte Dreiecke :", " 0"},
      {"Doppelte Dreiecke (entfernt) :", " 0"},
      {"Isolierte Dreiecke :", " 0"},
      {"Randsegmente :", " 0"},
      {"Verkehrte Normalen (korr.) :", " 4"},
      {"Fehlende Normalen (ergänzt) :", " 0"},
      {"Netze :", " 0"},
      {"Punkte :", " 7"},
      {"Toleranz identische Punkte :", " 0.001"},
  };
  for (std::size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(fields[i].label, expected[i].first);
    EXPECT_EQ(fields[i].value, expected[i].second) << expected[i].first;
  }
}

// asciiFormat 1 selects the ASCII wording and 0 the binary one, for both the load line and the
// format line.
TEST(Statistics, MessageLines) {
  auto doc = std::make_unique<CFaltrixDoc>();
  doc->asciiFormat = 1;
  EXPECT_EQ(loadMessageLine(*doc, 2.0), "ASCII-Datei in 2.0 Sekunden analysiert");
  EXPECT_EQ(formatMessageLine(*doc), "Datei besitzt ASCII-Format");
  doc->asciiFormat = 0;
  EXPECT_EQ(loadMessageLine(*doc, 0.42), "Binäre Datei in 0.42 Sekunden analysiert");
  EXPECT_EQ(formatMessageLine(*doc), "Datei besitzt binäres Format");
  EXPECT_EQ(recomputeMessageLine(1.5), "Daten in 1.5 Sekunden analysiert");
}

}  // namespace
}  // namespace faltrix
