/*
 * Holds the one static command table, the menu order and the toolbar layouts, and answers lookups
 * on them. Each row gives an id, its menu path, its texts, at most one key, the state its check
 * mark mirrors, the owner that runs it and, optionally, a second id whose handler it borrows. The
 * frame builds its actions, menus, shortcuts and toolbars from commandTable, menuOrder and
 * toolbarTable, and it routes every triggered id through findCommand. All data is constexpr with
 * static storage, so the returned spans and row pointers stay valid for the whole run.
 */
#include "app/commands.h"

namespace faltrix {
namespace {

// No key (a default QKeyCombination would be Key_unknown, which Qt still treats as a key).
constexpr QKeyCombination none{Qt::Key(0)};
// Strg plus a key. These helpers let every row's key field be a single QKeyCombination, which the
// frame turns into a QKeySequence.
constexpr QKeyCombination ctrl(Qt::Key key) {
  return QKeyCombination(Qt::ControlModifier, key);
}
// Strg+Shift plus a key, used by the standard views and the display toggles, for example
// Strg+Shift+P for Perspektive.
constexpr QKeyCombination ctrlShift(Qt::Key key) {
  return QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key);
}
// Strg+Alt plus a key, used by the Topologie commands, for example Strg+Alt+S for Statistik.
constexpr QKeyCombination ctrlAlt(Qt::Key key) {
  return QKeyCombination(Qt::ControlModifier | Qt::AltModifier, key);
}
// KeypadModifier makes the combination match only the number-pad digit, so Strg+NumPad 8 stays
// apart from Strg+8 on the main row. Only the NoMenu rows use it, and their runsAs points at the
// matching standard view.
constexpr QKeyCombination ctrlPad(Qt::Key key) {
  return QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, key);
}
// A key with no modifier, used for the help keys F1, F2 and F4.
constexpr QKeyCombination plain(Qt::Key key) {
  return QKeyCombination(key);
}

// Menu paths use "/" to separate a submenu from its parent, and "&" marks the mnemonic letter. The
// frame keys its menus by these exact strings, and rebuildRecentFiles looks up "&Datei" by its
// literal text, so the two must match.
constexpr const char* Datei = "&Datei";
constexpr const char* Bearbeiten = "&Bearbeiten";
// The first row on this path (Iso) comes before the Perspektive row. The submenu is therefore
// added to &Ansicht first and appears at the top of that menu.
constexpr const char* Standardansicht = "&Ansicht/Standardansicht";
constexpr const char* Ansicht = "&Ansicht";
// Its rows come after Dynamische Ansichten, so this submenu is appended at the bottom of &Ansicht.
constexpr const char* Grafikbereich = "&Ansicht/Größe Grafikbereich";
// These top-level titles carry no "&", so they have no mnemonic letter.
constexpr const char* Topologie = "Topologie";
// The Normalen rows sit between the Topologie rows. The submenu is inserted at that point, after
// Randsegmente anzeigen and before Neu berechnen.
constexpr const char* Normalen = "Topologie/Normalen";
constexpr const char* Transform = "Transform";
constexpr const char* Grafik = "Grafik";
constexpr const char* Zeigen = "Zeigen";
constexpr const char* Konvertierung = "Konvertierung";
constexpr const char* Hilfe = "&Hilfe";
// The frame tests the first character for '\0', so rows without a menu need this empty string
// rather than a null pointer. Their actions are added to the window itself, which keeps their keys
// and toolbar buttons working without a menu entry.
constexpr const char* NoMenu = "";

using enum Check;
using enum Owner;

