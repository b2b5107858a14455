// faltrix: the desktop viewer.
#include <QApplication>
#include <QSurfaceFormat>

#include "app/app.h"
#include "app/icons.h"
#include "dialogs/whole_titles.h"

int main(int argc, char* argv[]) {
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
