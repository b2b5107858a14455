/*
 * Checks StlSource, which turns a model file into an STL path to load. Each case writes a file
 * into a scratch folder and builds a source with tolerance 0.05 and a recording reporter. It then
 * checks ok(), converted(), whether stlPath() is the input path and the facet count of that STL.
 * It also checks the exact reported texts, and that the folder of a converted STL is gone once the
 * source is destroyed.
 */
#include "convert/stl_source.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "convert/conversion_fixture.h"

namespace faltrix::test {
namespace {

// The OFF header counts 3 vertices, 1 face and 0 edges; the "cut off" case declares 2 faces but
// lists one, which gives its structure error.
const std::string kTriangleOff = "OFF 3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n";

// Any format the program reads becomes an STL file to load; a file that gives no model is refused
// before anything could close the model on screen.
TEST(StlSource, HandsOnStlFilesAndConvertsTheOthers) {
  ScratchFolder folder;
  const std::string stl = folder.path("cube.stl");
  writeBinaryStl(stl, "cube", cubeFacets());
  const struct {
    const char* name;
    std::string path;
    std::string content;  // written unless empty
    bool ok;
    bool converted;
    std::uint32_t facets;
    std::vector<std::string> texts;
  } cases[] = {
      {"STL", stl, "", true, false, 12, {}},
      {"STL named .off", folder.path("binary.off"), "", true, false, 12, {}},
      {"OFF", folder.path("tri.off"), kTriangleOff, true, true, 1, {}},
      {"VRML",
       folder.path("box.wrl"),
       "#VRML V2.0 utf8\nShape { geometry Box { } }\n",
       true,
       true,
       12,
       {}},
      {"no format",
       folder.path("notes.stl"),
       "no model here\n",
       false,
       false,
       0,
       {"Datei enthält keine geeigneten Daten:\r\n" + folder.path("notes.stl") +
        "\r\nSie ist keine STL-Datei, oder sie wurde nicht vollständig geschrieben. "
        "Exportieren Sie das Modell erneut als STL-Datei."}},
      {"OFF cut off",
       folder.path("cut.off"),
       "OFF 3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
       false,
       true,
       0,
       {"Fehler: Strukturfehler (Facettendaten) in Datei:\r\ncut.off.\r\nKonvertierung "
        "abgebrochen!"}},
      {"OBJ without a face",
       folder.path("none.obj"),
       "v 0 0 0\n",
       false,
       true,
       0,
       {"Warnung: keine Dreiecksfacette gefunden in Datei:\r\nnone.obj"}},
      {"missing: the load reports it", folder.path("missing.off"), "", true, false, 0, {}},
  };
  // This file gets a binary STL body under an .off name and has no content in the table, so it
  // must be written here; the case shows that the content, not the extension, decides.
  writeBinaryStl(folder.path("binary.off"), "cube", cubeFacets());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases with empty content write nothing, so "missing.off" never exists and is still reported
    // ok, leaving the failure to the later load.
    if (!c.content.empty()) folder.write(std::filesystem::path(c.path).filename(), c.content);
    RecordingReporter reporter;
    std::string converted;
    {
      // The inner block destroys the source before the check at the end, which expects its
      // conversion folder to be removed by then.
      const StlSource source(c.path, 0.05, reporter);
      EXPECT_EQ(source.ok(), c.ok);
      EXPECT_EQ(source.converted(), c.converted);
      if (source.ok()) {
        EXPECT_EQ(source.stlPath() == c.path, !c.converted);
        // A facet count of 0 skips reading, which covers the missing file whose path is handed on
        // unread.
        if (c.facets > 0) {
          EXPECT_EQ(readStl(source.stlPath()).count, c.facets);
        }
      }
      // The parent folder of a converted STL is remembered so its removal can be checked after the
      // source is gone.
      if (source.converted()) converted = std::filesystem::path(source.stlPath()).parent_path();
    }
    std::vector<std::string> texts;
    for (const Message& message : reporter.messages) texts.push_back(message.text);
    EXPECT_EQ(texts, c.texts);
    if (!converted.empty()) {
      EXPECT_FALSE(std::filesystem::exists(converted));
    }
  }
}

}  // namespace
}  // namespace faltrix::test
