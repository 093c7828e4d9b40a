#pragma once

#include "controls/lists/ListItemStyle.h"
#include "foundation/core/Events.h"
#include "foundation/help/HelpTopic.h"
#include "glyphs/TextFont.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QBoxLayout;

namespace velkora {

class tListBox;

/// A row of a `tListBox`, which owns it. It is a painted object, so a list can hold thousands. A row that carries
/// controls gets a transparent widget for them.
class tListBoxItem : public QObject {
public:
    /// Appends the row.
    explicit tListBoxItem(tListBox& aList, const QString& aText = {});
    ~tListBoxItem() override;

    tListBox& List() const { return fList; }
    /// -1 once the row has been removed. Setting moves the row; an index beyond the ends counts as that end.
    int Index() const;
    void SetIndex(int aIndex);

    int Width() const;
    int Height() const { return fHeight; }
    void SetHeight(int aHeight);
    QRectF LocalRect() const { return QRectF(0, 0, Width(), fHeight); }
    /// In the list's viewport.
    QRect Bounds() const;

    bool Visible() const { return fVisible; }
    void SetVisible(bool aVisible);
    /// A disabled row is dim and takes no clicks, and neither do its controls.
    bool Enabled() const { return fEnabled; }
    void SetEnabled(bool aEnabled);
    bool Selectable() const { return fSelectable; }
    void SetSelectable(bool aSelectable) { fSelectable = aSelectable; }
    /// Whether a click or a key may select the row.
    bool CanBeChosen() const { return fSelectable && fEnabled && fVisible; }
    bool IsSelected() const;
    /// Selects the row if it can be selected.
    void Select();

    /// A number that is free for the owner to use.
    int Tag() const { return fTag; }
    void SetTag(int aTag) { fTag = aTag; }

    const QString& Text() const { return fText; }
    void SetText(const QString& aText) { Change(fText, aText); }
    /// The second line, in the styles that have one.
    const QString& Detail() const { return fDetail; }
    void SetDetail(const QString& aDetail) { Change(fDetail, aDetail); }

    /// Resets the font and the colour to those of the style.
    void SetStyleLookup(tListItemStyle aStyle);
    tTextFont Font() const { return {fLook.FontSize, fLook.Weight}; }
    void SetFontSize(double aSize) { Change(fLook.FontSize, aSize); }
    void SetFontWeight(QFont::Weight aWeight) { Change(fLook.Weight, aWeight); }
    QRgb TextColor() const { return fLook.TextColor; }
    void SetTextColor(QRgb aColor) { Change(fLook.TextColor, aColor); }
    /// From the row's edges to its text.
    QMargins TextMargins() const { return fTextMargins; }
    void SetTextMargins(QMargins aMargins) { Change(fTextMargins, aMargins); }

    void Repaint();

    /// The parent of the row's controls, made at the first call. It also takes the row's help topics and tool tip.
    QWidget* Widget();
    bool HasWidget() const { return !fWidget.isNull(); }

    /// Puts a control on the row, for the caller to place. Pointing at it selects the row.
    template <class tControl>
    tControl* AddControl(tControl* aControl)
    {
        Adopt(*aControl);
        return aControl;
    }
    /// These add a control too, and keep it in place: in the room that is left, or to the left of those that were
    /// aligned right before. Give the latter their width with `setFixedWidth`.
    void AlignClient(QWidget* aControl, QMargins aMargins = {});
    void AlignRight(QWidget* aControl, QMargins aMargins = {});
    /// Keeps the aligned controls in a band of this height at the top, when the row grows further lines.
    void SetLineHeight(int aHeight);
    /// Adds a control and keeps it, at its own size, at this distance from the right edge.
    void AnchorRight(QWidget* aControl, int aRightMargin, int aTop);

    /// Circles for the help overlay, counted from the row's top left corner.
    virtual tHelpTopicDataArray GetHelpTopics() const { return {}; }

protected:
    /// Draws into `LocalRect`, over the list's background and selection.
    virtual void Paint(QPainter& aPainter) const;
    /// A row with controls has got another size.
    virtual void Resized() {}
    virtual void HoverChanged(bool /*aIsHovered*/) {}
    /// The left button, in the row's coordinates. A pressed row gets the moves and the release wherever they are.
    virtual void MouseDown(QPoint /*aPoint*/) {}
    virtual void MouseMove(QPoint /*aPoint*/) {}
    virtual void MouseUp(QPoint /*aPoint*/) {}
    virtual Qt::CursorShape CursorAt(QPoint /*aPoint*/) const { return Qt::ArrowCursor; }

    /// Stores a property and repaints, unless it has that value already.
    template <class tValue>
    void Change(tValue& aField, const std::type_identity_t<tValue>& aValue)
    {
        if (aField != aValue) {
            aField = aValue;
            Repaint();
        }
    }

    bool eventFilter(QObject* aControl, QEvent* aEvent) override;

private:
    friend class tListBox;

    struct tAnchor {
        QPointer<QWidget> Control;
        int RightMargin;
    };

    void Adopt(QWidget& aControl);
    QBoxLayout& Line();
    void PlaceWidget();
    void PlaceAnchored(const tAnchor& aAnchor) const;

    tListBox& fList;
    QString fText;
    QString fDetail;
    tListItemLook fLook;
    QMargins fTextMargins{15, 0, 15, 0};
    QPointer<QWidget> fWidget;
    QBoxLayout* fLine = nullptr;
    std::vector<tAnchor> fAnchors;
    std::optional<int> fLineHeight;
    QSize fPlacedSize;
    int fHeight;
    int fTag = 0;
    /// The list keeps these three.
    int fIndex = -1;
    int fTop = 0;
    bool fIsInList = false;
    bool fVisible = true;
    bool fEnabled = true;
    bool fSelectable = true;
};

} // namespace velkora