// clang-format off
constexpr Command table[] = {
  {57600, Datei, false, "Leeres Modell\tStrg+N", "Entfernt sämtliche Geometrie\nLeeres Modell", {ctrl(Qt::Key_N)}, None, App, 0},
  {57601, Datei, false, "Öffnen\tStrg+O", "Öffnet ein bestehendes Dokument.\nÖffnen", {ctrl(Qt::Key_O)}, None, App, 0},
  {32942, Datei, false, "Neu laden\tStrg+R", "Liest die geöffnete Datei erneut ein; die Ansicht bleibt.\nNeu laden", {ctrl(Qt::Key_R)}, None, Frame, 0},
  {32943, Datei, false, "Automatisch neu laden", "Liest die geöffnete Datei erneut ein, sobald sie sich auf der Festplatte ändert\nAutomatisch neu laden", {none}, AutoReload, Frame, 0},
  {57604, Datei, false, "Speichern\tStrg+S ", "Speichert das aktive Dokument unter neuem Namen.\nSpeichern unter", {ctrl(Qt::Key_S)}, None, Document, 0},
  {32805, Datei, false, "Speichern ASCII", "Speichert die STL Daten im ASCII Format (lesbar).\nSpeichern ASCII", {none}, None, View, 0},
  {32804, Datei, false, "Speichern BINÄR", "Speichert die STL Daten im binärer Form\nSpeichern BINÄR", {none}, None, View, 0},
  {32786, Datei, false, "Speichern als BMP", "Speichert die Ansicht als Bitmap Datei (DIB)", {none}, None, View, 0},
  {32944, Datei, false, "Speichern als Bild", "Speichert die Ansicht als PNG-, JPEG- oder BMP-Bild in wählbarer Größe\nSpeichern als Bild", {none}, None, View, 0},
  {57607, Datei, true, "Drucken\tStrg+P", "Druckt das aktive Dokument.\nDrucken", {ctrl(Qt::Key_P)}, None, View, 0},
  {57606, Datei, false, "Druckereinrichtung", "Ändert den Drucker und die Druckoptionen.\nDruckereinrichtung", {none}, None, App, 0},
  {57609, Datei, false, "Drucker Seitenansicht", "Zeigt ganze Seiten an.\nSeitenansicht", {none}, None, View, 0},
  {32785, Datei, false, "Druckbild Grafik", "Verändert den Ausdruck am Papier", {none}, None, View, 0},
  {32797, Datei, true, "Grundeinstellungen", "Dient zum Festlegen von wichtigen Systemeinstellungen", {none}, None, View, 0},
  {57616, Datei, true, "Letzte Datei", "Öffnet dieses Dokument.", {none}, None, App, 0},
  {57665, Datei, true, "Beenden", "Verläßt die Anwendung; fragt, ob Dokumente gespeichert werden sollen.\nBeenden", {ctrl(Qt::Key_Q)}, None, App, 0},
  {57608, NoMenu, false, "", "Druckt das aktive Dokument.\nDrucken", {none}, None, View, 57607},

  {57634, Bearbeiten, true, "&Schnappschuss\tStrg+C", "Überträgt ein Bild der Ansicht in die Zwischenablage.\nSchnappschuss", {ctrl(Qt::Key_C)}, None, View, 0},
  {32941, Bearbeiten, false, "Messergebnis kopieren\tStrg+Shift+C", "Überträgt das letzte Messergebnis als Text in die Zwischenablage.\nMessergebnis kopieren", {ctrlShift(Qt::Key_C)}, None, View, 0},

  {32777, Standardansicht, false, "Iso\tStrg+Shift+I", "Zeigt die 3D Standardansicht \"ISO\"", {ctrlShift(Qt::Key_I)}, None, View, 0},
  {32771, Standardansicht, false, "Oben\tStrg+Shift+O / Strg+NumPad 8", "Zeigt die 3D Standardansicht \"Oben\", (X / Y)", {ctrlShift(Qt::Key_O)}, None, View, 0},
  {32772, Standardansicht, false, "Unten\tStrg+Shift+U / Strg+NumPad 2", "Zeigt die 3D Standardansicht \"Unten\", (-X /Y)", {ctrlShift(Qt::Key_U)}, None, View, 0},
  {32773, Standardansicht, false, "Links\tStrg+Shift+L / Strg+NumPad 4", "Zeigt die 3D Standardansicht \"Links\", (-Y / Z)", {ctrlShift(Qt::Key_L)}, None, View, 0},
  {32774, Standardansicht, false, "Rechts\tStrg+Shift+R / Strg+NumPad 6", "Zeigt die 3D Standardansicht \"Rechts\", (Y / Z)", {ctrlShift(Qt::Key_R)}, None, View, 0},
  {32775, Standardansicht, false, "Vorne\tStrg+Shift+V / Strg+NumPad 5", "Zeigt die 3D Standardansicht \"Vorne\", (X / Z)", {ctrlShift(Qt::Key_V)}, None, View, 0},
  {32776, Standardansicht, false, "Hinten\tStrg+Shift+H / Strg+NumPad 0", "Zeigt die 3D Standardansicht \"Hinten\", (-X / Z)", {ctrlShift(Qt::Key_H)}, None, View, 0},
  {32882, NoMenu, false, "", "Zeigt die 3D Standardansicht \"Oben\", (X / Y)", {ctrlPad(Qt::Key_8)}, None, View, 32771},
  {32889, NoMenu, false, "", "Zeigt die 3D Standardansicht \"Unten\", (-X /Y)", {ctrlPad(Qt::Key_2)}, None, View, 32772},
  {32880, NoMenu, false, "", "Zeigt die 3D Standardansicht \"Links\", (-Y / Z)", {ctrlPad(Qt::Key_4)}, None, View, 32773},
  {32885, NoMenu, false, "", "Zeigt die 3D Standardansicht \"Rechts\", (Y / Z)", {ctrlPad(Qt::Key_6)}, None, View, 32774},
  {32887, NoMenu, false, "", "Zeigt die 3D Standardansicht \"Vorne\", (X / Z)", {ctrlPad(Qt::Key_5)}, None, View, 32775},
  {32877, NoMenu, false, "", "Zeigt die 3D Standardansicht \"Hinten\", (-X / Z)", {ctrlPad(Qt::Key_0)}, None, View, 32776},

  {32778, Ansicht, false, "Perspektive\tStrg+Shift+P ", "Schaltet die perspektivische Darstellung ein oder aus\nPerspektive Ansicht", {ctrlShift(Qt::Key_P)}, Perspective, View, 0},
  {32798, Ansicht, false, "Abgewandte Dreiecke\tStrg+Shift+F ", "Darstellung der Rückseite von abgewandten Dreiecken ein-/ ausschalten\nDreiecksrückseiten anzeigen", {ctrlShift(Qt::Key_F)}, Backfaces, View, 0},
  {32779, Ansicht, false, "Drahtgitter\tStrg+Shift+W", "Schaltet die Drahtgitterdarstellung ein oder aus\nDrahtgitter", {ctrlShift(Qt::Key_W)}, Wireframe, View, 0},
  {32874, Ansicht, false, "Drahtgitter überlagert\tStrg+Shift+Y", "Schaltet das überlagerte Drahtgitter ein oder aus\nDrahtgitter überlagert", {ctrlShift(Qt::Key_Y)}, WireframeOverlay, View, 0},
  {32780, Ansicht, false, "Achsenkreuz\tStrg+Shift+A ", "Blendet das Achsensystem aus oder ein\nAchsensystem", {ctrlShift(Qt::Key_A)}, AxisSystem, View, 0},
  {32796, Ansicht, false, "Koordinatenraster", "Einblenden eines 3D Koordinatenraster\n3D Koordinatenraster", {none}, None, View, 0},
  {59392, Ansicht, true, "&Symbolleiste 'Standard'", "Blendet die Symbolleiste 'Standard' ein und aus.\nSymbolleiste ein-/ausschalten", {none}, StandardToolbar, Frame, 0},
  {32836, Ansicht, false, "Symbolleiste 'Ein-/Ausblenden'", "Blendet die Symbolleiste 'Ein-/Ausblenden' ein und aus.\nSymbolleiste ein-/ausschalten", {none}, ShowHideToolbar, Frame, 0},
  {32841, Ansicht, false, "Symbolleiste 'Planare Schnitte'", "Blendet die Symbolleiste 'Planare Schnitte' ein und aus.\nSymbolleiste Schnitte", {none}, CutToolbar, Frame, 0},
  {59393, Ansicht, false, "S&tatusleiste", "Blendet die Statusleiste ein oder aus.\nStatusleiste ein-/ausschalten", {none}, StatusBar, Frame, 0},
  {32799, Ansicht, true, "Dynamische Ansichten", "Ändert die Geschwindigkeit von Zoom und Rotation der Ansicht", {none}, None, View, 0},

  {32916, Grafikbereich, false, "Grafikbereich 1024 x 768", "Setzt die Größe des Grafikbereichs auf 1024 x 768 Pixel", {none}, None, View, 0},
  {32912, Grafikbereich, false, "Grafikbereich 800 x 600", "Setzt die Größe des Grafikbereichs auf 800 x 600 Pixel", {none}, None, View, 0},
  {32914, Grafikbereich, false, "Grafikbereich 640 x 480", "Setzt die Größe des Grafikbereichs auf 640 x 480 Pixel", {none}, None, View, 0},
  {32918, Grafikbereich, false, "Grafikbereich 256 x 256", "Setzt die Größe des Grafikbereichs auf 256 x 256 Pixel", {none}, None, View, 0},
  {32919, Grafikbereich, false, "Grafikbereich 128 x 128", "Setzt die Größe des Grafikbereichs auf 128 x 128 Pixel", {none}, None, View, 0},
  {32921, Grafikbereich, false, "Ganzseitiger Druck", "Setzt die Größe des Grafikbereichs optimal für den Standard Drucker", {none}, None, View, 0},

  {32793, Topologie, false, "Statistik\tStrg+Alt+S", "Zeigt Informationen zur Qualität der Topologie", {ctrlAlt(Qt::Key_S)}, None, View, 0},
  {32795, Topologie, false, "Randsegmente anzeigen\tStrg+Alt+R", "Legt fest ob und wie Randsegmente dargestellt werden.\n Randsegmente anzeigen", {ctrlAlt(Qt::Key_R)}, None, View, 0},
  {32790, Normalen, false, "Darstellen\tStrg+Alt+N", "Legt fest ob und wie die Dreiecksnormalen dargestellt werden.\nNormalen der Dreiecke", {ctrlAlt(Qt::Key_N)}, None, View, 0},
  {32791, Normalen, false, "Neu berechnen", "Führt eine Neuberechnung der Dreiecksnormalen durch", {none}, None, View, 0},
  {32792, Normalen, false, "Umkehren", "Kehrt die Richtung der Dreiecksnormalen um", {none}, None, View, 0},
  {32823, Topologie, false, "Neu berechnen", "Ermöglicht die Neuberechnung der Topologie unter Einbeziehung eines Toleranzwertes für die 3D Punkte", {none}, None, View, 0},
  {32925, Topologie, false, "Reparieren", "Schließt Löcher und entfernt isolierte Dreiecke und kleine Netze\nReparieren", {none}, None, View, 0},

  {32864, Transform, false, "Abmessungen", "Ermöglicht die Vorgabe der Abmessungen in X, Y und Z\nAbmessungen setzen", {none}, None, View, 0},
  {32862, Transform, false, "Platzieren", "Platziert Objekt an vorgebbaren Ort\nPlatziert Objekt", {none}, None, View, 0},
  {32865, Transform, false, "Verschieben", "Verschiebt Objekt in X-, Y- und Z-Richtung\n3D Verschieben ", {none}, None, View, 0},
  {32866, Transform, false, "Skalieren", "Skaliert Objekt in X, Y und Z\nSkaliert Objekt", {none}, None, View, 0},
  {32867, Transform, false, "Drehen", "Dreht Objekt um X-, Y- oder Z-Achse\nDreht Objekt", {none}, None, View, 0},
  {32868, Transform, false, "Spiegeln", "Spiegelt Objekt um eine Hauptebene\nSpiegelt Objekt", {none}, None, View, 0},
  {32869, Transform, true, "Rückgängig", "Rückgängig Transformationen", {ctrl(Qt::Key_Z)}, None, View, 0},

  {32781, Grafik, false, "Hintergrundfarbe", "Ermöglicht die Auswahl der Hintergrundfarbe", {none}, None, View, 0},
  {32782, Grafik, false, "Objektfarbe", "Ermöglich die Auswahl der Standardfarbe für 3D Objekte", {none}, None, View, 0},
  {32824, Grafik, false, "Material", "Dient zur Auswahl der Materialeigenschaften für das Objekt", {none}, None, View, 0},
  {32787, Grafik, false, "Grafik Standards", "Legt die Standardeinstellungen für die grafische Darstellung fest", {none}, None, View, 0},
  {32783, Grafik, true, "Maus Fadenkreuz", "Schaltet die Darstellung des Mauszeigers als Fadenkreuz ein oder aus", {none}, Crosshair, View, 0},

  {32834, Zeigen, false, "Einzeln ausblenden", "Blendet Netz bzw. Dreiecke aus\nEinzeln ausblenden", {none}, HideSinglePicking, View, 0},
  {32835, Zeigen, false, "Zeige nur", "Zeige nur 1 Netz bzw. Dreieck\nZeige nur", {none}, ShowOnlyPicking, View, 0},
  {32832, Zeigen, false, "Sichtbarkeit umkehren", "Sichtbarkeit umkehren\nSichtbarkeit umkehren", {none}, None, View, 0},
  {32831, Zeigen, false, "Zeige alles", "Alle Netze / Dreiecke anzeigen\nZeige alles", {none}, None, View, 0},
  {32940, Zeigen, true, "Messen\tStrg+Shift+M", "Misst den Abstand zweier Punkte oder mit Umschalt den Winkel zweier Dreiecke\nMessen", {ctrlShift(Qt::Key_M)}, Measuring, View, 0},

  {32908, Konvertierung, false, "Einstellungen", "Setup Konverter\nSetup Konverter", {none}, None, View, 0},
  {32872, Konvertierung, true, "Open Inventor\t*.iv", "Konvertierung Open Inventor IV-Datei\nKonvertierung IV-Datei", {none}, None, View, 0},
  {32871, Konvertierung, false, "Alias/Wavefront\t*.obj", "Konvertierung Alias/Wavefront OBJ-Datei\nKonvertierung OBJ-Datei", {none}, None, View, 0},
  {32870, Konvertierung, false, "Princeton\t*.off", "Konvertierung Princeton OFF-Datei\nKonvertierung OFF-Datei", {none}, None, View, 0},
  {32875, Konvertierung, false, "Stanford\t*.ply", "Konvertierung Stanford PLY-Datei\nKonvertierung PLY-Datei", {none}, None, View, 0},
  {32873, Konvertierung, false, "Vrml 97\t*.wrl", "Konvertierung Vrml 97 WRL-Datei\nKonvertierung WRL-Datei", {none}, None, View, 0},

  {32803, Hilfe, false, "Bedienungsanleitung.\t F1", "Zeigt die Bedienungsanleitung an", {plain(Qt::Key_F1)}, None, View, 0},
  {32960, Hilfe, false, "Handbuch-Ordner öffnen", "Öffnet den Ordner, in dem das Handbuch liegt\nHandbuch-Ordner öffnen", {none}, None, View, 0},
  {32800, Hilfe, false, "Beschleunigertasten\tF2", "Übersicht der Beschleunigertasten (Hotkeys)", {plain(Qt::Key_F2)}, None, View, 0},
  {32802, Hilfe, false, "Dynamische Ansichten\tF4", "Übersicht der Möglichkeiten die geometrische Ansicht dynamisch zu verändern", {plain(Qt::Key_F4)}, None, View, 0},
  {57664, Hilfe, true, "Über Faltrix", "Zeigt Programminformationen, Versionsnummer und Copyright an.\nInfo", {none}, None, App, 0},

  {32842, NoMenu, false, "", "Eigenschaften Schnitte\nEigenschaften Schnitte", {none}, None, View, 0},
  {32843, NoMenu, false, "", "Schnitt Normal zu X-Achse\nNormal zu X-Achse", {none}, CutX, View, 0},
  {32844, NoMenu, false, "", "Schnitt Normal zu Y-Achse\nNormal zu Y-Achse", {none}, CutY, View, 0},
  {32847, NoMenu, false, "", "Schnitt Normal zu Z-Achse\nNormal zu Z-Achse", {none}, CutZ, View, 0},
  {32848, NoMenu, false, "", "Schnitt Parallel zur Ansicht\nParallel zur Ansicht", {none}, CutParallel, View, 0},
  {32853, NoMenu, false, "", "Schnittebene umkehren\nSchnittebene umkehren", {none}, CutReversed, View, 0},
  {32861, NoMenu, false, "", "Schnittebene verschieben\nSchnittebene verschieben", {none}, CutSliderOpen, View, 0},
  {32855, NoMenu, false, "", "Schritt zurück\nSchritt zurück", {none}, None, View, 0},
  {32856, NoMenu, false, "", "Schritt vorwärts\nSchritt vorwärts", {none}, None, View, 0},
};
// clang-format on

