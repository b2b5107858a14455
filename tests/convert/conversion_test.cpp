/*
 * Tests runConversion through small formats defined here and through the registered converters.
 * Each test checks the messages the RecordingReporter collects, the flags of ConversionResult and
 * the files left in a scratch folder. A conversion that fails, gives up, hits its facet limit or
 * is cancelled must leave an existing target byte for byte and add no other file. Without a
 * target, what was read is still written. Further tests cover the progress threshold and its two
 * phases, the path helpers, registry lookup by extension through gzip, and the warnings for empty
 * or partly invalid output.
 */
#include "convert/conversion.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>

#include "convert/conversion_fixture.h"
#include "convert/conversion_paths.h"
#include "convert/converter_registry.h"
#include "support/shadow_sanitizer.h"

namespace faltrix::test {
namespace {

// A format that creates its output at once and writes one facet.
ParseResult writeOneFacet(Conversion& conversion) {
  // When creation fails the format returns at once with the second field false. The test below
  // expects exactly one message for that case, the create failure text.
  if (!conversion.createOutput()) return ParseResult{{}, false};
  conversion.writeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  return {};
}

ConversionResult run(CreateFailureText createText, const ConversionRequest& request,
                     RecordingReporter& reporter) {
  // Only the create failure text differs between callers. The parse always writes exactly one
  // facet, so a successful run reports 1 facet.
  const ConverterFormat format{"x", "", kProgressThreshold, createText, writeOneFacet};
  return runConversion(format, request, reporter);
}

TEST(Conversion, ReportsFilesThatCannotBeOpenedCreatedOrWritten) {
  ScratchFolder folder;
  const std::string input = folder.write("in.x", "data");
  const std::string noFolder = folder.path("none/out.stl");
  // Every case expects exactly one error message, no written output and no final message.
  const struct {
    const char* name;
    std::string input;
    std::string output;
    CreateFailureText createText;
    Message message;
  } cases[] = {
      {"missing input",
       folder.path("missing.x"),
       folder.path("out.stl"),
       CreateFailureText::Plain,
       {"Datei kann nicht geöffnet werden: " + folder.path("missing.x") + " !!!",
        "Fehler beim Lesen", MessageIcon::Error}},
      {"empty input",
       folder.write("empty.x", ""),
       folder.path("out.stl"),
       CreateFailureText::Plain,
       {"Die Datei ist leer: " + folder.path("empty.x"), "Fehler beim Lesen", MessageIcon::Error}},
      {"output not creatable",
       input,
       noFolder,
       CreateFailureText::Plain,
       {"Datei kann nicht erzeugt werden: " + noFolder + " !!!", "Fehler beim Speichern",
        MessageIcon::Error}},
      {"scene output not creatable",
       input,
       noFolder,
       CreateFailureText::Scene,
       {"STL-Datei kann nicht erzeugt werden:\n" + noFolder + " !!!", "Fehler beim Speichern",
        MessageIcon::Error}},
  };
  // "missing.x" does not exist and "empty.x" has zero bytes. noFolder sits in a folder that was
  // never made, so creating it fails, and the Scene variant only changes the wording and adds a
  // line break.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingReporter reporter;
    const ConversionResult result = run(c.createText, {c.input, c.output}, reporter);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, c.message.text);
    EXPECT_EQ(reporter.messages[0].caption, c.message.caption);
    EXPECT_EQ(reporter.messages[0].icon, c.message.icon);
    EXPECT_FALSE(result.outputWritten);
    EXPECT_FALSE(result.finalMessage);
  }
}

// Formats that end without a complete output.
ParseResult writeUntilStopped(Conversion& conversion) {
  if (!conversion.createOutput()) return ParseResult{{}, false};
  // The loop ends as soon as stopped() turns true. The cap of 100000 facets keeps it finite if
  // stopped() never does.
  for (int i = 0; i < 100000 && !conversion.stopped(); ++i)
    conversion.writeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  return {};
}
ParseResult writeBeyondALimitOfTwo(Conversion& conversion) {
  if (!conversion.createOutput()) return ParseResult{{}, false};
  // With a limit of two, the loop goes on until the third facet is refused. The expected message
  // reports more than 2 facets, and the target is kept.
  conversion.limitFacets(2);
  return writeUntilStopped(conversion);
}
ParseResult giveUpAfterOneFacet(Conversion& conversion) {
  writeOneFacet(conversion);
  // The result carries the format's own message and a third flag set after one facet was written.
  // The test expects only that message and an unchanged target.
  return ParseResult{{errorMessage("given up", "Fehler")}, false, true};
}

