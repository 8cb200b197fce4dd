/*
 * Turns a list's layout, sorting, expanded nodes and toolbar keys into parameter store values and
 * back, and manages the slots of its saved views. The functions keep no state: the caller passes
 * the store and a section, whose name comes from HLTreeConfigSection. Reading tolerates missing or
 * unreadable values by falling back to what the caller's structures already hold or to a fixed
 * default. A view slot counts as used once its section has a "Configname" key.
 */
#include "ui/lists/HLFuncsTreeSettings.h"

#include "core/HLRunTime.h"
#include "core/qdStringHelpers.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace hl {

namespace {

// Empty fields in the middle are kept, so later ones keep their index, but getline yields none
// after a final separator: "1;;3" gives three fields, "1;80;" two and an empty text none.
std::vector<std::string> SplitFields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(text);
    while (std::getline(in, field, separator)) fields.push_back(Trim(field));
    return fields;
}

int Field(const std::vector<std::string>& fields, std::size_t index, int fallback) {
    return index < fields.size() ? StrToIntDef(fields[index], fallback) : fallback;
}

int ReadInt(const TqdMemIniFile& store, const std::string& section, const std::string& key, int fallback) {
    return static_cast<int>(store.ReadUserParam(section, key, Variant(fallback)).AsInteger());
}

// Once the map has entries, a column without one counts as refused.
bool Available(const THLAvailableColumns& available, int column) {
    if (available.empty()) return true;
    auto it = available.find(column);
    return it != available.end() && it->second;
}

} // namespace

std::string HLTreeBaseSection(const std::string& treeGuid) {
    return "TreeOptions_" + treeGuid;
}

std::string HLTreeConfigSection(const std::string& treeGuid, int configId) {
    return configId == 0 ? HLTreeBaseSection(treeGuid) : HLTreeBaseSection(treeGuid) + "_" + std::to_string(configId);
}

std::string HLFormatColumnSetting(bool visible, int width, int position) {
    std::string value = std::to_string(visible ? 1 : 0) + ";" + std::to_string(width);
    if (position >= 0) value += ";" + std::to_string(position);
    return value;
}

void HLReadHeaderState(const TqdMemIniFile& store, const std::string& section, THLTreeColumns& columns,
                       THLHeaderState& header, const THLAvailableColumns& available, bool headerDragAllowed, int dpi) {
    // Moves are collected first and applied after the loop, so the fallback c.Position is still
    // the position from before any move.
    std::vector<std::pair<int, int>> moves; // column, position
    for (std::size_t n = 0; n < columns.size(); ++n) {
        THLTreeColumn& c = columns[n];
        const int i = static_cast<int>(n);
        const std::string index = std::to_string(i);
        const bool drag = headerDragAllowed && c.Draggable();
        if (store.ValueExists(section, "Col" + index)) {
            const auto fields = SplitFields(store.ReadString(section, "Col" + index, ""), ';');
            // The fallback is unscaled first because the result is scaled again; a missing width
            // field would otherwise enlarge the current width on a monitor above 96 dpi.
            c.Width = HLScaleControlValue(Field(fields, 1, HLUnscaleControlValue(c.Width, dpi)), dpi);
            c.Visible = Field(fields, 0, 1) == 1 && Available(available, i);
            // A third field exists only if a position was written; without it the column gets no
            // move of its own.
            if (drag && fields.size() > 2) moves.emplace_back(i, Field(fields, 2, c.Position));
        } else {
            c.Width = ReadInt(store, section, "ColWidth" + index, c.Width);
            c.Visible = store.ReadUserParam(section, "ColVisible" + index, Variant(c.Visible)).AsBoolean() &&
                        Available(available, i);
            if (drag && store.ValueExists(section, "ColPos" + index))
                moves.emplace_back(i, ReadInt(store, section, "ColPos" + index, c.Position));
        }
    }
    // Positions are applied in the order of their targets, so that each column lands where it was stored.
    std::stable_sort(moves.begin(), moves.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [column, position] : moves) HLMoveColumn(columns, column, position);
    const bool anyClick = std::any_of(columns.begin(), columns.end(), [](const auto& c) { return c.AllowsClick(); });
    header.SortColumn = anyClick ? ReadInt(store, section, "SortColumn", header.SortColumn) : -1;
    // A stored index can exceed the columns the list has now; with 5 columns, 5 or more turns
    // sorting off.
    if (header.SortColumn >= static_cast<int>(columns.size())) header.SortColumn = -1;
    header.SortDirection = ReadInt(store, section, "SortDirection", header.SortDirection) == 1 ? 1 : 0;
    header.AutoSizeIndex = ReadInt(store, section, "AutoSizeIndex", header.AutoSizeIndex);
}

