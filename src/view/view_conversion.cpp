// The view's commands of the menu Konvertierung: the five converters (input and output chosen in
// file dialogs, then the core conversion) and the converters' tolerance setting.
#include <QFileDialog>
#include <QFileInfo>

#include "app/ui_hooks.h"
#include "convert/conversion.h"
#include "convert/conversion_paths.h"
#include "convert/converter_registry.h"
#include "dialogs/dlgapproxtoleranz.h"
#include "dialogs/file_dialogs.h"
#include "model/modelstore.h"
#include "view/faltrixview.h"

namespace faltrix {
namespace {

// One converter menu command: its command id, the input extension that selects the converter, and
// the filter and title of the input file dialog.
struct ConverterCommand {
  int id;
  const char* extension;
  const char* filter;
  const char* title;
};

// The command ids are looked up by convertCommand(); any other id does nothing.
constexpr ConverterCommand kConverterCommands[] = {
    {32870, "off", "Princeton GEOMVIEW Datei (*.off);;Alle Dateien (*)",
     "Konvertierung Princeton Shape Benchmark GEOMVIEW-Datei"},
    {32871, "obj", "Alias/Wavefront Datei (*.obj);;Alle Dateien (*)",
     "Konvertierung Alias/Wavefront-Datei"},
    {32872, "iv", "Open Inventor Datei (*.iv);;Alle Dateien (*)",
     "Konvertierung Open Inventor Datei"},
    {32873, "wrl", "Vrml 97 Datei (*.wrl *.wrz *.wrl.gz *.vrml);;Alle Dateien (*)",
     "Konvertierung Vrml 97 Datei"},
    {32875, "ply", "Stanford Polygon Datei (*.ply);;Alle Dateien (*)",
     "Konvertierung Stanford Polygon-Datei"},
};

constexpr const char* kStlFilter = "Stereolithografie-Datei (*.stl);;Alle Dateien (*)";

// The chosen path, or empty for cancel. Saving asks before an existing file is overwritten.
QString chooseFile(QWidget* parent, const QString& title, const QString& proposed,
                   const QString& filter, bool saving) {
  // A set UiHooks::fileName replaces the whole dialog and answers for both open and save.
  if (UiHooks::fileName) return UiHooks::fileName(title, proposed, filter, saving);
  QFileDialog dialog(parent, title, proposed, filter);
  prepareFileDialog(dialog);
  dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (saving) {
    // A typed name without an extension gets ".stl"; selectFile preselects the proposed output
    // name.
    dialog.setDefaultSuffix("stl");
    dialog.selectFile(proposed);
  }
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

// Asks for the input, then for an STL output proposed from the input's path, refuses an output
// that is the input itself, runs the conversion and shows its final message.
void CFaltrixView::convertCommand(int id) {
  const ConverterCommand* command = nullptr;
  for (const ConverterCommand& c : kConverterCommands) {
    // There is no break, so with duplicate ids the last entry would win.
    if (c.id == id) command = &c;
  }
  if (!command) return;
  const ConverterFormat* format = converterForExtension(command->extension);
  const QString chosen = chooseFile(this, command->title, QString(), command->filter, false);
  if (chosen.isEmpty()) return;
  // The input path gets the command's extension when it has none, e.g. "part" becomes "part.obj"
  // for the Wavefront command.
  const std::string input = withDefaultExtension(chosen.toStdString(), command->extension);
  const QString output = chooseFile(
      this, QString(), QString::fromStdString(proposedOutputPath(input)), kStlFilter, true);
  if (output.isEmpty()) return;
  // The output would take the place of the input.
  const QString inputFile = QFileInfo(QString::fromStdString(input)).canonicalFilePath();
  // canonicalFilePath() is empty for a file that does not exist, so a new output never compares
  // equal; only an existing file reached by the same path, or through a link, is refused.
  if (!inputFile.isEmpty() && QFileInfo(output).canonicalFilePath() == inputFile) {
    // The converter's format decides which of the two failure texts is shown.
    const bool scene = format->createFailureText == CreateFailureText::Scene;
    doc_.reporter->showMessage(errorMessage(
        (scene ? "STL-Datei kann nicht erzeugt werden:\n" : "Datei kann nicht erzeugt werden: ") +
            output.toStdString() + " !!!",
        "Fehler beim Speichern"));
    return;
  }
  const ConversionRequest request{input, output.toStdString(), settings_.converterTolerance, false};
  const ConversionResult result = runConversion(*format, request, *doc_.reporter);
  // Without a final message the conversion has reported everything itself, and nothing more is
  // shown.
  if (!result.finalMessage) return;
  // A file with facets is offered for opening in the final message itself.
  Message final = *result.finalMessage;
  // Only when output with at least one facet was written and an open callback is set does the
  // message ask Yes/No; otherwise it keeps its own buttons.
  if (result.outputWritten && result.facetCount > 0 && openConvertedFile) {
    final.text += "\r\n\r\nDie STL-Datei jetzt öffnen?";
    final.buttons = MessageButtons::YesNo;
  }
  if (doc_.reporter->showMessage(final) == MessageAnswer::Yes) openConvertedFile(output);
}

void CFaltrixView::converterSettingsCommand() {
  CDlgApproxToleranz dialog(this, settings_.converterTolerance);
  // The tolerance changes only on OK; it is passed to every later conversion.
  if (dialog.exec() == QDialog::Accepted) settings_.converterTolerance = dialog.tolerance();
}

}  // namespace faltrix
