// The frame every converter runs in: input opened with the token reader, binary STL written as
// facets come, progress, then the format's own messages and the final message. A format supplies
// one parse function that reads through `Conversion` and decides when to create the output.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/conversion_progress.h"
#include "convert/converter_stl_writer.h"
#include "convert/geometry_losses.h"
#include "convert/token_reader.h"
#include "convert/vertex_store.h"
#include "geom/polygon_triangulation.h"
#include "geom/vector3.h"
#include "model/reporter.h"

namespace faltrix {

// Largest distance between a tessellated sphere, cylinder or cone and the true surface.
inline constexpr double kDefaultConverterTolerance = 0.05;

// Separators the input is opened with; formats may set their own sets later.
inline constexpr std::string_view kConverterSeparators = " \n\r\t,";

// Token buffer size of the readers: tokens are cut to capacity - 1 characters.
inline constexpr std::size_t kTokenCapacity = TokenReader::kBufferSize;

// Most facets and most copies (USE, Array, MultipleCopy) one scene file may produce, so that a
// small file that multiplies its content without end is stopped. The facets are ten times the
// model store's capacity, far above any real scene; the copies are fewer, as copies that produce
// nothing cost time too (ten million take seconds).
inline constexpr std::uint64_t kSceneFacetLimit = 100'000'000;
inline constexpr std::uint64_t kSceneCopyLimit = 10'000'000;

struct ConversionRequest {
  std::string inputPath;
  std::string outputPath;
  double tolerance = kDefaultConverterTolerance;
  // False: the final message is only returned in the result, not shown (the command line prints
  // it on stdout).
  bool showFinalMessage = true;
  std::uint64_t sceneFacetLimit = kSceneFacetLimit;
  std::uint64_t sceneCopyLimit = kSceneCopyLimit;
};

struct ConversionResult {
  std::uint32_t facetCount = 0;
  bool formatMessageShown = false;      // a warning or error of the format was shown
  bool outputWritten = false;           // the STL file was finished and put in place of the target
  bool partial = false;                 // the conversion broke off: the file holds only a part
  bool targetKept = false;              // an existing target was not replaced by a failed output
  bool cancelled = false;               // the user gave the conversion up
  std::optional<Message> finalMessage;  // set when the conversion ended with it
};

// What a parse function hands back to the frame.
struct ParseResult {
  // The format's warnings and errors, shown after the output is finished.
  std::vector<Message> messages;
  // False for errors that end the conversion without the final message.
  bool finalMessage = true;
  // True when the conversion was given up after the output was created: nothing is written and
  // an existing target stays as it was.
  bool abandoned = false;
  // False when the reading broke off before the end of the input: the output holds only the
  // facets before that point.
  bool complete = true;
};

class Conversion;
using ParseFunction = ParseResult (*)(Conversion&);

// Which text reports an output file that cannot be created.
enum class CreateFailureText {
  Plain,  // "Datei kann nicht erzeugt werden: " (OFF, OBJ, PLY)
  Scene,  // "STL-Datei kann nicht erzeugt werden:\n" (Open Inventor, VRML)
};

struct ConverterFormat {
  std::string_view defaultExtension;   // without the dot, e.g. "off"
  std::string_view commentCharacters;  // given to the token reader when the input is opened
  std::uint64_t progressThreshold = kProgressThreshold;
  CreateFailureText createFailureText = CreateFailureText::Plain;
  ParseFunction parse = nullptr;
};

// Runs one conversion. Failure to open the input is reported ("Fehler beim Lesen", an empty input
// with emptyInputMessage) and nothing is written. Otherwise the parse function runs; afterwards the
// output is finished (count patched, file put in place of the target), the format's messages are
// shown and then the final message
// "<n> Dreiecksfacetten geschrieben in Datei:\r\n<output path>" unless the format ended without
// it; after a conversion that broke off it adds that the file is incomplete. A failed write is
// reported instead of the final message. An abandoned conversion, one that reached the facet limit
// and one the user cancelled write nothing and leave an existing target untouched; the facet limit
// is reported, a cancel is not. An existing target is replaced only by a complete output with
// facets: an output without any facet, or one that broke off, leaves it untouched, and a message
// says so in place of the final message. Afterwards a written output gets a warning for geometry
// the limits left out (GeometryLosses, coordinates beyond the float range) or for an output
// without any facet.
ConversionResult runConversion(const ConverterFormat& format, const ConversionRequest& request,
                               Reporter& reporter);

// State of one running conversion, handed to the format's parse function.
class Conversion {
 public:
  Conversion(const ConverterFormat& format, const ConversionRequest& request, Reporter& reporter);

