#pragma once
// Commands as data: each command of a list has its number, text, picture, shortcut, hint, the bar it sits on and
// its enable and visible rules; the toolbars, the context menu and the list base's configuration menus are built
// from that table as menu-item values, which the widget only shows. Plain C++.
#include "core/HLHook.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace hl {

class TqdHLListCore;
enum THLCommandPlace : std::uint8_t {
    hlcpNone = 0,
    hlcpMainToolbar = 1,
    hlcpFilterToolbar = 2,
    hlcpContextMenu = 4,
};
enum THLCommandStyle : std::uint8_t { hlcsButton, hlcsDropDown, hlcsCheck, hlcsSeparator };

// One entry of a menu, as the widget shows it.
struct THLMenuItem {
    int Command = -1;
    std::string Caption; // "-" for a separator
    std::string String1, String2;
    bool Checked = false;
    int Group = 0; // above 0: a radio item of that group
    bool Default = false;
    bool Visible = true;
    bool Enabled = true;
    int ImageIndex = -1;
    bool ProjectStatePicture = false; // ImageIndex is one of the project-state pictures, not a button picture
    std::string Shortcut;
    std::vector<THLMenuItem> Items;
    bool IsSeparator() const { return Caption == "-"; }
};
using THLMenuItems = std::vector<THLMenuItem>;

struct THLListCommand;
// A command's work: list, the command itself (its number, its style) and the menu item's text.
using THLCommandRun = THLHook<void(TqdHLListCore& list, const THLListCommand& command, const std::string& data)>;
// The work of a command that has none of its own: a drop-down button drops its menu down, any other does nothing.
void HLDropDownCommandMenu(TqdHLListCore& list, const THLListCommand& command, const std::string& data);

struct THLListCommand {
    int Id = -1; // below 0: a separator or an item the user cannot switch off
    std::string Text;
    int ImageIndex = -1;
    std::string Shortcut; // as a key-sequence text ("Ins", "Del", "Ctrl+P")
    std::string Hint;
    std::uint8_t Places = hlcpMainToolbar; // THLCommandPlace bits
    THLCommandStyle Style = hlcsButton;
    bool Configurable = true; // the user may hide its toolbar button (an entry in VisibleButtons)
    std::function<bool(const TqdHLListCore&)> Enabled = [](const TqdHLListCore&) { return true; }; // by default always
    // Whether the window installed the work behind the command (a dialog, a picker, an output of another area); by
    // default it did. A command whose work is missing is disabled, whatever Enabled says: it never runs silently.
    std::function<bool(const TqdHLListCore&)> Installed = [](const TqdHLListCore&) { return true; };
    std::function<bool(const TqdHLListCore&)> Visible = [](const TqdHLListCore&) { return true; }; // by default always
    // A check button's state; by default not checked.
    std::function<bool(const TqdHLListCore&)> Checked = [](const TqdHLListCore&) { return false; };
    // A button's caption and picture, which a button may make follow the list's state (a chosen grouping or
    // filter); by default its Text and ImageIndex.
    THLHook<std::string(const TqdHLListCore& list, const THLListCommand& command)> Caption =
        [](const TqdHLListCore&, const THLListCommand& command) { return command.Text; };
    THLHook<int(const TqdHLListCore& list, const THLListCommand& command)> Image =
        [](const TqdHLListCore&, const THLListCommand& command) { return command.ImageIndex; };
    // The caption of its item in the context menu, where it differs from the button's; empty: Text.
    std::string MenuCaption;
    THLCommandRun Run = HLDropDownCommandMenu;
    // The items of a drop-down button's menu, built when it opens (hlcsDropDown); by default none.
    THLHook<THLMenuItems(const TqdHLListCore&)> Menu = [](const TqdHLListCore&) { return THLMenuItems(); };
};
using THLListCommands = std::vector<THLListCommand>;

// The handler's rules, by the command's number, and its work. By default every command is enabled, visible and
// installed, and has no work of its own (a drop-down button drops its menu down).
struct THLCommandRules {
    std::function<bool(int command)> Enabled = [](int) { return true; };
    std::function<bool(int command)> Visible = [](int) { return true; };
    THLCommandRun Run = HLDropDownCommandMenu;
    std::function<bool(int command)> Installed = [](int) { return true; };
};

// A command with the handler's rules and work (an emptied rule: none); a command on no bar is not configurable.
THLListCommand HLListCommand(const THLCommandRules& rules, int id, const std::string& text, const std::string& hint,
                             int image, std::uint8_t places);
// The same command added to the table. The entry added (valid until the table grows again).
THLListCommand* HLAddListCommand(THLListCommands& table, const THLCommandRules& rules, int id, const std::string& text,
                                 const std::string& hint, int image, std::uint8_t places);

// A separator entry of a commands table.
THLListCommand HLCommandSeparator(std::uint8_t places = hlcpMainToolbar);

// A key sequence of the commands table ("Ctrl+Shift+Del") as the German interface names it ("Strg+Umschalt+Entf").
std::string HLShortcutText(const std::string& keys);

// A menu item: "½" in the caption becomes "1/2" and the caption passes the business-term translation.
THLMenuItem HLMenuItem(const std::string& caption, int command, const std::string& string1 = std::string(),
                       bool checked = false, int group = 0, int imageIndex = -1);
THLMenuItem HLMenuSeparator();
// Heads a drop-down menu with its title, disabled and bold, and a separator (for a toolbar without captions).
void HLMenuInsertTitle(THLMenuItems& items, const std::string& title);
// Hidden items deleted; then, from the last item backwards, every item whose caption equals its predecessor's;
// then a leading separator.
void HLPopupmenuStripDuplicateSeperators(THLMenuItems& items);

} // namespace hl
