#include "ui/lists/HLFuncsTreeCommands.h"

#include "core/HLFuncsTranslate.h"
#include "core/HLKeyNames.h"

#include <algorithm>

namespace hl {

THLListCommand HLListCommand(const THLCommandRules& rules, int id, const std::string& text, const std::string& hint,
                             int image, std::uint8_t places) {
    THLListCommand c;
    c.Id = id;
    c.Text = text;
    c.Hint = hint;
    c.ImageIndex = image;
    c.Places = places;
    c.Configurable = places != hlcpNone;
    if (rules.Enabled) c.Enabled = [enabled = rules.Enabled, id](const TqdHLListCore&) { return enabled(id); };
    if (rules.Visible) c.Visible = [visible = rules.Visible, id](const TqdHLListCore&) { return visible(id); };
    if (rules.Installed)
        c.Installed = [installed = rules.Installed, id](const TqdHLListCore&) { return installed(id); };
    c.Run = rules.Run;
    return c;
}

THLListCommand* HLAddListCommand(THLListCommands& table, const THLCommandRules& rules, int id, const std::string& text,
                                 const std::string& hint, int image, std::uint8_t places) {
    table.push_back(HLListCommand(rules, id, text, hint, image, places));
    return &table.back();
}

THLListCommand HLCommandSeparator(std::uint8_t places) {
    THLListCommand c;
    c.Text = "-";
    c.Style = hlcsSeparator;
    c.Places = places;
    c.Configurable = false;
    return c;
}

std::string HLShortcutText(const std::string& keys) {
    return HLGermanKeyText(keys);
}

THLMenuItem HLMenuItem(const std::string& caption, int command, const std::string& string1, bool checked, int group,
                       int imageIndex) {
    THLMenuItem item;
    std::string text = caption;
    for (std::size_t at; (at = text.find("½")) != std::string::npos;) text.replace(at, std::string("½").size(), "1/2");
    item.Caption = TranslateBusinessTerms(text);
    item.Command = command;
    item.String1 = string1;
    item.Checked = checked;
    item.Group = group;
    item.ImageIndex = imageIndex;
    return item;
}

THLMenuItem HLMenuSeparator() {
    THLMenuItem item;
    item.Caption = "-";
    return item;
}

void HLMenuInsertTitle(THLMenuItems& items, const std::string& title) {
    THLMenuItem head = HLMenuItem(title, -1);
    head.Enabled = false;
    head.Default = true;
    items.insert(items.begin(), {head, HLMenuSeparator()});
}

void HLPopupmenuStripDuplicateSeperators(THLMenuItems& items) {
    items.erase(std::remove_if(items.begin(), items.end(), [](const THLMenuItem& i) { return !i.Visible; }),
                items.end());
    for (std::size_t i = items.size(); i-- > 1;)
        if (items[i].Caption == items[i - 1].Caption) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    if (!items.empty() && items.front().IsSeparator()) items.erase(items.begin());
}

} // namespace hl
