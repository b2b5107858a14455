// The driver shared by the Open Inventor and VRML converters: header check, stores, the two
// passes and their messages.
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>

#include "convert/inventor_reader.h"
#include "convert/scene_converters.h"
#include "convert/vrml97_reader.h"

namespace faltrix {
namespace {

constexpr char kReadError[] = "Fehler beim Lesen der Datei";

enum class SceneKind { Inventor, Vrml97 };

Message readError(const std::string& text, const Conversion& conversion) {
  return errorMessage(text + conversion.inputName(), kReadError);
}

ParseResult endWithout(Message message) {
  ParseResult result;
  result.messages.push_back(std::move(message));
  result.finalMessage = false;
  return result;
}

// Facets into the conversion's output. Copies are counted against the copy limit; every million
// facets or copies the progress shows how much of the limits the walk has used.
class ConversionSink : public FacetSink {
 public:
  explicit ConversionSink(Conversion& conversion)
      : conversion_(conversion),
        copyLimit_(conversion.request().sceneCopyLimit),
        facetLimit_(conversion.facetLimit()) {}

  void writeFacet(const Vec3& a, const Vec3& b, const Vec3& c) override {
    conversion_.writeFacet(a, b, c);
    countWork();
  }
  bool stopped() override { return copyLimitReached_ || conversion_.stopped(); }
  bool takeCopy() override {
    if (stopped()) return false;
    if (copies_ >= copyLimit_) {
      copyLimitReached_ = true;
      return false;
    }
    ++copies_;
    countWork();
    return true;
  }

  Work work() const override { return {conversion_.facetCount(), copies_}; }

  bool affordCopies(std::uint64_t remaining, Work perCopy) override {
    if (stopped()) return false;
    const std::uint64_t facetsPassedAt =
        copiesUntilPassed(conversion_.facetCount(), facetLimit_, perCopy.facets);
    const std::uint64_t copiesPassedAt = copiesUntilPassed(copies_, copyLimit_, perCopy.copies);
    if (std::min(facetsPassedAt, copiesPassedAt) > remaining) return true;
    // The limit the copies would pass first; a copy is taken before its facets are written.
    if (copiesPassedAt <= facetsPassedAt)
      copyLimitReached_ = true;
    else
      conversion_.refuseBeyondFacetLimit();
    return false;
  }

  bool copyLimitReached() const { return copyLimitReached_; }
  std::uint64_t copyLimit() const { return copyLimit_; }

 private:
  void countWork() {
    constexpr std::uint64_t kWorkPerProgressStep = 1'000'000;
    if (++work_ % kWorkPerProgressStep != 0) return;
    const auto share = [](std::uint64_t done, std::uint64_t limit) {
      return limit == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(limit);
    };
    conversion_.progress.showWork(
        std::max(share(conversion_.facetCount(), facetLimit_), share(copies_, copyLimit_)));
  }

  // The copy, counted from 1, whose `perCopy` takes `done` past `limit`; UINT64_MAX for none.
  static std::uint64_t copiesUntilPassed(std::uint64_t done, std::uint64_t limit,
                                         std::uint64_t perCopy) {
    if (perCopy == 0) return UINT64_MAX;
    return (limit > done ? limit - done : 0) / perCopy + 1;
  }

  Conversion& conversion_;
  std::uint64_t copyLimit_;
  std::uint64_t facetLimit_;
  std::uint64_t copies_ = 0;
  std::uint64_t work_ = 0;
  bool copyLimitReached_ = false;
};

// Pass-1 tokens from the conversion's reader. Two buffers in turn keep the previous token valid
// while the next one is read. Progress moves on after every 1001st token.
class ReaderInput : public TokenInput {
 public:
  explicit ReaderInput(Conversion& conversion) : conversion_(conversion) {}
  std::string_view next() override {
    char* buffer = buffers_[count_ % 2];
    const std::size_t length = conversion_.reader.nextToken(buffer, kTokenCapacity);
    if (length == 0) return {};
    if (++count_ % 1001 == 0) conversion_.advanceProgress();
    return {buffer, length};
  }
  std::uint64_t line() const override { return conversion_.reader.line(); }

