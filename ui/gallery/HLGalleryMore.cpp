/*
 * Supplies gallery entries for the progress window, one plain and one with the second bar and
 * further controls switched on. Both go through one helper that creates, fills and shows the
 * window and hands back its widget.
 */
#include "ui/gallery/HLGalleryMore.h"

#include "ui/dialogs/FormQDProgress.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace hl {

namespace {

// General progress windows live in the gallery's keeping; the picture shows their window.
QWidget* GeneralProgress(const std::function<void(TQDProgress&)>& fill) {
    // Static, so the progress objects outlive the call; each sits on the heap, so references to it
    // stay good when the vector grows.
    static std::vector<std::unique_ptr<TQDProgress>> windows;
    windows.push_back(std::make_unique<TQDProgress>());
    TQDProgress& p = *windows.back();
    p.DelayBeforeClose = 0;
    p.Window()->setAttribute(Qt::WA_DontShowOnScreen);
    p.SetCaption("Download");
    p.SetProgressIcon(piTransferInternet);
    p.SetTextBold(true);
    fill(p);
    p.Show();
    // Sets the values again on the shown window, so a fill must bear running twice: it sets
    // absolute values and adds no steps.
    fill(p);
    return p.Window();
}

} // namespace

std::vector<THLGalleryEntry> HLGalleryMoreEntries() {
    std::vector<THLGalleryEntry> entries = {
        {"progress_general", QSize(),
         [] {
             return GeneralProgress([](TQDProgress& p) {
                 p.SetMax(12);
                 p.SetText1("Datei 4 von 12: Zeiterfassung.zip");
                 p.SetText2("ftp.example.org");
                 p.SetPosition(4);
             });
         }},
        {"progress_general_sub", QSize(),
         [] {
             return GeneralProgress([](TQDProgress& p) {
                 p.SetMax(3);
                 p.SetSecondBarVisible(true);
                 p.SetElapsedTimeVisible(true);
                 p.SetDetailsButtonVisible(true);
                 p.SetPauseButton(true);
                 p.SetText1("Nachricht 2 von 3 wird gesendet");
                 p.SetSubText("Anhang Rechnung_2026_117.pdf");
                 p.SetSubMax(100);
                 p.SetSubPosition(64);
                 // One message is done and the second under way, its attachment at 64 of 100.
                 p.SetPosition(1);
                 p.SetProgressText("Verbindung zum Server langsam", false, static_cast<TColor>(0x000080));
             });
         }},
    };
    return entries;
}

} // namespace hl
