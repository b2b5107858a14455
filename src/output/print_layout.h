// Where the view picture goes on a printed page, and the graphic area size that fills a page.
#pragma once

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
