#pragma once

#include "controls/base/CtrlBase.h"

#include <vector>

namespace velkora {

class tComboPopup;

struct tTextWithID {
    QString Text;
    int ID = 0;
};

/// A choice that shows as right-aligned text beside a double chevron. Its list opens with the chosen entry over it.
class tCtrlComboBox : public tCtrlBase {
public:
    explicit tCtrlComboBox(QWidget* aParent = nullptr);

    int ItemCount() const { return static_cast<int>(fItems.size()); }
    /// Throws for an index that has no entry.
    const tTextWithID& GetItem(int aIndex) const;
    void AddItem(const QString& aText, int aID);
    /// Ignores an index that has no entry. A chosen entry shows its new text when it is next chosen.
    void SetItemText(int aIndex, const QString& aText);
    /// Raises `OnChanged`.
    void Clear();

    /// -1 for none. Setting raises `OnChanged`, also for the same index, and throws for one that has no entry.
    int ItemIndex() const { return fItemIndex; }
    void SetItemIndex(int aIndex);
    /// Chooses the first entry with the id, or none, without an event. Afterwards events are allowed.
    bool SelectItemByID(int aID);
    /// -1 for none.
    int GetSelectedID() const;
    const QString& Text() const { return fText; }
    /// False when the text, as a choice, would be cut short to fit the box.
    bool Fits(const QString& aText) const;

    bool AllowFireOnChanged() const { return fAllowFireOnChanged; }
    void SetAllowFireOnChanged(bool aValue) { fAllowFireOnChanged = aValue; }

    bool IsFramed() const { return fIsFramed; }
    void SetIsFramed(bool aValue) { Change(fIsFramed, aValue); }
    double FontSize() const { return fFontSize; }
    void SetFontSize(double aSize) { Change(fFontSize, aSize); }
    /// Dark text, for a light ground.
    void SetStyleIsDark(bool aDark) { Change(fStyleIsDark, aDark); }

    /// Opens the list if there are entries, or closes it.
    void DropDown();
    bool DroppedDown() const;

    QSize sizeHint() const override { return {160, 20}; }

    tNotifyEvent OnChanged;

protected:
    /// A choice cut short shows whole in a tooltip.
    bool event(QEvent* aEvent) override;
    void InternalPaint(QPainter& aPainter) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    QRectF TextBox() const;
    void CreatePopup();
    void ClosePopup();
    std::optional<int> IndexAfterKey(int aIndex, int aKey) const;

    std::vector<tTextWithID> fItems;
    int fItemIndex = -1;
    QString fText;
    double fFontSize = 13;
    bool fIsFramed = false;
    bool fStyleIsDark = false;
    bool fAllowFireOnChanged = true;
    tComboPopup* fPopup = nullptr;
};

} // namespace velkora