TEST(Conversion, WritesNothingUnlessCompleteAndLeavesTheTargetAsItWas) {
  const struct {
    const char* name;
    ParseFunction parse;
    // A limit of 100 bytes holds the 84-byte header but not 84 + 50 = 134 bytes with the one
    // facet, so the write fails.
    std::uint64_t fileSizeLimit;  // 0: none
    bool cancel;
    std::vector<std::string> texts;
  } cases[] = {
      {"write fails",
       writeOneFacet,
       100,
       false,
       {"Datei kann nicht gespeichert werden: {out} !!!"}},
      {"format gives up", giveUpAfterOneFacet, 0, false, {"given up"}},
      {"facet limit",
       writeBeyondALimitOfTwo,
       0,
       false,
       {"Konvertierung abgebrochen: Datei ergibt mehr als 2 Dreiecksfacetten!\r\nin.x"}},
      {"cancelled", writeUntilStopped, 0, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    // The target already holds "old", so every case can check it afterwards for the same three
    // bytes.
    const ConversionRequest request{folder.write("in.x", "data"), folder.write("out.stl", "old")};
    RecordingReporter reporter;
    reporter.cancelling = c.cancel;
    const ConverterFormat format{"x", "", kProgressThreshold, CreateFailureText::Plain, c.parse};
    ConversionResult result;
    {
      // The limit lives only around runConversion. It is lifted again before the target is read
      // and the folder listed.
      std::optional<FileSizeLimit> limit;
      if (c.fileSizeLimit) limit.emplace(c.fileSizeLimit);
      result = runConversion(format, request, reporter);
    }
    std::vector<std::string> expected = c.texts;
    // "{out}" stands for the target's path, which is known only once the folder exists.
    for (std::string& text : expected)
      if (text.find("{out}") != std::string::npos)
        text.replace(text.find("{out}"), 5, request.outputPath);
    std::vector<std::string> texts;
    for (const Message& message : reporter.messages) texts.push_back(message.text);
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(result.outputWritten);
    EXPECT_FALSE(result.finalMessage);
    // Only the cancel case expects cancelled, and it expects no message at all.
    EXPECT_EQ(result.cancelled, c.cancel);
    EXPECT_EQ(readBytes(request.outputPath), "old");
    // Exactly the two files the test wrote remain, so no temporary output is left behind in the
    // folder.
    EXPECT_EQ(fileNames(folder), (std::vector<std::string>{"in.x", "out.stl"}));
  }
}

// A conversion that produced nothing, or broke off, must not destroy the file the user chose to
// overwrite; without such a file what was read is written and called incomplete.
TEST(Conversion, ReplacesAnExistingTargetOnlyWithAFinishedOutput) {
  // The header declares 4 points and 4 faces. The third face stops after two indices, so two
  // triangles are read before the structure error.
  const std::string cutOff = "OFF 4 4 0\n0 0 0\n1 0 0\n1 1 0\n0 1 1\n3 0 1 2\n3 0 2 3\n3 0 1\n";
  const std::string kept = ": die vorhandene Datei wurde nicht ersetzt und bleibt unverändert:\r\n";
  const struct {
    const char* name;
    const char* input;
    std::string content;
    std::string formatText;  // the format's own message
    std::string keptText;    // the message in place of the final one, without the path
    std::uint32_t facets;    // written without a target
  } cases[] = {
      {"refused VRML node", "in.wrl", "#VRML V2.0 utf8\nSwitch { }\n",
       "Datei besitzt fehlerhafte Struktur!\r\nin.wrl", "Keine Dreiecksfacette konvertiert" + kept,
       0},
      {"OFF cut off in its third face", "in.off", cutOff,
       "Fehler: Strukturfehler (Facettendaten) in Datei:\r\nin.off.\r\nKonvertierung abgebrochen!",
       "Konvertierung abgebrochen nach 2 Dreiecksfacetten" + kept, 2},
      {"OBJ without a face", "in.obj", "v 0 0 0\nv 1 0 0\n", "",
       "Keine Dreiecksfacette konvertiert" + kept, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    const ConverterFormat* format = converterForPath(c.input);
    ASSERT_NE(format, nullptr);
    const ConversionRequest request{folder.write(c.input, c.content),
                                    folder.write("out.stl", "old")};
    RecordingReporter reporter;
    const ConversionResult result = runConversion(*format, request, reporter);
    // A format message comes first only when formatText is non-empty. The OBJ case has none, so
    // the kept-target message is the only one.
    ASSERT_EQ(reporter.messages.size(), c.formatText.empty() ? 1u : 2u);
    // The format's message may go on to say where the reading stopped.
    EXPECT_TRUE(reporter.messages[0].text.starts_with(c.formatText)) << reporter.messages[0].text;
    // The kept-target message is the fixed text followed by the target's path.
    EXPECT_EQ(reporter.messages.back().text, c.keptText + request.outputPath);
    EXPECT_EQ(reporter.messages.back().caption, "Datei nicht ersetzt");
    EXPECT_TRUE(result.targetKept);
    EXPECT_FALSE(result.outputWritten);
    EXPECT_FALSE(result.finalMessage);
    EXPECT_EQ(readBytes(request.outputPath), "old");
    EXPECT_EQ(fileNames(folder).size(), 2u);

    // Without a file in the way what was read is written.
    const ConversionRun fresh = convertText(folder, c.input, c.content);
    EXPECT_TRUE(fresh.outputExists);
    // For example, the cut-off OFF writes its 2 facets, while the VRML and OBJ cases write 0.
    EXPECT_EQ(fresh.stl.count, c.facets);
    EXPECT_FALSE(fresh.result.targetKept);
    // partial is expected exactly when the format message mentions "Struktur", which covers the
    // VRML and OFF cases. The OBJ case without a face is complete with zero facets.
    EXPECT_EQ(fresh.result.partial, c.formatText.find("Struktur") != std::string::npos);
  }
}

TEST(Conversion, SaysThatABrokenOffOutputIsIncomplete) {
  ScratchFolder folder;
  const ConversionRun run = convertText(
      folder, "in.off", "OFF 4 4 0\n0 0 0\n1 0 0\n1 1 0\n0 1 1\n3 0 1 2\n3 0 2 3\n3 0 1\n");
  // The same cut-off OFF input, with no target, writes its 2 triangles, and the final message adds
  // that the file is incomplete.
  ASSERT_TRUE(run.result.finalMessage);
  EXPECT_TRUE(run.result.partial);
  EXPECT_EQ(run.reporter.messages.back().text,
            "2 Dreiecksfacetten geschrieben in Datei:\r\n" + folder.path("out.stl") +
                "\r\nDie Konvertierung wurde abgebrochen: die Datei ist unvollständig.");
}

TEST(Conversion, EndsWithTheFinalMessageOrHandsItBack) {
  ScratchFolder folder;
  ConversionRequest request{folder.write("in.x", "data"), folder.path("out.stl")};
  const Message expected{"1 Dreiecksfacetten geschrieben in Datei:\r\n" + request.outputPath,
                         "Datei erzeugt", MessageIcon::Information};

  RecordingReporter shown;
  const ConversionResult result = run(CreateFailureText::Plain, request, shown);
  ASSERT_EQ(shown.messages.size(), 1u);
  EXPECT_EQ(shown.messages[0].text, expected.text);
  EXPECT_EQ(shown.messages[0].caption, expected.caption);
  EXPECT_EQ(shown.messages[0].icon, expected.icon);
  EXPECT_TRUE(result.outputWritten);
  EXPECT_FALSE(result.formatMessageShown);
  EXPECT_EQ(result.facetCount, 1u);
  EXPECT_FALSE(shown.busy());
  // "Converted by Faltrix from in.x" has 30 characters, and 50 spaces pad it to the 80-byte
  // header.
  EXPECT_EQ(readStl(request.outputPath).header,
            "Converted by Faltrix from in.x" + std::string(50, ' '));

  // With the final message turned off, nothing is shown. The same message is returned in
  // finalMessage for the caller to show.
  request.showFinalMessage = false;
  RecordingReporter quiet;
  const ConversionResult handedBack = run(CreateFailureText::Plain, request, quiet);
  EXPECT_TRUE(quiet.messages.empty());
  ASSERT_TRUE(handedBack.finalMessage);
  EXPECT_EQ(handedBack.finalMessage->text, expected.text);
}

TEST(Conversion, ShowsProgressOnlyFromTheThreshold) {
  ScratchFolder folder;
  // 100000 lines of 14 bytes each come to about 1.4 MB of vertex text, followed by a single
  // triangle, so the size passes the OFF threshold.
  std::string content = "OFF 100000 1 0\n";
  for (int i = 0; i < 100000; ++i) content += "1.25 2.5 3.75\n";
  content += "3 0 1 2\n";
  ASSERT_GE(content.size(), kProgressThreshold);

  const ConversionRun large = convertText(folder, "in.off", content);
  EXPECT_EQ(large.reporter.progressTexts, std::vector<std::string>{"Konvertierung läuft ..."});
  EXPECT_EQ(large.reporter.opened, 1);
  EXPECT_EQ(large.reporter.closed, 1);
  ASSERT_FALSE(large.reporter.positions.empty());
  EXPECT_EQ(large.reporter.positions.front(), 0);
  EXPECT_EQ(large.reporter.positions.back(), 100);
  // Positions run from 0 to 100 in hundredths of the vertex bytes, so well over 90 are recorded.
  EXPECT_GT(large.reporter.positions.size(), 90u);  // a step per hundredth of the vertex bytes

  // The same bytes stay below the larger OBJ threshold.
  const ConversionRun obj = convertText(folder, "in.obj", content);
  EXPECT_EQ(obj.reporter.opened, 0);
  // A few dozen bytes stay below the threshold, so no progress dialog is opened.
  const ConversionRun small = convertText(folder, "in.off", "OFF 3 1 0 0 0 0 1 0 0 0 1 0 3 0 1 2");
  EXPECT_EQ(small.reporter.opened, 0);
}

// Lowers the address-space limit to the current size plus `headroom` bytes while it lives.
class AddressSpaceLimit {
 public:
  // The first field of /proc/self/statm is the process size in pages. The soft limit becomes pages
  // × page size + headroom; if the read fails, pages stays 0 and the limit is the headroom alone.
  explicit AddressSpaceLimit(std::size_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit lowered = saved_;
    lowered.rlim_cur = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + headroom;
    setrlimit(RLIMIT_AS, &lowered);
  }
  // Restoring the saved soft value works because the hard limit was never lowered.
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &saved_); }

 private:
  rlimit saved_{};
};

