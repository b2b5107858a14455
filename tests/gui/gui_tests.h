// The GUI test classes, run one after the other by gui_test_main.cpp.
#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace faltrix::test {

// Catches what the program asks the desktop to open, while it is registered for `scheme`.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  explicit UrlCatcher(const QString& scheme);
  ~UrlCatcher() override;
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }

 private:
  QString scheme_;
};

// Start-up state, the command table in menus, toolbars and keys, the help windows.
class ShellTest : public QObject {
  Q_OBJECT
 private slots:
  void startsEmptyWithToolbarsAndStatusBar();
  void everyCommandIsPresentWithItsTexts();
  void menusAndToolbarsFollowTheTable();
  void overviewsOpenOnceEach();
  void cutToolbarToggles();
  void manualAndAboutLinkOpenThroughTheDesktop();
  void manualWithoutADesktopProgramShowsItsPath();
  void frameworkTextsAreGerman();
};

// Opening, statistics, "Leeres Modell", saving and the save-modified prompt.
class DocumentTest : public QObject {
  Q_OBJECT
 private slots:
  void opensFileFromCommandLineAndShowsIt();
  void openPathShowsOneStatisticsDialog();
  void recentFilesAreOfferedInTheFileMenu();
  void newModelEmptiesDocumentAndClosesDialogs();
  void savesAsciiAndBinaryWithMessages();
  void titleNamesTheSavedFileAndMarksChanges();
  void emptyModelIsNotSaved();
  void modifiedModelAsksBeforeItIsReplaced();
  void unreadableCommandLineFileEndsTheStart();
  void statisticsCommandIsModalAndReplacesTheModelessOne();
  void droppedFileOpens();
  void droppedFileOfAnotherFormatIsConvertedAndNeverClosesTheModel();
  void progressDialogShowsTextAndPosition();
  void largeFileLoadsWithProgressAndFrozenView();
  void recentFilesDropFailedAndMissingFiles();
  void saveProposesAnExistingFolderWithoutDocuments();
  void farModelIsFramedOnTheFirstFrame();
  void reloadKeepsTheCameraAndFollowsTheFileOnDisk();
  void reloadKeepsTheLastGoodModelThroughABadWrite();
  void reloadFitsAMuchSmallerModelAndSaysWhy();
};

// The settings file across two starts, the basic settings dialog and the folder check.
class SettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void settingsFileWrittenAtExitAndReadNextStart();
  void savedPlacementIsAppliedRestoredAndAtLeast640x480();
  void basicSettingsStoreAndHandOver();
  void folderPathCheck();
  void folderChooserValidatesAndAsksBeforeCreating();
};

// The view picture as a BMP file, on the clipboard and on paper; the graphic area sizes.
class OutputTest : public QObject {
  Q_OBJECT
 private slots:
  void savesBmpOfTheViewThroughTheCommand();
  void savesPngAndJpegAtTheViewOrAnEnteredSize();
  void snapshotPutsTheViewOnTheClipboard();
  void graphicAreaCommandsSetTheViewSize();
  void printsThePictureOntoAPdfPage();
  void printPictureDialogStoresOnOkOnly();
  void fullPageWithoutDefaultPrinterWarns();
  void renderCommandDrawsThePictureOfTheView();
};

// "Neu berechnen" and "Umkehren" of the normals.
class NormalsCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void recomputeShowsClassCountsAndTakesOverOnlyWhenChecked();
  void reverseAsksAndFlipsVisibleTriangles();
  void reverseOnEmptyModelAsksNothing();
};

// "Neu berechnen" of the topology: tolerance and duplicates dialog, then the statistics.
class TopologyCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void recomputeWithToleranceAndDuplicatesChangesStatistics();
  void largeModelShowsProgress();
  void cancelKeepsTheModel();
  void emptyModelReportsNoGeometry();
};

// "Reparieren" of the menu Topologie: choices, confirmation, repair and statistics.
class RepairCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void closesHolesAfterConfirmationAndShowsStatistics();
  void confirmationBoxAnswersWhatWasPressed();
  void emptyModelReportsNoGeometry();
};

