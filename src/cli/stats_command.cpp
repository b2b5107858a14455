// faltrix-cli stats FILE [--json]: loads FILE as the viewer does and prints the statistics.
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/model_options.h"
#include "cli/terminal_reporter.h"
#include "model/load_pipeline.h"
#include "model/statistics.h"

namespace faltrix::cli {

namespace {

// The file argument, the --json switch and the shared model options of the stats subcommand.
struct StatsOptions {
  std::string file;
  bool json = false;
  ModelOptions model;
};

// ordered_json keeps the keys in insertion order, so the JSON object lists them exactly as written
// here.
nlohmann::ordered_json statisticsJson(const CFaltrixDoc& doc, const MassProperties& mass,
                                      const std::string& file, const LoadResult& load,
                                      const RepairResult& repaired) {
  auto triple = [](const Point3f& p) { return nlohmann::json::array({p[0], p[1], p[2]}); };
  const Point3f extent{doc.boundsMax[0] - doc.boundsMin[0], doc.boundsMax[1] - doc.boundsMin[1],
                       doc.boundsMax[2] - doc.boundsMin[2]};
  nlohmann::ordered_json json;
  json["file"] = file;
  // Any asciiFormat value other than 1 is reported as binary.
  json["format"] = doc.asciiFormat == 1 ? "ascii" : "binary";
  json["title"] = doc.title();
  json["triangles"] = doc.triangleCount;
  json["points"] = doc.distinctPointCount();
  json["degenerate_removed"] = doc.degenerateCount();
  json["nonfinite_removed"] = doc.nonfiniteRemovedOnRead;
  json["duplicates"] = doc.duplicateTriangleCount;
  json["duplicates_removed"] = doc.duplicatesRemovedCount;
  json["isolated"] = doc.isolatedTriangleCount;
  json["boundary_segments"] = doc.boundarySegmentCount;
  json["holes_filled"] = repaired.holesFilled;
  json["holes_left_open"] = repaired.holesLeftOpen;
  json["triangles_removed"] = repaired.trianglesRemoved;
  json["reversed_normals"] = doc.absoluteReversedNormalCount();
  json["missing_normals"] = doc.missingNormalCount;
  json["meshes"] = doc.meshCount;
  json["tolerance"] = doc.pointTolerance;
  json["bounds_min"] = triple(doc.boundsMin);
  json["bounds_max"] = triple(doc.boundsMax);
  json["extent"] = triple(extent);
  json["area"] = mass.area;
  // The volume is null unless the mass properties count the model as closed; "closed" below
  // repeats that test.
  json["volume"] = mass.closed() ? nlohmann::json(mass.volume) : nlohmann::json(nullptr);
  json["centroid"] = nlohmann::json::array({mass.centroid[0], mass.centroid[1], mass.centroid[2]});
  json["closed"] = mass.closed();
  json["seconds"] = load.seconds;
  json["truncated"] = load.truncated;
  return json;
}

// Load, then apply the model options, then compute the mass properties. The statistics therefore
// describe the model after every repair and transformation.
int runStats(const CLI::App& command, const StatsOptions& options) {
  auto doc = std::make_unique<CFaltrixDoc>();
  TerminalReporter reporter;
  doc->reporter = &reporter;
  const LoadResult result = loadModelFile(*doc, options.file);
  if (result.status != LoadStatus::Loaded) return kExitFailed;
  const std::optional<RepairResult> repaired = applyModelOptions(*doc, options.model, command);
  // A refused transformation has been reported through the reporter; nothing is printed, and the
  // status is kExitFailed.
  if (!repaired) return kExitFailed;

  const MassProperties mass = computeMassProperties(*doc);
  if (options.json) {
    // Titles come from the file and need not be UTF-8: replace what is not.
    std::cout << statisticsJson(*doc, mass, options.file, result, *repaired)
                     .dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n';
  } else {
    for (const StatisticsField& field : statisticsRows(*doc, mass)) {
      std::cout << field.label << ' ' << field.value << '\n';
    }
    std::cout << loadMessageLine(*doc, result.seconds) << '\n';
  }
  // A model read only in part still prints its statistics but ends with kExitWithWarnings, so a
  // script can tell.
  return result.truncated ? kExitWithWarnings : kExitOk;
}

}  // namespace

// The options live in a shared_ptr held by the callback, so they outlive this function. exitStatus
// must outlive the parse, because the callback writes it.
void addStatsCommand(CLI::App& app, int& exitStatus) {
  auto options = std::make_shared<StatsOptions>();
  CLI::App* stats = app.add_subcommand("stats", "Load an STL file and print its statistics");
  stats->add_option("file", options->file, "STL file, binary or ASCII")->required();
  stats->add_flag("--json", options->json, "Print one JSON object instead of text");
  addModelOptions(*stats, options->model);
  // The subcommand pointer is captured because applyModelOptions needs its parse order to replay
  // the transformations.
  stats->callback([stats, options, &exitStatus] { exitStatus = runStats(*stats, *options); });
}

}  // namespace faltrix::cli
