// Where the view picture goes on a printed page, and the graphic area size that fills a page.
#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>

#include "model/reporter.h"

namespace faltrix {

struct PageRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PageRect&) const = default;
};

// A picture of `pictureWidth` x `pictureHeight` stretched onto a printable area of `pageWidth` x
// `pageHeight` device pixels, keeping its proportions and filling the width or the height; at the
// top-left corner or centred. An empty picture gives an empty rectangle. 64-bit intermediates.
PageRect fitOnPage(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                   bool centered);

struct PrintedPage {
  PageRect picture;
  PageRect footer;  // one line of text across the bottom of the page
};

// The page of a print: the picture fitted (fitOnPage) into the page above a footer line
// `footerHeight` device pixels high and a gap of half that, centred there or at its top-left.
PrintedPage layoutPrintedPage(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                              bool centered, int footerHeight);
// A picture wider than tall goes onto a landscape page, where it is printed larger.
bool printLandscape(int pictureWidth, int pictureHeight);
// "cube.stl   14.12.2026 03:40   Größe 20 × 10 × 5": the file name ("Unbenannt" when empty), the
// date and time, and the model's extents unless there is no model.
std::string printFooterText(const std::string& fileName, const std::tm& when,
                            const std::optional<std::array<double, 3>>& extents);
// Where a print of the model to a PDF file goes by default: next to the model, with its name and
// ".pdf"; "Unbenannt.pdf" in `fallbackFolder` (ending with "/") for a model without a file.
std::string pdfPathForModel(const std::string& modelPath, const std::string& fallbackFolder);

struct AreaSize {
  int width = 0, height = 0;
  bool operator==(const AreaSize&) const = default;
};

// The largest landscape-shaped area within the maximised view area `width` x `height` whose ratio
// is that of the page (long side over short side, whatever the paper orientation).
AreaSize fullPageAreaSize(int width, int height, int pageWidth, int pageHeight);

// The notice after "Ganzseitiger Druck"; a portrait-shaped page asks to turn the paper, to
// "QUERFORMAT" when the printer's orientation is portrait, to "HOCHFORMAT" otherwise.
Message fullPageNotice(const std::string& formName, const std::string& deviceName,
                       bool portraitPage, bool portraitOrientation);
// "Ganzseitiger Druck" without a default printer.
Message noDefaultPrinterMessage();
// Saving the view picture as a `format` file ("BMP", "PNG", "JPEG") failed for `path`.
Message pictureSaveErrorMessage(const std::string& format, const std::string& path);

}  // namespace faltrix