// The menu "Konvertierung": file choice, conversion, messages and the tolerance setting.
class ConversionCommandTest : public QObject {
  Q_OBJECT
 private slots:
  void offFileBecomesStlWithFinalMessage();
  void largeInputShowsProgress();
  void cancelledOrMissingFilesWriteNothing();
  void failedConversionKeepsTheTargetAndAPartialOneIsNotOpened();
  void emptyInputIsReportedBeforeTheTargetIsAsked();
  void cancelDuringTheConversionKeepsTheOldOutput();
  void toleranceDialogStoresTheValue();
};

// The menu "Transform": its dialogs, their number fields, undo and the save prompt after a change.
class TransformTest : public QObject {
  Q_OBJECT
 private slots:
  void dialogsOpenWithTheirTexts();
  void rotationAboutZChangesBoundsAndUndoRestores();
  void fieldsRefuseInvalidKeystrokes();
  void focusChangesAndSwitchesCorrectTheFields();
  void scaleMirrorAndPlaceThroughTheirDialogs();
  void undoFitsTheModelWhereTheStepDid();
  void scaleBeyondTheFloatRangeIsRefusedWithAMessage();
  void transformedModelAsksBeforeItIsReplaced();
};

// Zooming, turning and aligning the view with mouse, wheel and keys; picking and visibility.
class NavigationTest : public QObject {
  Q_OBJECT
 private slots:
  void pageKeysAndWheelZoom();
  void speedDialogSetsTheZoomStep();
  void axisKeyWithRightDragTurnsAboutThatAxis();
  void f9ChoosesTheRotationPointAndShiftCentres();
  void upArrowWithRightButtonAlignsTheViewWithAnEdge();
  void anyKeyStopsARunningAlignment();
  void hideModePickHidesTheMeshAndShowAllBringsItBack();
  void hideModeHidesAnIsolatedTriangleAlone();
  void showOnlyModeEndsAfterOnePick();
};

// The boundary-segment and normals displays with their dialogs.
class BoundaryDisplayTest : public QObject {
  Q_OBJECT
 private slots:
  void boundaryDialogStoresItsChoicesAndDrawsTheSegments();
  void boundarySegmentsStandOutOnTheOpaqueModel();
  void topologyRecomputeEndsTransparency();
  void closedModelWarnsInsteadOfTheDialog();
  void normalsDialogStoresLengthAndColour();
};

// The axis system, the coordinate grid and the blinking caption.
class OverlaysTest : public QObject {
  Q_OBJECT
 private slots:
  void gridCommandShowsLinesInTheGridColour();
  void gridDialogEnablesAndChoosesTheLabelFont();
  void axisSystemShowsItsColours();
  void f5StopsAndRestartsTheBlinkingCaption();
};

// The toolbar "Planare Schnitte": choosing, reversing and stepping the cut, its slider window.
class CutsTest : public QObject {
  Q_OBJECT
 private slots:
  void cutXHidesOneSideAndReverseTheOther();
  void stepsMoveThePlaneUntilTheEnd();
  void sliderPlacesThePlaneAndReopens();
  void togglingTheToolbarEndsTheCut();
  void propertiesStoreOnOkAndSetTheStepWidth();
  void placeIsShownTypedAndTheSliderClosesWithEscape();
};

// "Messen": distances between clicked corners in the status bar, and the cut's section figures.
class MeasureTest : public QObject {
  Q_OBJECT
 private slots:
  void measuresBetweenTwoCornersAndShowsTheSection();
};

// The dialogs of the menu "Grafik" and the wireframe overlay.
class DisplaySettingsTest : public QObject {
  Q_OBJECT
 private slots:
  void backgroundAndObjectColourDialogs();
  void materialDialogChoosesAPresetByGroup();
  void graphicsDefaultsStoreOnOkOnly();
  void wireframeOverlayDrawsTheEdges();
};

}  // namespace faltrix::test
