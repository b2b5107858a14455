#include "output/print_layout.h"

#include <algorithm>
#include <cstdint>

namespace faltrix {

PageRect fitOnPage(int pictureWidth, int pictureHeight, int pageWidth, int pageHeight,
                   bool centered) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  int64_t width = pageWidth;
  int64_t height = int64_t{pageWidth} * pictureHeight / pictureWidth;
  if (pageHeight < height) {
    width = int64_t{pictureWidth} * pageHeight / pictureHeight;
    height = pageHeight;
  }
  PageRect rect{0, 0, static_cast<int>(width), static_cast<int>(height)};
  if (centered) {
    rect.x = static_cast<int>((pageWidth - width) / 2);
    rect.y = static_cast<int>((pageHeight - height) / 2);
  }
  return rect;
}

AreaSize fullPageAreaSize(int width, int height, int pageWidth, int pageHeight) {
  const int shortSide = std::min(pageWidth, pageHeight);
  if (shortSide <= 0 || height <= 0) return {width, height};
  const double ratio = double(std::max(pageWidth, pageHeight)) / shortSide;
  if (double(width) / height > ratio) return {static_cast<int>(height * ratio + 0.5), height};
  return {width, static_cast<int>(width / ratio + 0.5)};
}

Message fullPageNotice(const std::string& formName, const std::string& deviceName,
                       bool portraitPage, bool portraitOrientation) {
  std::string text = "Viewport Dimensionen angepasst an Papiergrösse \"" + formName +
                     "\"\r\nfür ganzseitigen Druck am Drucker\r\n\"" + deviceName + "\"";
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
