// The command table: every command id that a menu item, key or toolbar button sends, with its
// menu place, texts, keys, check-mark source and the object that handles it. Menus, toolbars,
// shortcuts and routing are all built from this one table.
#pragma once

#include <QKeyCombination>
#include <array>
#include <span>

namespace faltrix {

// Where a command is carried out (the view gets every command the others do not own).
enum class Owner { View, Document, Frame, App };

// The state a command's check mark (or pressed button) mirrors.
enum class Check {
  None,
  Perspective,
  Backfaces,
  Wireframe,
  WireframeOverlay,
  AxisSystem,
  StandardToolbar,
  ShowHideToolbar,
  CutToolbar,
  StatusBar,
  Crosshair,
  HideSinglePicking,
  ShowOnlyPicking,
  CutX,
  CutY,
  CutZ,
  CutParallel,
  CutReversed,
  CutSliderOpen,
  Measuring,
  AutoReload,
};

struct Command {
  int id;
  const char* menu;  // "&Datei", "&Ansicht/Standardansicht", or "" for keys and toolbars only
  bool separatorBefore;
  const char* text;    // menu text; after "\t" the key as shown
  const char* prompt;  // status-bar prompt; after "\n" the tooltip
  std::array<QKeyCombination, 1> key;
  Check check;
  Owner owner;
  int runsAs;  // a second id that runs the handler of this id (0: itself)
};

namespace cmd {
inline constexpr int New = 57600, Open = 57601, Save = 57604, SaveAscii = 32805, SaveBinary = 32804,
                     SaveBmp = 32786, SavePicture = 32944, Print = 57607, PrintDirect = 57608,
                     PrintSetup = 57606, PrintPreview = 57609, PrintPicture = 32785,
                     BasicSettings = 32797, RecentFile = 57616, Exit = 57665, Snapshot = 57634,
                     Reload = 32942, AutoReload = 32943;
inline constexpr int ViewIso = 32777, ViewTop = 32771, ViewBottom = 32772, ViewLeft = 32773,
                     ViewRight = 32774, ViewFront = 32775, ViewBack = 32776;
inline constexpr int Perspective = 32778, Backfaces = 32798, Wireframe = 32779,
                     WireframeOverlay = 32874, AxisSystem = 32780, Grid = 32796,
                     StandardToolbar = 59392, ShowHideToolbar = 32836, CutToolbar = 32841,
                     StatusBar = 59393, DynamicViews = 32799;
inline constexpr int Measure = 32940, CopyMeasurement = 32941;
inline constexpr int Statistics = 32793, BoundarySegments = 32795, NormalsShow = 32790,
                     Repair = 32925;
inline constexpr int HelpManual = 32803, HelpManualFolder = 32960, HelpAccelerators = 32800,
                     HelpDynamicView = 32802, About = 57664;
inline constexpr int TransformDimensions = 32864, TransformPlace = 32862, TransformMove = 32865,
                     TransformScale = 32866, TransformRotate = 32867, TransformMirror = 32868,
                     TransformUndo = 32869;
}  // namespace cmd

// Every command, in menu order within each menu.
std::span<const Command> commandTable();
// The row of `id`, or nullptr.
const Command* findCommand(int id);
// The id whose handler runs for `id` (second ids of the standard views, direct print).
int handlerId(int id);

// The top-level menus in order.
std::span<const char* const> menuOrder();

// Toolbars: title and button ids (0 = separator). The first is the standard toolbar.
struct ToolbarLayout {
  const char* title;
  std::span<const int> buttons;
};
std::span<const ToolbarLayout> toolbarTable();

// Status bar idle text and the lock indicators.
inline constexpr const char* IdlePrompt = "Bereit";
inline constexpr std::array<const char*, 3> LockIndicators{"UF", "NUM", "RF"};

}  // namespace faltrix
