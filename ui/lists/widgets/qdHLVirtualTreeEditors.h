#pragma once
// In-place cell editors of the list views: an edit link per edit places an input control over the cell, loads
// the cell's text into it and, when the edit ends, writes the text back only when it changed. The delegate asks
// its hook for the link of a cell (by column and row); without one the cell is not edited. Enter ends the edit,
// Esc cancels it, Tab ends it and moves to the next cell, Up and Down end it and move to the row above or below,
// F3 ends it.
#include "core/HLDateTime.h"
#include "core/HLHook.h"
#include "data/HLFuncsDBCoreTypes.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace hl {

class THLADConnection;

class TqdHLCustomPropertyEditLink {
public:
    virtual ~TqdHLCustomPropertyEditLink() = default;
    // Up and Down end the edit and move to the row above or below (off where they choose an item).
    bool ForwardUpDownKeyToTree = true;
    // The input control, a child of the parent; null: the cell is not edited.
    virtual QWidget* CreateEditControl(QWidget* parent) = 0;
    virtual std::string GetEditText(QWidget* control) const;
    virtual void SetEditText(QWidget* control, const std::string& text) const;
};

// An edit with a button at its right end; the click runs the handler with the edit.
class TqdHLButtonPropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    explicit TqdHLButtonPropertyEditLink(THLHook<void(QWidget*)> onButtonClick)
        : OnButtonClick(std::move(onButtonClick)) {}
    QWidget* CreateEditControl(QWidget* parent) override;
    THLHook<void(QWidget*)> OnButtonClick;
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
    TqdHLBooleanPropertyEditLink() : TqdHLComboPropertyEditLink(std::vector<std::string>{"J", "N"}, false, -1) {
        ForwardUpDownKeyToTree = true;
    }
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

// A time of day ("24:00" allowed, zero shown as "00:00"), starting at the given time.
class TqdHLTimePropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    explicit TqdHLTimePropertyEditLink(TDateTime time = 0) : MyTime(time) {}
    QWidget* CreateEditControl(QWidget* parent) override;
    TDateTime MyTime;
};

// A duration in the duration combo (shown as a time, the long list of estimates), starting at the minutes.
class TqdHLDurationPropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    explicit TqdHLDurationPropertyEditLink(int minutes = 0) : MyMinutes(minutes) {}
    QWidget* CreateEditControl(QWidget* parent) override;
    std::string GetEditText(QWidget* control) const override;
    void SetEditText(QWidget* control, const std::string& text) const override;
    int MyMinutes;
};

// A choice of the rows of a statement (display and key columns), the key selected; the cell takes the chosen
// entry's text, and a text that matches no entry selects none.
class TqdHLSQLComboboxPropertyEditLink : public TqdHLCustomPropertyEditLink {
public:
    TqdHLSQLComboboxPropertyEditLink(std::string sqlText, std::string guid, std::string displayFieldname,
                                     std::string keyFieldname);
    QWidget* CreateEditControl(QWidget* parent) override;
    std::string GetEditText(QWidget* control) const override;
    void SetEditText(QWidget* control, const std::string& text) const override;
    std::string sql, Guid_Nr, Displayfieldname, Keyfieldname;
    THLDBParams Params;                    // bound values of the statement
    THLADConnection* Connection = nullptr; // null: none (the choice stays empty)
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
    // Rows as high as a list's (21 pixels), so that the editors are not cut.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct TOpenEdit {
        QWidget* Editor;
        std::unique_ptr<TqdHLCustomPropertyEditLink> Link;
        QPersistentModelIndex Index;
    };
    const TOpenEdit* EditOf(QWidget* editor) const;
    TqdHLCustomPropertyEditLink* LinkOf(QWidget* editor) const;
    // Ends the edit (the text is written when it changed) and hands the key to the list.
    void EndAndMove(QWidget* editor, int key);

    TLinkFactory fFactory;
    mutable std::vector<TOpenEdit> fLinks;
};

} // namespace hl
