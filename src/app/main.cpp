// faltrix: the desktop viewer.
#include <QApplication>
#include <QSurfaceFormat>
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/app.h"
#include "app/icons.h"
#include "dialogs/whole_titles.h"
#include "version.h"

namespace {

// Written unchanged to standard output for -h and --help.
constexpr const char* kUsage =
    "Aufruf: faltrix [DATEI.stl]\n"
    "Zeigt ein Dreiecksnetz aus einer STL-Datei an, prüft und repariert es.\n"
    "\n"
    "  DATEI.stl    die Datei, die beim Start geöffnet wird (sonst ein leeres Modell)\n"
    "  -h, --help   diese Hilfe anzeigen und beenden\n"
    "  --version    die Version anzeigen und beenden\n"
    "\n"
    "Ohne Fenster prüft, repariert und konvertiert faltrix-cli (faltrix-cli --help).\n"
    "Das Handbuch: F1 im Programm, man faltrix\n";

// The options answered before Qt starts, so that they need no display. Returns the exit status
// when an option ends the program.
std::optional<int> answerOptions(int argc, char* argv[]) {
  // Every argument is scanned, not only the first, so "faltrix teil.stl --version" also only
  // prints the version. Whichever of the two options comes first decides.
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--version") {
      std::printf("faltrix %s\n", faltrix::ProgramVersion);
      return 0;
    }
    if (argument == "--help" || argument == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  // An answered option returns before QApplication exists, so --help and --version work without a
  // display.
  if (const std::optional<int> status = answerOptions(argc, argv)) return *status;
  // Fixed-function OpenGL needs a compatibility context.
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  // The default format has to be set before QApplication and any GL widget are created, so that
  // the view's context gets it.
  QSurfaceFormat::setDefaultFormat(format);

  QApplication application(argc, argv);
  application.setWindowIcon(faltrix::programIcon());
  faltrix::installGermanTranslations();
  faltrix::keepDialogTitlesWhole(application);
  faltrix::CFaltrixApp app;
  // If initInstance returns false, the program exits with status 1 before the event loop starts.
  if (!app.initInstance(QApplication::arguments())) return 1;
  return application.exec();
}