constexpr const char* menus[] = {Datei,  Bearbeiten, Ansicht,       Topologie, Transform,
                                 Grafik, Zeigen,     Konvertierung, Hilfe};

// Button ids in toolbar order, where 0 places a separator. Every nonzero id must have a table row,
// because the frame takes the button's action from its map by id.
constexpr int standardButtons[] = {57600, 57601, 57604, 0,     32805, 32804, 57607, 57634, 0,
                                   32778, 32798, 32779, 32874, 32780, 32796, 32790, 32795, 32841};
// A separator sets Messen apart from the visibility buttons.
constexpr int showHideButtons[] = {32834, 32835, 32832, 32831, 0, 32940};
// None of these ids has a menu entry or a key. The user reaches them from this toolbar.
constexpr int cutButtons[] = {32842, 32843, 32844, 32847, 32848, 32853, 32861, 32855, 32856};

// The order is fixed: the frame addresses these toolbars as toolbars_[0], [1] and [2] for the
// toggles and check marks. Each title also becomes the toolbar's object name.
constexpr ToolbarLayout toolbars[] = {{"Standard", standardButtons},
                                      {"Aus- / Einblenden", showHideButtons},
                                      {"Planare Schnitte", cutButtons}};

}  // namespace

// Table order is also the order in which the frame creates actions, and therefore the item order
// inside each menu.
std::span<const Command> commandTable() {
  return table;
}

// Linear scan in which the first matching row wins, so ids must be unique. An unknown id gives
// nullptr, which onCommand ignores.
const Command* findCommand(int id) {
  for (const Command& command : table)
    if (command.id == id) return &command;
  return nullptr;
}

// Examples: 32882 (Strg+NumPad 8) has runsAs 32771 and returns 32771, and 57608 returns 57607. A
// row with runsAs 0, or an id with no row at all, returns the id itself, for example 32940 returns
// 32940.
int handlerId(int id) {
  const Command* command = findCommand(id);
  return command && command->runsAs ? command->runsAs : id;
}

// The frame creates these menus before it walks the table, so the menu bar follows this list
// rather than each menu's first appearance in the table. Submenus are left out here because
// menuFor creates them through their parent path.
std::span<const char* const> menuOrder() {
  return menus;
}

// The first entry is the standard toolbar, then Aus-/Einblenden, then Planare Schnitte.
std::span<const ToolbarLayout> toolbarTable() {
  return toolbars;
}

}  // namespace faltrix
