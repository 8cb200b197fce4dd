#pragma once
// The building blocks of the dialogs: the coloured side panel, the header strip of dialogs and wizards with
// title, text and icon (and the product's variant with the record-info panel), the group-box panel, the busy
// circle, the captioned header panel and the popup menus whose entries carry data slots.
#include "core/HLDateTime.h"
#include "funcs/HLFuncsDesktopContext.h"
#include "funcs/HLFuncsDisplayNames.h"
#include "ui/qdLabelRules.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <functional>

class QTimer;

namespace hl {

class THLUserContext;

class TqdDialogPanel : public QWidget {
    Q_OBJECT
public:
    explicit TqdDialogPanel(QWidget* parent = nullptr);
    void SetColor(TColor color);
    void SetGradient(TGradientType gradient);
    void SetGradientFactor(double factor);
    void SetGlyph(const QImage& glyph);
    QSize sizeHint() const override { return QSize(65, 200); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor fColor = 0xE6A17F;
    TGradientType fGradient = gtTheme;
    double fGradientFactor = 0.5;
    QImage fGlyph;
};

enum TqdSeparatorPos { spTop, spBottom, spNone };
enum TqdIcontyp { itInfo, itWarning, itHint, itInfoSmall, itWarningSmall, itHintSmall, itNone };
enum TqdGlyphPos { gpLeft, gpRight };

class TqdWizardheader : public QFrame {
    Q_OBJECT
public:
    explicit TqdWizardheader(QWidget* parent = nullptr);
    void SetTitel(const QString& title);
    void SetText(const QStringList& lines);
    void SetTyp(TqdIcontyp typ);
    TqdIcontyp Typ() const { return fTyp; }
    // A picture switches the type to itNone; a null picture removes the icon.
    void SetGlyph(const QImage& glyph);
    void SetGlyphPos(TqdGlyphPos pos);
    void SetShowTitel(bool show);
    void SetShowText(bool show);
    void SetGlyphShow(bool show);
    void SetSeparator(TqdSeparatorPos separator);
    QLabel* TitleLabel() const { return fTitle; }
    QLabel* TextLabel() const { return fText; }
    QLabel* Image() const { return fImage; }
    bool IconVisible() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void Relayout();
    QWidget* fInner;

private:
    QLabel* fTitle;
    QLabel* fText;
    QLabel* fImage;
    QStringList fLines{"Text"};
    TqdIcontyp fTyp = itNone;
    QImage fGlyph;
    TqdGlyphPos fGlyphPos = gpRight;
    TqdSeparatorPos fSeparator = spBottom;
    bool fShowTitel = true, fShowText = true, fGlyphShow = true;
};

// Two rows: when and by whom the record was created and last changed.
class TqdHLObjectInfoCreated : public QFrame {
    Q_OBJECT
public:
    explicit TqdHLObjectInfoCreated(QWidget* parent = nullptr);
    // The display name of a user number, by default the user cache's, as the viewer (null: nobody) may see him.
    std::function<std::string(const THLUserContext* viewer, const std::string& userNr)> UserName =
        [](const THLUserContext* viewer, const std::string& userNr) {
            return userNr.empty() ? std::string() : HLGetUsernameCached(HLGivenUser(viewer), userNr);
        };
    // The user the record is shown to (the dialog's user); null: nobody.
    const THLUserContext* Viewer = nullptr;
    void AssignValues(TDateTime created, const std::string& creatorNr, TDateTime changed, const std::string& changerNr);
    void Displaystatus();
    QLabel *lbCreatedLabel, *lbCreatedDate, *lbCreatedName, *lbChangedLabel, *lbChangedDate, *lbChangedName;

private:
    std::string CachedUserName(const std::string& userNr) const;
    TDateTime fCreated = 0, fChanged = 0;
    std::string fCreatedBy, fChangedBy;
};

class TqdHLWizardHeader : public TqdWizardheader {
    Q_OBJECT
public:
    explicit TqdHLWizardHeader(QWidget* parent = nullptr);
    void SetShowObjectInfoCreated(bool show);
    bool ShowObjectInfoCreated() const { return fShowInfo; }
    void AssignValues(TDateTime created, const std::string& creatorNr, TDateTime changed, const std::string& changerNr);
    TqdHLObjectInfoCreated* ObjectInfo() const { return fInfo; }

private:
    TqdHLObjectInfoCreated* fInfo;
    bool fShowInfo = false;
};

class TqdGroupboxPanel : public QFrame {
    Q_OBJECT
public:
    explicit TqdGroupboxPanel(QWidget* parent = nullptr);

signals:
    void MouseEnter();
    void MouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool fMouseIn = false;
};

// The busy circle: twelve sticks turning while Active.
class TQDProgressCircle : public QWidget {
    Q_OBJECT
public:
    explicit TQDProgressCircle(QWidget* parent = nullptr);
    void SetActive(bool active);
    bool Active() const;
    int Frame() const { return fFrame; }
    QSize sizeHint() const override { return QSize(32, 32); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* fTimer;
    int fFrame = 0;
};

// A one-line label that cuts a text wider than itself with "..." at the end (never in the middle of a
// character) and then shows the whole text as its hint, unless a hint was set.
class TqdElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;
    // The text as drawn at the label's width.
    QString ShownText() const;
    bool Elided() const { return ShownText() != text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};

// A one-line field that, while it has no focus, draws a text wider than itself cut with "..." at the end and then
// shows the whole text as its hint, unless a hint was set; text() and editing keep the whole text.
class TqdElidedLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    // The text as drawn at the field's width without the focus.
    QString ShownText() const;
    bool Elided() const { return ShownText() != text(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect TextArea() const;
};

// A panel with a caption bar in the product's look; the caption follows the business terms.
class TqdHLHeaderPanel : public QFrame {
    Q_OBJECT
public:
    explicit TqdHLHeaderPanel(QWidget* parent = nullptr);
    void SetCaption(const std::string& caption);
    QString Caption() const { return fCaption; }
    // The whole panel's content goes below the caption bar.
    QWidget* Body() const { return fBody; }
    int CaptionHeight() const;
    // A panel that collapses to its caption bar shows an arrow at the bar's right: down while open, right while
    // collapsed.
    void SetCollapsible(bool on);
    bool Collapsible() const { return fCollapsible; }
    bool Collapsed() const { return fBody->isHidden(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString fCaption;
    QWidget* fBody;
    bool fCollapsible = false;
    TColor fCaptionLineColor = 0xDED8A4; // red 164, green 216, blue 222
};

// A menu entry with data slots.
class TqdMenuItem : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;
    int ItemType = 0;
    std::string guid_nr, string1, string2, string3, String4, guid1, guid2, guid3, guid4;
    void* Pointer1 = nullptr;
    void* Pointer2 = nullptr;
    bool Boolean1 = false, Boolean2 = false;
    int Integer1 = 0, Integer2 = 0;
    float Float1 = 0, Float2 = 0;
    TDateTime Datum1 = 0, Datum2 = 0;
};

class TqdPopupMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;
    QString TagStr;
    TqdMenuItem* AddItem(const QString& caption);
};

// A popup menu whose top-level captions follow the business terms when it pops up.
class TqdHLPopupMenu : public TqdPopupMenu {
    Q_OBJECT
public:
    using TqdPopupMenu::TqdPopupMenu;
    void Translate();

signals:
    void AfterPopup(QMenu* menu);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace hl