 private:
  Conversion& conversion_;
  char buffers_[2][kTokenCapacity];
  std::uint64_t count_ = 0;
};

std::string quoted(const ScenePlace& place) {
  return "„" + place.node + "“";
}

// "Datei besitzt fehlerhafte Struktur!" with the file name and where the reading stopped: the node
// a pass gave up in and its line, the node left open at the end of the file, or a "}"
// that closed nothing.
Message structureMessage(const Conversion& conversion, const SceneState& state,
                         std::uint64_t endLine) {
  std::string text = "Datei besitzt fehlerhafte Struktur!\r\n" + conversion.inputName();
  if (state.stoppedAt.known()) {
    text += "\r\nLesen beendet bei Knoten " + quoted(state.stoppedAt);
    if (state.stoppedAt.line > 0) text += " in Zeile " + std::to_string(state.stoppedAt.line);
  } else if (state.depth > 0 && !state.openBraces.empty()) {
    text += "\r\nLesen beendet am Dateiende in Zeile " + std::to_string(endLine) + ": Knoten " +
            quoted(state.openBraces.back()) + " aus Zeile " +
            std::to_string(state.openBraces.back().line) + " ist nicht geschlossen";
  } else if (state.extraBrace.known()) {
    text += "\r\nÜberzählige " + quoted(state.extraBrace) + " in Zeile " +
            std::to_string(state.extraBrace.line);
  }
  return errorMessage(std::move(text), kReadError);
}

// One warning for all nodes without geometry that were passed over.
Message passedOverMessage(const Conversion& conversion, const std::set<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return Message{
      "Warnung: Knoten ohne Geometrie (Animation, Sensoren, Skripte, Klang) nicht "
      "konvertiert in Datei:\r\n" +
          conversion.inputName() + "\r\n" + list,
      "Knoten übergangen", MessageIcon::Exclamation};
}

std::string lowerCase(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Reads the three header tokens; the reader that fits, or a message that ends the conversion.
bool checkHeader(Conversion& conversion, bool vrmlCommand, SceneKind& kind, Message& failure) {
  char token[kTokenCapacity];
  std::string words[3];
  for (std::string& word : words) {
    conversion.reader.nextToken(token, sizeof token);
    word = token;
  }
  if (!vrmlCommand) {
    kind = SceneKind::Inventor;
    if (words[0] != "#Inventor" || words[1].empty() || words[1][0] != 'V') {
      failure = readError("Datei besitzt nicht die Open Inventor Struktur:\n", conversion);
      return false;
    }
    if (words[2] != "ascii") {
      failure = readError("Datei besitzt kein ASCII Format:\n", conversion);
      // The binary form is a real Open Inventor format, only not one this reader knows.
      if (words[2] == "binary")
        failure.text += "\nNur Open Inventor Dateien im ASCII-Format werden gelesen.";
      return false;
    }
    return true;
  }
  for (std::string& word : words) word = lowerCase(word);
  const std::string& version = words[1];
  if (words[0] != "#vrml" || version.size() < 2 || version[0] != 'v' ||
      (version[1] != '1' && version[1] != '2')) {
    failure = readError("Datei besitzt nicht die Struktur von VRML:\n", conversion);
    return false;
  }
  kind = version[1] == '1' ? SceneKind::Inventor : SceneKind::Vrml97;
  if (words[2] != (kind == SceneKind::Inventor ? "ascii" : "utf8")) {
    failure = readError("Datei besitzt kein ASCII Format:\n", conversion);
    return false;
  }
  return true;
}

ParseResult convertScene(Conversion& conversion, bool vrmlCommand) {
  SceneKind kind = SceneKind::Inventor;
  Message failure;
  if (!checkHeader(conversion, vrmlCommand, kind, failure)) return endWithout(failure);

  conversion.startProgress();
  conversion.reader.setCharacterSets(" \n\r\t,|", "[]{}()", "#");
  if (!conversion.createOutput()) return ParseResult{{}, false};
  conversion.limitFacets(conversion.request().sceneFacetLimit);

  ParseResult result;
  ConversionSink sink(conversion);
  auto state = std::make_unique<SceneState>(sink, conversion.triangulator, conversion.tolerance());
  auto vrml = std::make_unique<VrmlScene>();
  if (!state->allocate(conversion.reader.fileSize())) {
    result.messages.push_back(conversion.outOfMemoryMessage());
    return result;
  }
  if (kind == SceneKind::Vrml97) vrml->reserve();

  ReaderInput input(conversion);
  const bool read = kind == SceneKind::Inventor ? readInventorTokens(input, *state)
                                                : readVrml97Tokens(input, *state, *vrml);
  const std::uint64_t endLine = conversion.reader.line();
  const Message structureFault = structureMessage(conversion, *state, endLine);
  if (kind == SceneKind::Vrml97 && !vrml->passedOver.empty())
    result.messages.push_back(passedOverMessage(conversion, vrml->passedOver));
  if (conversion.cancelled()) return result;
  if (state->depth != 0) {
    result.messages.push_back(structureFault);
    result.complete = false;
    return result;
  }
  // An error at the top level leaves the braces balanced: what was read before it is written,
  // and the error is still reported.
  if (!read) {
    result.messages.push_back(structureFault);
    result.complete = false;
  }

  conversion.progress.startSecondPhase(state->tokens.count());
  state->advance = [&conversion](std::size_t index) { conversion.progress.advance(index); };
  state->defs.findEnds(state->tokens);
  // Only the Open Inventor walk checks its braces; one that stopped leaves them open, and the
  // frame reports why it stopped.
  bool balanced = true;
  if (kind == SceneKind::Inventor)
    balanced = writeInventorFacets(*state);
  else
    writeVrml97Facets(*state, *vrml);
  if (sink.copyLimitReached()) {
    result.messages.push_back(limitMessage(sink.copyLimit(), "Kopien (USE, Array, MultipleCopy)",
                                           conversion.inputName()));
    result.abandoned = true;
  } else if (!balanced && !sink.stopped() && read) {
    result.messages.push_back(structureMessage(conversion, *state, endLine));
    result.complete = false;
  }
  conversion.losses += state->losses;
  return result;
}

}  // namespace

ParseResult convertInventor(Conversion& conversion) {
  return convertScene(conversion, false);
}

ParseResult convertVrml97(Conversion& conversion) {
  return convertScene(conversion, true);
}

}  // namespace faltrix
