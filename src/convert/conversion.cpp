/*
 * Runs one format's parse function inside a shared frame. The frame opens the input, the parser
 * creates the output and writes facets through Conversion, and the frame then decides whether the
 * new STL replaces the target. Limits, losses and failures become messages shown in a fixed order.
 * Conversion holds the reader, vertex store, triangulator, progress and writer that the parser
 * shares. Its stopped() is the one check every facet write passes, so a cancel, a full writer or a
 * failed write ends the conversion.
 */
#include "convert/conversion.h"

#include <sys/stat.h>

#include <algorithm>

#include "convert/conversion_paths.h"

namespace faltrix {

Message errorMessage(std::string text, std::string caption) {
  return Message{std::move(text), std::move(caption), MessageIcon::Error};
}

std::optional<Message> emptyInputMessage(const std::string& path) {
  struct stat status {};
  // Only an existing regular file of exactly 0 bytes gives the message; a failed stat, a folder or
  // any other size gives nothing.
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size != 0)
    return std::nullopt;
  return errorMessage("Die Datei ist leer: " + path, "Fehler beim Lesen");
}

Message limitMessage(std::uint64_t limit, std::string_view what, std::string_view inputName) {
  std::string text =
      "Konvertierung abgebrochen: Datei ergibt mehr als " + std::to_string(limit) + " ";
  text += what;
  // The CR LF puts the input name on its own line; the terminal reporter strips the CR.
  text += "!\r\n";
  text += inputName;
  return errorMessage(std::move(text), "Fehler beim Lesen der Datei");
}

Conversion::Conversion(const ConverterFormat& format, const ConversionRequest& request,
                       Reporter& reporter)
    : progress(reporter),
      format_(format),
      request_(request),
      reporter_(reporter),
      inputName_(fileNameOf(request.inputPath)) {}

bool Conversion::createOutput() {
  if (writer_.create(request_.outputPath, inputName_)) {
    outputCreated_ = true;
    return true;
  }
  // The format chooses its wording; only the Scene texts end in a line break before the path.
  const std::string text = format_.createFailureText == CreateFailureText::Scene
                               ? "STL-Datei kann nicht erzeugt werden:\n"
                               : "Datei kann nicht erzeugt werden: ";
  reporter_.showMessage(errorMessage(text + request_.outputPath + " !!!", "Fehler beim Speichern"));
  return false;
}

bool Conversion::stopped() {
  // Asking is cheap for the command line but lets the viewer handle its events: not every time.
  constexpr unsigned kChecksPerQuestion = 256;
  // Only every 256th call asks the reporter. Once cancelled, the reader is closed so that the
  // parser's next read ends, and later calls no longer ask.
  if (!cancelled_ && ++stopChecks_ % kChecksPerQuestion == 0 && reporter_.cancelRequested()) {
    cancelled_ = true;
    reader.close();
  }
  return cancelled_ || writer_.full() || writer_.failed();
}

void Conversion::writeFacet(std::int32_t a, std::int32_t b, std::int32_t c) {
  const auto corner = [this](std::int32_t i) {
    // The index is not checked here; the caller must have checked it against the store.
    const Point3f& p = vertices[static_cast<std::size_t>(i)];
    return Vec3{p[0], p[1], p[2]};
  };
  writeFacet(corner(a), corner(b), corner(c));
}

void Conversion::emitPolygon(const std::int32_t* indices, int count) {
  // Corners past kMaxFaceCorners are dropped before anything else, so a longer face is
  // triangulated from its first kMaxFaceCorners corners only.
  count = std::min(count, kMaxFaceCorners);
  if (count < 3) return;
  if (count == 3) {
    writeFacet(indices[0], indices[1], indices[2]);
    return;
  }
  // If the triangulator cannot reserve its buffers, the face writes nothing.
  if (!triangulator.reserve()) return;
  const std::span<Vec3> corners = triangulator.corners();
  for (int i = 0; i < count; ++i) {
    const Point3f& p = vertices[static_cast<std::size_t>(indices[i])];
    corners[i] = {p[0], p[1], p[2]};
  }
  // A closed ring loses its repeated last corner: A B C A becomes the triangle A B C.
  if (corners[count - 1] == corners[0]) --count;
  if (count < 3) return;
  const Triangulation cut = triangulator.cutFace(count);
  // The triangles hold indices into corners, which stay valid until the next reserve.
  for (const TriangleCorners& t : triangulator.triangles(cut)) {
    writeFacet(corners[t[0]], corners[t[1]], corners[t[2]]);
  }
}

Message Conversion::outOfMemoryMessage() const {
  return errorMessage("Not enough main memory!\r\n" + inputName_, "Memory allocation failed");
}

