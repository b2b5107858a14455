// faltrix: the desktop viewer.
#include <QApplication>
#include <QSurfaceFormat>
#include <cstdio>
#include <string_view>

#include "app/app.h"
#include "app/icons.h"
#include "dialogs/whole_titles.h"
#include "version.h"

int main(int argc, char* argv[]) {
  // Answered before Qt starts, so that it needs no display.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--version") {
      std::printf("faltrix %s\n", faltrix::ProgramVersion);
      return 0;
    }
  }
  // Fixed-function OpenGL needs a compatibility context.
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  QSurfaceFormat::setDefaultFormat(format);

  QApplication application(argc, argv);
  application.setWindowIcon(faltrix::programIcon());
  faltrix::installGermanTranslations();
  faltrix::keepDialogTitlesWhole(application);
  faltrix::CFaltrixApp app;
  if (!app.initInstance(QApplication::arguments())) return 1;
  return application.exec();
}