void HLWriteHeaderState(TqdMemIniFile& store, const std::string& section, const THLTreeColumns& columns,
                        const THLHeaderState& header, bool headerDragAllowed,
                        const std::function<void(TqdMemIniFile&)>& convertLegacy) {
    // Must run before the loop: writing "Col0" makes this test false from then on, and the older
    // keys would never be converted.
    if (store.ValueExists(section, "ColWidth0") && !store.ValueExists(section, "Col0") && convertLegacy)
        convertLegacy(store);
    for (std::size_t n = 0; n < columns.size(); ++n) {
        const THLTreeColumn& c = columns[n];
        const bool drag = headerDragAllowed && c.Draggable();
        // A position of -1 leaves the third field out: a visible column 80 wide is stored as
        // "1;80", or as "1;80;3" when it can be dragged and stands at 3.
        store.WriteUserParam(section, "Col" + std::to_string(n),
                             Variant(HLFormatColumnSetting(c.Visible, c.Width, drag ? c.Position : -1)));
    }
    store.WriteUserParam(section, "SortColumn", Variant(header.SortColumn));
    store.WriteUserParam(section, "SortDirection", Variant(header.SortDirection));
    if (header.AutoSizeIndex >= 0) store.WriteUserParam(section, "AutoSizeIndex", Variant(header.AutoSizeIndex));
}

// Separators stand between keys only: the keys "a" and "b" become "610D0A62".
std::string HLEncodeExpandState(const std::vector<std::string>& keys) {
    std::string text;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += keys[i];
    }
    return StringToHex(text);
}

bool HLDecodeExpandState(const std::string& hex, std::vector<std::string>& keys) {
    keys.clear();
    // Checked before decoding, since two digits make one character. An empty text passes and gives
    // true with no keys. The unsigned char matters, as isxdigit is undefined for negative values.
    if (hex.size() % 2 != 0 ||
        !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    const std::string text = HexToString(hex);
    std::string line;
    // The extra step at i == size stores a last line that has no line feed after it. An empty line
    // inside the text is kept as an empty key, while a final line feed adds none.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty() || i < text.size()) keys.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    return true;
}

std::string HLFormatToolbarButtons(const std::map<int, bool>& visibleButtons) {
    std::string text;
    for (const auto& [id, visible] : visibleButtons) {
        if (visible) continue;
        if (!text.empty()) text += ";";
        text += std::to_string(id);
    }
    return text;
}

void HLApplyToolbarButtons(std::map<int, bool>& visibleButtons, const std::string& text) {
    if (text.empty() || visibleButtons.empty()) return;
    // Everything is shown first because the text lists only hidden ids: with entries 3, 5 and 7,
    // the text "3;7" leaves just 5 visible. An entry the text doesn't mention therefore ends up
    // visible.
    for (auto& entry : visibleButtons) entry.second = true;
    for (const std::string& field : SplitFields(text, ';')) {
        const int id = StrToIntDef(field, -1);
        auto it = visibleButtons.find(id);
        if (it != visibleButtons.end()) it->second = false;
    }
}

std::string HLTreeViewName(const TqdMemIniFile& store, const std::string& treeGuid, int slot) {
    return store.ReadString(HLTreeConfigSection(treeGuid, slot), "Configname", "-");
}

std::vector<THLTreeViewSlot> HLTreeViews(const TqdMemIniFile& store, const std::string& treeGuid) {
    std::vector<THLTreeViewSlot> views;
    // Starts at 1 because configuration 0 holds the list's own settings and is no view.
    for (int slot = 1; slot <= kHLTreeViewSlots; ++slot)
        if (store.ValueExists(HLTreeConfigSection(treeGuid, slot), "Configname"))
            views.push_back({slot, HLTreeViewName(store, treeGuid, slot)});
    return views;
}

int HLTreeViewCount(const TqdMemIniFile& store, const std::string& treeGuid) {
    return static_cast<int>(HLTreeViews(store, treeGuid).size());
}

// The name is looked up in all used slots before a free one is taken, so saving under a known name
// reuses its slot. With slots 1 and 3 used, a new name gets 2, but the name in slot 3 gets 3. The
// caller must handle -1, which means all slots are taken by other names.
int HLFindTreeViewSlot(const TqdMemIniFile& store, const std::string& treeGuid, const std::string& name) {
    for (const THLTreeViewSlot& view : HLTreeViews(store, treeGuid))
        if (AnsiSameText(view.Name, name)) return view.Slot;
    for (int slot = 1; slot <= kHLTreeViewSlots; ++slot)
        if (!store.ValueExists(HLTreeConfigSection(treeGuid, slot), "Configname")) return slot;
    return -1;
}

std::string HLTreeViewButtonCaption(const std::string& name) {
    // Without a "[" find returns npos and substr keeps the whole name; "Offen [12]" becomes
    // "Offen".
    return Trim(name.substr(0, name.find('[')));
}

} // namespace hl
