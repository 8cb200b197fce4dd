#pragma once
// The time panel of the desktop: the narrow strip window with the running project, its times and the start and stop
// buttons, docked to a screen edge as an application bar.
//
// Design
// - No program of this system creates a time panel: the window class belongs to a program that offers one, so
//   `TfrmTimePanel` is only declared here and the program-wide reference `frmTimePanel` stays empty.
// - The punch clock asks for a forced refresh after stamping only when a panel is registered; with no panel every
//   routine returns at once and changes nothing.
namespace hl {

class TfrmTimePanel;

// The program-wide reference to the time panel: always none in these programs.
TfrmTimePanel* frmTimePanel();

// Refreshes texts, colours, visibility, width and docking of the panel; returns at once without a panel.
void RefreshTimePanel(TfrmTimePanel* panel, bool force);
// Takes the panel colour from its button strip, then refreshes, lays out the buttons and applies the configured
// font; returns at once without a panel.
void TimePanelRefreshAll(TfrmTimePanel* panel, bool force);
// Docks the panel to a screen edge (0 left, 1 top, 2 right, 3 bottom) as an application bar, or removes the bar;
// both return at once without a panel.
void TimePanelCreateAppbar(TfrmTimePanel* panel, int edge, bool force);
void TimePanelRemoveAppbar(TfrmTimePanel* panel);

} // namespace hl