TEST(Conversion, VertexStoreGrowsWithinLittleAddressSpace) {
#if defined(FALTRIX_SHADOW_SANITIZER)
  GTEST_SKIP() << "the sanitizer needs address space beyond any limit";
#endif
  ScratchFolder folder;
  const std::string content = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  ConversionRun run;
  {
    // The conversion must finish within 64 MiB more than the current size.
    const AddressSpaceLimit limit(64 << 20);  // far below the 480 MB of a full point store
    run = convertText(folder, "in.obj", content);
  }
  // Only the final message is expected, so no allocation error was reported under the limit.
  EXPECT_EQ(run.texts(), (std::vector<std::string>{"1 Dreiecksfacetten geschrieben in Datei:\r\n" +
                                                   folder.path("out.stl")}));
  EXPECT_EQ(run.stl.count, 1u);
}

TEST(ConversionProgress, SecondPhaseCountsTokens) {
  RecordingReporter reporter;
  ConversionProgress progress(reporter);
  // One hundredth of 2,000,000 bytes is 20,000, so a position is reported each time another 20,000
  // bytes are passed.
  progress.start(2'000'000, kProgressThreshold);
  progress.advance(19'999);  // below the first mark
  progress.advance(20'000);
  // The second phase shows its own text and starts again from 0. Its hundredths are counted over
  // 300 tokens, so token t gives t × 100 / 300: token 3 reaches 1 and token 297 reaches 99.
  progress.startSecondPhase(300);
  for (int token = 0; token < 300; ++token) progress.advance(token);
  progress.finish();
  EXPECT_EQ(reporter.progressTexts,
            (std::vector<std::string>{"Konvertierung läuft ...", "Erzeuge STL Datei ..."}));
  // The expected positions are 0 at start and 1 at byte 20,000, then 0, 1 to 99 for the tokens,
  // and 100 from finish.
  std::vector<int> expected = {0, 1, 0};
  for (int p = 1; p <= 99; ++p) expected.push_back(p);
  expected.push_back(100);
  EXPECT_EQ(reporter.positions, expected);
  EXPECT_EQ(reporter.closed, 1);
}

TEST(ConversionPaths, AppendExtensionsAndProposeTheOutput) {
  const struct {
    std::string chosen, withExtension, proposed;
  } cases[] = {
      {"/d/model.off", "/d/model.off", "/d/model.stl"},
      {"/d/model", "/d/model.off", "/d/model.stl"},
      {"/d.v2/model", "/d.v2/model.off", "/d.v2/model.stl"},
      {"/d/model.v1.OFF", "/d/model.v1.OFF", "/d/model.v1.stl"},
      {"model.", "model.", "model.stl"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    // ".off" is added only when the file name itself has no extension. A dot in a folder name like
    // "d.v2" does not count, and "model." keeps its trailing dot.
    const std::string input = withDefaultExtension(c.chosen, "off");
    EXPECT_EQ(input, c.withExtension);
    // Only the last extension is replaced by "stl", so "model.v1.OFF" becomes "model.v1.stl" and
    // "model." becomes "model.stl".
    EXPECT_EQ(proposedOutputPath(input), c.proposed);
  }
  EXPECT_EQ(fileNameOf("/d/e/model.off"), "model.off");
  EXPECT_EQ(extensionOf("/d.x/model"), "");
}

TEST(ConverterRegistry, FindsConvertersByExtensionInAnyCase) {
  // Lookup ignores letter case, so "OFF" and "Obj" find converters as well.
  for (const char* extension : {"off", "OFF", "Obj", "ply"}) {
    const ConverterFormat* format = converterForExtension(extension);
    ASSERT_NE(format, nullptr) << extension;
  }
  EXPECT_EQ(converterForExtension("obj")->progressThreshold, kObjProgressThreshold);
  // STL is only an output here, so it has no converter, and an empty extension finds none either.
  EXPECT_EQ(converterForExtension("stl"), nullptr);
  EXPECT_EQ(converterForExtension(""), nullptr);
}

TEST(ConverterRegistry, TakesVrmlAliasesAndLooksThroughGzip) {
  const ConverterFormat* vrml = converterForExtension("wrl");
  // "wrz" and "vrml" are aliases of "wrl", and a trailing ".gz" in any case is dropped before the
  // lookup.
  for (const char* path : {"/d/a.wrl", "/d/a.WRZ", "/d/a.vrml", "/d/a.wrl.gz", "a.vrml.GZ"})
    EXPECT_EQ(converterForPath(path), vrml) << path;
  EXPECT_EQ(converterForPath("/d/a.ply.gz"), converterForExtension("ply"));
  // With ".gz" dropped, "a" has no extension left, and the folder's ".wrl" is not used.
  EXPECT_EQ(converterForPath("/d.wrl/a.gz"), nullptr);
  EXPECT_EQ(converterForPath("/d/a"), nullptr);
}

// A format that writes the given facets.
template <int kFacets, int kInfinite>
ParseResult writeFacets(Conversion& conversion) {
  if (!conversion.createOutput()) return ParseResult{{}, false};
  for (int i = 0; i < kFacets; ++i) conversion.writeFacet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  // Beyond the float range, or NaN: both left out.
  for (int i = 0; i < kInfinite; ++i) {
    // Even i gives 1e39, which lies above the largest float (about 3.4e38); odd i gives NaN.
    // writeFacets<1, 2> therefore writes one good facet and two bad ones.
    conversion.writeFacet({0, 0, 0}, {i % 2 ? std::nan("") : 1e39, 0, 0}, {0, 1, 0});
  }
  return {};
}

TEST(Conversion, WarnsWhenNothingOrNotEverythingWasWritten) {
  const struct {
    const char* name;
    ParseFunction parse;
    std::string warning;  // empty: none
    std::uint32_t written;
  } cases[] = {
      {"facets", writeFacets<2, 0>, "", 2},
      {"no facet", writeFacets<0, 0>, "Warnung: keine Dreiecksfacette gefunden in Datei:\r\nin.x",
       0},
      {"coordinates beyond the float range or NaN", writeFacets<1, 2>,
       "Warnung: nicht alle Geometrie konvertiert in Datei:\r\nin.x\r\n"
       "2 Dreiecksfacetten mit ungültigen Koordinaten (NaN oder außerhalb des float-Bereichs) "
       "ausgelassen",
       1},
  };
  ScratchFolder folder;
  const std::string input = folder.write("in.x", "x");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ConverterFormat format{"x", "", kProgressThreshold, CreateFailureText::Plain, c.parse};
    RecordingReporter reporter;
    std::filesystem::remove(folder.path("out.stl"));  // an output without facets replaces nothing
    const ConversionResult result =
        runConversion(format, ConversionRequest{input, folder.path("out.stl")}, reporter);
    // The final message always comes last, and a warning adds one message before it.
    ASSERT_EQ(reporter.messages.size(), c.warning.empty() ? 1u : 2u);
    if (!c.warning.empty()) {
      EXPECT_EQ(reporter.messages[0].text, c.warning);
      EXPECT_EQ(reporter.messages[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(result.formatMessageShown, !c.warning.empty());
    EXPECT_TRUE(result.outputWritten);
    EXPECT_EQ(result.facetCount, c.written);
    // The size is 84 + 50 × the facets written, e.g. 134 bytes for the "coordinates" case, so
    // dropped facets take no room in the file.
    EXPECT_EQ(std::filesystem::file_size(folder.path("out.stl")), 84 + 50 * c.written);
  }
}

}  // namespace
}  // namespace faltrix::test
