#pragma once
// In-place cell editors of the list views: an edit link per edit places an input control over the cell, loads
// the cell's text into it and, when the edit ends, writes the text back only when it changed. The delegate asks
// its hook for the link of a cell (by column and row); without one the cell is not edited.
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace hl {

class TqdHLCustomPropertyEditLink {
public:
    virtual ~TqdHLCustomPropertyEditLink() = default;
    // The input control, a child of the parent; null: the cell is not edited.
    virtual QWidget* CreateEditControl(QWidget* parent) = 0;
    virtual std::string GetEditText(QWidget* control) const;
    virtual void SetEditText(QWidget* control, const std::string& text) const;
};

// An edit with a button at its right end; the click runs the handler with the edit.
class TqdHLButtonPropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    explicit TqdHLButtonPropertyEditLink(std::function<void(QWidget*)> onButtonClick)
        : OnButtonClick(std::move(onButtonClick)) {}
    QWidget* CreateEditControl(QWidget* parent) override;
    std::function<void(QWidget*)> OnButtonClick;
};

// A choice of fixed items; free text only with canEdit.
class TqdHLComboPropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    // The items as one comma-separated text or as a list.
    TqdHLComboPropertyEditLink(const std::string& commaList, bool canEdit, int itemIndex);
    TqdHLComboPropertyEditLink(std::vector<std::string> items, bool canEdit, int itemIndex);
    QWidget* CreateEditControl(QWidget* parent) override;
    std::string GetEditText(QWidget* control) const override;
    void SetEditText(QWidget* control, const std::string& text) const override;

    std::vector<std::string> PickList;
    bool CanEdit = false;
    int Itemindex = -1;
};

// The yes/no choice: "J" and "N".
class TqdHLBooleanPropertyEditLink : public TqdHLComboPropertyEditLink {
public:
    TqdHLBooleanPropertyEditLink() : TqdHLComboPropertyEditLink(std::vector<std::string>{"J", "N"}, false, -1) {}
};

// A number with the given decimals.
class TqdHLNumberPropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    explicit TqdHLNumberPropertyEditLink(int decimals = 0) : Decimals(decimals) {}
    QWidget* CreateEditControl(QWidget* parent) override;
    std::string GetEditText(QWidget* control) const override;
    void SetEditText(QWidget* control, const std::string& text) const override;
    int Decimals;
};

// A date "dd.mm.yyyy".
class TqdHLDatePropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    QWidget* CreateEditControl(QWidget* parent) override;
    std::string GetEditText(QWidget* control) const override;
    void SetEditText(QWidget* control, const std::string& text) const override;
};

// The delegate of an editable list: one new link per edit from the hook; the model takes the text only when it
// differs from the text the edit began with. Enter with Shift, Ctrl or Alt does not end the edit.
class TqdHLEditLinkDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using TLinkFactory = std::function<std::unique_ptr<TqdHLCustomPropertyEditLink>(const QModelIndex&)>;
    explicit TqdHLEditLinkDelegate(TLinkFactory factory, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    TqdHLCustomPropertyEditLink* LinkOf(QWidget* editor) const;

    TLinkFactory fFactory;
    mutable std::vector<std::pair<QWidget*, std::unique_ptr<TqdHLCustomPropertyEditLink>>> fLinks;
};

} // namespace hl
