/*
 * Computes where a printed picture and its footer go in device pixels, and the view area that
 * matches a page's proportions. Also builds the German texts for printing: the footer line, the
 * default PDF path and three message boxes. layoutPrintedPage builds on fitOnPage; the other
 * functions stand alone and keep no state.
 */
#include "output/print_layout.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "geom/c_locale.h"
#include "model/statistics.h"

namespace faltrix {

PageRect fitOnPage(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                   bool centered) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  int64_t width = pageWidth;
  // First try the full page width and derive the height from the picture's ratio. The 64-bit
  // products keep pageWidth × pictureHeight from overflowing int.
  int64_t height = int64_t{pageWidth} * pictureHeight / pictureWidth;
  // If that height does not fit, fill the height instead. A 400 × 300 picture on a 1000 × 600 page
  // first gets 1000 × 750, then 800 × 600, and centring puts it at x = 100.
  if (pageHeight < height) {
    width = int64_t{pictureWidth} * pageHeight / pictureHeight;
    height = pageHeight;
  }
  PageRect rect{0, 0, static_cast<int>(width), static_cast<int>(height)};
  if (centered) {
    // One of the two offsets is always 0, since either the width or the height equals the page's.
    rect.x = static_cast<int>((pageWidth - width) / 2);
    rect.y = static_cast<int>((pageHeight - height) / 2);
  }
  return rect;
}

PrintedPage layoutPrintedPage(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                              bool centered, int footerHeight) {
  // The band below the picture is 1.5 footer heights, at most the page height: 60 for a footer of
  // 40. The footer rectangle itself sits flush with the bottom.
  const int footerBand = std::min(footerHeight + footerHeight / 2, pageHeight);
  return {fitOnPage(pictureWidth, pictureHeight, pageWidth, pageHeight - footerBand, centered),
          {0, pageHeight - std::min(footerHeight, pageHeight), pageWidth,
           std::min(footerHeight, pageHeight)}};
}

bool printLandscape(int pictureWidth, int pictureHeight) {
  return pictureWidth > pictureHeight;
}

std::string printFooterText(const std::string& fileName, const std::tm& when,
                            const std::optional<std::array<double, 3>>& extents) {
  std::string text = fileName.empty() ? "Unbenannt" : fileName;
  // tm_mon counts from 0 and tm_year from 1900, hence + 1 and + 1900.
  text += formatC("   %02d.%02d.%04d %02d:%02d", when.tm_mday, when.tm_mon + 1, when.tm_year + 1900,
                  when.tm_hour, when.tm_min);
  if (extents)
    text += "   Größe " + measureNumber((*extents)[0]) + " × " + measureNumber((*extents)[1]) +
            " × " + measureNumber((*extents)[2]);
  return text;
}

std::string pdfPathForModel(const std::string& modelPath, const std::string& fallbackFolder) {
  if (modelPath.empty()) return fallbackFolder + "Unbenannt.pdf";
  // replace_extension swaps the last extension, so "/m/cube.stl" becomes "/m/cube.pdf", or appends
  // ".pdf" when there is none.
  return std::filesystem::path(modelPath).replace_extension(".pdf").string();
}

AreaSize fullPageAreaSize(int width, int height, int pageWidth, int pageHeight) {
  const int shortSide = std::min(pageWidth, pageHeight);
  // A zero or negative short side or height leaves the area as it is and keeps the divisions below
  // away from zero.
  if (shortSide <= 0 || height <= 0) return {width, height};
  const double ratio = double(std::max(pageWidth, pageHeight)) / shortSide;
  // An area wider than the page ratio keeps its height and narrows: 1600 × 900 against a 2100 ×
  // 2970 page (ratio ≈ 1.414) gives 1273 × 900. Any other area keeps its width and loses height;
  // both cases round to the nearest pixel.
  if (double(width) / height > ratio) return {static_cast<int>(height * ratio + 0.5), height};
  return {width, static_cast<int>(width / ratio + 0.5)};
}

Message fullPageNotice(const std::string& formName, const std::string& deviceName,
                       bool portraitPage, bool portraitOrientation) {
  std::string text = "Viewport Dimensionen angepasst an Papiergrösse \"" + formName +
                     "\"\r\nfür ganzseitigen Druck am Drucker\r\n\"" + deviceName + "\"";
  // Only a portrait-shaped page adds the request to turn the paper; the wording depends on the
  // printer's orientation.
  if (portraitPage) {
    text += "\r\n\r\nBitte die Ausrichtung des Papiers mit der ";
    text += "\r\nDruckereinrichtung auf";
    text += portraitOrientation ? " \"QUERFORMAT\" " : " \"HOCHFORMAT\" ";
    text += "ändern !!!";
  }
  return {text, "Viewport Dimensionen gesetzt", MessageIcon::Exclamation, MessageButtons::Ok};
}

Message noDefaultPrinterMessage() {
  return {"Standard Drucker unbekannt!!!", "Kein Standard Drucker", MessageIcon::Exclamation,
          MessageButtons::Ok};
}

Message pictureSaveErrorMessage(const std::string& format, const std::string& path) {
  return {format + " Datei kann nicht gespeichert werden: " + path + " !!!",
          "Fehler beim Speichern", MessageIcon::Error, MessageButtons::Ok};
}

}  // namespace faltrix
