#pragma once
// The in-place editing of the price lists: every cell the list edits gets its own editor from the factory (drawn
// with the look of every list), a click on a cell opens it, a refused text opens the cell again once its editor
// has closed, and an accepted one sorts the list after the edit.
#include "ui/lists/widgets/qdHLVirtualTreeEditors.h"

#include <QObject>

#include <functional>
#include <memory>

namespace hl {

struct THLTreeNode;
class TqdHLCustomTree;

using THLCellEditorOf = std::function<std::unique_ptr<TqdHLCustomPropertyEditLink>(const THLTreeNode&, int column)>;
// Gives every cell the list edits the editor of the factory (none: a cell that is not edited), drawn with the look
// of every list.
void HLSetCellEditors(TqdHLCustomTree& tree, THLCellEditorOf editorOf);

class TqdHLPricesCellEditing : public QObject {
    Q_OBJECT
public:
    using TEditorOf = THLCellEditorOf;
    TqdHLPricesCellEditing(TqdHLCustomTree& tree, TEditorOf editorOf);
    // Opens the editor of the cell of the focused row; false when the cell is not edited.
    bool EditCell(int column);
    // A refused text: its cell opens again once the editor has closed.
    void Reopen();
    // An accepted text: the list sorts itself once the edit has ended.
    void SortAfterEdit();

private:
    TqdHLCustomTree& fTree;
    int fEditedColumn = -1;
};

// A line editor that starts with the given text instead of the cell's (a money value without its symbol, a
// number without its unit).
class TqdHLPricesTextEditLink : public TqdHLCustomPropertyEditLink {
public:
    explicit TqdHLPricesTextEditLink(std::string text) : fText(std::move(text)) {}
    QWidget* CreateEditControl(QWidget* parent) override;
    void SetEditText(QWidget* control, const std::string&) const override;

private:
    std::string fText;
};

// A line editor with the cell's text.
class TqdHLPricesLineEditLink : public TqdHLCustomPropertyEditLink {
public:
    QWidget* CreateEditControl(QWidget* parent) override;
};

// A number editor that starts with the value (not the cell's text with its symbol or unit).
class TqdHLPricesNumberEditLink : public TqdHLNumberPropertyEditLink {
public:
    TqdHLPricesNumberEditLink(int decimals, double value) : TqdHLNumberPropertyEditLink(decimals), fValue(value) {}
    void SetEditText(QWidget* control, const std::string&) const override;

private:
    double fValue;
};

// A duration editor that starts with its minutes.
class TqdHLPricesDurationEditLink : public TqdHLDurationPropertyEditLink {
public:
    using TqdHLDurationPropertyEditLink::TqdHLDurationPropertyEditLink;
    void SetEditText(QWidget*, const std::string&) const override {}
};

} // namespace hl