namespace {

// What the limits left out, one line a kind; nothing when all geometry was written.
std::optional<Message> lossWarning(const Conversion& conversion) {
  const GeometryLosses& losses = conversion.losses;
  std::string lines;
  // Each kind of loss adds its own CR LF line; all zero counts give no message.
  if (losses.oversizedFaces > 0) {
    lines += "\r\n" + std::to_string(losses.oversizedFaces) +
             " Flächen mit mehr als 1000 Ecken gekürzt oder ausgelassen";
  }
  if (losses.badIndexShapes > 0) {
    lines += "\r\n" + std::to_string(losses.badIndexShapes) +
             " Formen an einem Punktindex außerhalb der Punktliste abgebrochen";
  }
  if (losses.badIndexFaces > 0) {
    lines += "\r\n" + std::to_string(losses.badIndexFaces) +
             " Flächen an einem Punktindex außerhalb der Punktliste abgebrochen";
  }
  // The writer counts the facets with non-finite coordinates; they are part of the loss report,
  // not of facetCount.
  if (const std::uint32_t nonFinite = conversion.nonFiniteFacetCount(); nonFinite > 0) {
    lines += "\r\n" + std::to_string(nonFinite) +
             " Dreiecksfacetten mit ungültigen Koordinaten (NaN oder außerhalb des float-Bereichs) "
             "ausgelassen";
  }
  if (lines.empty()) return std::nullopt;
  return Message{
      "Warnung: nicht alle Geometrie konvertiert in Datei:\r\n" + conversion.inputName() + lines,
      "Fehlerhafte Konvertierung", MessageIcon::Exclamation};
}

bool fileExists(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

Message targetKeptMessage(const Conversion& conversion) {
  const std::uint32_t facets = conversion.facetCount();
  // A target kept after zero facets and one kept after a break-off are worded differently.
  const std::string why = facets == 0 ? std::string("Keine Dreiecksfacette konvertiert")
                                      : "Konvertierung abgebrochen nach " + std::to_string(facets) +
                                            " Dreiecksfacetten";
  return Message{why + ": die vorhandene Datei wurde nicht ersetzt und bleibt unverändert:\r\n" +
                     conversion.outputPath(),
                 "Datei nicht ersetzt", MessageIcon::Exclamation};
}

}  // namespace

ConversionResult runConversion(const ConverterFormat& format, const ConversionRequest& request,
                               Reporter& reporter) {
  ConversionResult result;
  Conversion conversion(format, request, reporter);
  if (!conversion.reader.open(request.inputPath, kConverterSeparators, "",
                              format.commentCharacters)) {
    reporter.showMessage(emptyInputMessage(request.inputPath)
                             .value_or(errorMessage(
                                 "Datei kann nicht geöffnet werden: " + request.inputPath + " !!!",
                                 "Fehler beim Lesen")));
    return result;
  }
  reporter.setBusy(true);
  ParseResult parsed = format.parse(conversion);

  // Triangulator and progress bar are released before the output is decided, so no bar stays open
  // while messages are shown.
  conversion.triangulator.release();
  conversion.progress.finish();
  ConverterStlWriter& writer = conversion.writer_;
  // A finished conversion may replace an existing file; a failed one must not destroy it.
  const bool finished = !parsed.abandoned && !conversion.cancelled_ && !writer.full();
  const bool failedOutput = !parsed.complete || conversion.facetCount() == 0;
  const bool targetKept =
      conversion.outputCreated_ && finished && failedOutput && fileExists(request.outputPath);
  const bool keep = finished && !targetKept;
  // The output is finished only when it was created and kept. A full writer, a cancel or an
  // abandon leaves keep false.
  const bool written = conversion.outputCreated_ && keep && writer.finish();
  // Called on every path, after finish for a written output.
  writer.abandon();
  conversion.reader.close();
  conversion.vertices.release();
  reporter.setBusy(false);

  result.cancelled = conversion.cancelled_;
  // A cancel returns before any message, so it is never reported.
  if (result.cancelled) return result;
  result.targetKept = targetKept;
  if (targetKept) parsed.messages.push_back(targetKeptMessage(conversion));
  // The limit message is added even when the output was not written.
  if (writer.full())
    parsed.messages.push_back(
        limitMessage(writer.facetLimit(), "Dreiecksfacetten", conversion.inputName()));
  if (written) {
    if (std::optional<Message> warning = lossWarning(conversion)) {
      parsed.messages.push_back(std::move(*warning));
    } else if (conversion.facetCount() == 0 && parsed.messages.empty()) {
      parsed.messages.push_back(
          Message{"Warnung: keine Dreiecksfacette gefunden in Datei:\r\n" + conversion.inputName(),
                  "Fehlerhafte Konvertierung", MessageIcon::Exclamation});
    }
  }
  for (const Message& message : parsed.messages) {
    reporter.showMessage(message);
    // This flag is also set by the frame's own target-kept and facet-limit messages, since they
    // join the format's list.
    if (message.icon == MessageIcon::Error || message.icon == MessageIcon::Exclamation) {
      result.formatMessageShown = true;
    }
  }
  result.facetCount = conversion.facetCount();
  // A failed finish is reported here and returns before outputWritten is set, so the result shows
  // no written file.
  if (conversion.outputCreated_ && keep && !written) {
    reporter.showMessage(
        errorMessage("Datei kann nicht gespeichert werden: " + request.outputPath + " !!!",
                     "Fehler beim Speichern"));
    return result;
  }
  result.outputWritten = written;
  result.partial = written && !parsed.complete;
  // Without a written file, or when the format declined it, no final message is built.
  if (!written || !parsed.finalMessage) return result;

  std::string text = std::to_string(result.facetCount) +
                     " Dreiecksfacetten geschrieben in Datei:\r\n" + request.outputPath;
  if (result.partial)
    text += "\r\nDie Konvertierung wurde abgebrochen: die Datei ist unvollständig.";
  result.finalMessage = Message{std::move(text), "Datei erzeugt", MessageIcon::Information};
  // With showFinalMessage false, the message is only returned in the result.
  if (request.showFinalMessage) reporter.showMessage(*result.finalMessage);
  return result;
}

}  // namespace faltrix
