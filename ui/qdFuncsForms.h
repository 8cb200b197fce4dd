#pragma once
// The window rules without a window system: centring and keeping rectangles on a work area, screen scaling,
// the wait-cursor counter, the stored geometry of a form (section names, what is read and written), the tool
// windows, list membership and the version text. The Qt functions over them are in qdFuncsFormsQt.h.
#include <functional>
#include <string>

namespace hl {

struct THLRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const THLRect&) const = default;
};

// (outer - inner) div 2.
int CenterPos(int outer, int inner);
// The rectangle centred over another one.
THLRect HLCenterOver(const THLRect& inner, const THLRect& outer);
// Centred on a work area: left = (left + right - width) div 2, top = top + (height - form height) div 2.
THLRect HLCenterOnWorkArea(const THLRect& form, const THLRect& area);
// Moved (not resized, unless larger than the area) to lie fully on the area.
THLRect HLKeepOnArea(THLRect form, const THLRect& area);

// value x dpi / 96, rounded halves away from zero, when dpi is above 120 (above 96 with alsoSmall).
int HLScaleByDpi(int value, int dpi, bool alsoSmall = false);
// value x 96 / dpi when dpi is above 96.
int HLUnscaleByDpi(int value, int dpi);
// value x dpi / 96, rounded halves away from zero, whenever dpi is not 96 (the form and monitor scaling).
int HLScaleToDpi(int value, int dpi);

// The application's cursor: true the hourglass over every window, false the cursor from before.
void HLSetApplicationWaitCursor(bool wait);

// The open wait requests: the first Begin sets the hourglass, the last End puts the old cursor back.
class THLWaitCursorCounter {
public:
    // true: the hourglass, false: the cursor from before; by default the application's cursor.
    std::function<void(bool wait)> SetCursor = HLSetApplicationWaitCursor;
    void Begin();
    void End();
    // Back to the default cursor at once.
    void Reset();
    int Count() const { return fCount; }

private:
    int fCount = 0;
};

// The tool windows: dialogs opened from them are centred on a monitor instead of over them.
bool HLIsSmallToolWindow(const std::string& className);

// The user-parameter section of a form's geometry: the form's name, with computer the computer name, with
// monitors the "_<count>" when more than one monitor is attached; with fallback a multi-monitor section without
// a stored "Left" falls back to the single-monitor one.
std::string HLGetFormSectionName(const std::string& formName, const std::string& computer, int monitorCount,
                                 bool computerFlag, bool monitorFlag, bool fallbackFlag,
                                 const std::function<int(const std::string& section)>& storedLeft);

// The geometry of a form as stored and restored.
struct THLFormGeometry {
    THLRect Rect;
    int WindowState = 0; // 0 normal, 1 minimised, 2 maximised
};
// An integer of the user parameters with its default, and one written there.
int HLReadUserParamInteger(const std::string& section, const std::string& key, int fallback);
void HLWriteUserParamInteger(const std::string& section, const std::string& key, int value);

// The values of a section: read an integer with a default, write one; by default the user parameters.
struct THLGeometryStore {
    std::function<int(const std::string& section, const std::string& key, int fallback)> Read = HLReadUserParamInteger;
    std::function<void(const std::string& section, const std::string& key, int value)> Write = HLWriteUserParamInteger;
};
// Restores: sizeable forms take width and height (at most the work area's); with position left and top with the
// default place given; the window state.
THLFormGeometry HLReadFormGeometry(const THLGeometryStore& store, const std::string& section,
                                   const THLFormGeometry& current, bool sizeable, const THLRect& workArea,
                                   bool position, const THLRect& defaultPlace);
// Stores (sizeable forms only): size and, with position, left and top unless maximised; the state always.
void HLWriteFormGeometry(const THLGeometryStore& store, const std::string& section, const THLFormGeometry& geometry,
                         bool sizeable, bool position);

// True when one of the fields separated by ";" equals the text (compared in upper case); false for an empty list.
bool HLIsInList(const std::string& list, const std::string& text);
// The running program's version text ("1.0.0 Build 1").
std::string HLGetVersionText();

} // namespace hl