  TokenReader reader;
  ConversionProgress progress;
  VertexStore vertices;  // sized by the format; released by the frame at the end
  PolygonTriangulator triangulator;
  GeometryLosses losses;

  const std::string& inputPath() const { return request_.inputPath; }
  const std::string& inputName() const { return inputName_; }  // file name without folder
  const std::string& outputPath() const { return request_.outputPath; }
  double tolerance() const { return request_.tolerance; }
  const ConversionRequest& request() const { return request_; }
  Reporter& reporter() { return reporter_; }

  // Starts the progress display with the format's threshold over the input size.
  void startProgress() { progress.start(reader.fileSize(), format_.progressThreshold); }
  // Advances it by the bytes read so far.
  void advanceProgress() {
    progress.advance(reader.position());
    stopped();
  }

  // True once the conversion ends early: the facet limit was reached, a write failed or the user
  // cancelled. Asks the reporter about cancelling now and then; a cancel closes the input, so
  // every parser comes to its end at once.
  bool stopped();
  bool cancelled() const { return cancelled_; }

  // Creates the output file and writes its header. On failure shows the format's create message
  // and returns false; the parse function then ends without the final message.
  bool createOutput();
  bool outputCreated() const { return outputCreated_; }

  // Facets beyond `limit` are dropped and stop the conversion (see stopped()); without a call the
  // limit is the count field's range.
  void limitFacets(std::uint64_t limit) { writer_.limitFacets(limit); }
  std::uint32_t facetLimit() const { return writer_.facetLimit(); }
  // Facets still to come would pass the limit: the conversion ends as if they had.
  void refuseBeyondFacetLimit() { writer_.refuseBeyondLimit(); }

  void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) {
    if (!stopped()) writer_.writeFacet(a, b, c);
  }
  // One facet from three indices into `vertices`, which the caller has checked.
  void writeFacet(std::int32_t a, std::int32_t b, std::int32_t c);
  // Writes the facets of a face whose corners are checked indices into `vertices`: three corners
  // give one facet as they are, more are triangulated (a last corner equal to the first is
  // dropped), fewer write nothing. At most kMaxFaceCorners corners are used.
  void emitPolygon(const std::int32_t* indices, int count);

  std::uint32_t facetCount() const { return writer_.facetCount(); }
  std::uint32_t nonFiniteFacetCount() const { return writer_.nonFiniteFacetCount(); }

  // "Not enough main memory!\r\n" + input name, caption "Memory allocation failed".
  Message outOfMemoryMessage() const;

 private:
  friend ConversionResult runConversion(const ConverterFormat&, const ConversionRequest&,
                                        Reporter&);

  const ConverterFormat& format_;
  const ConversionRequest& request_;
  Reporter& reporter_;
  std::string inputName_;
  ConverterStlWriter writer_;
  bool outputCreated_ = false;
  bool cancelled_ = false;
  unsigned stopChecks_ = 0;
};

// Error message with the error icon.
Message errorMessage(std::string text, std::string caption);

// "Die Datei ist leer: " + path, caption "Fehler beim Lesen", for an input of 0 bytes; nothing for
// any other (also a missing) file. Asked before the output is chosen, so that the user learns it
// first.
std::optional<Message> emptyInputMessage(const std::string& path);

// "Konvertierung abgebrochen: Datei ergibt mehr als <limit> <what>!\r\n" + input name, caption
// "Fehler beim Lesen der Datei": an input that would produce more than a limit allows.
Message limitMessage(std::uint64_t limit, std::string_view what, std::string_view inputName);

}  // namespace faltrix
