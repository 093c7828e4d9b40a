#pragma once

#include "dialogs/HelpTopics.h"
#include "foundation/types/Windows.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velkora {

/// The help overlay: darkens a screen and rings every visible control that has a hint; pointing at a ring shows its
/// hint in a box joined to the ring by a line. Tab and Shift+Tab go round the rings as the screen reads, showing each
/// one's hint, and never to the screen beneath. One overlay serves the whole program.
class tInfoLayerFrame : public QWidget {
public:
    /// Shows the overlay over the controls under `aRootControl`. Without `aParent` it covers the main window's client
    /// area; with one, that widget (a window of its own).
    static void CreateShow(QWidget& aRootControl, tShowWindowAction aShowWindowAction, QWidget* aParent = nullptr);
    /// The overlay, once it was made.
    static tInfoLayerFrame* Instance();
    /// Whether it is shown; a second press of a help button then closes it.
    static bool IsShown();

    explicit tInfoLayerFrame(QWidget* aParent = nullptr);
    ~tInfoLayerFrame() override;

    void HideInfoLayer();
    bool IsVisible() const;

    /// The darkened layer with the rings, in the order in which the screen reads.
    QWidget& Background() const { return *fBackground; }
    QWidget& Popup() const { return *fRectanglePopup; }
    QLabel& PopupLabel() const { return *fLabelPopup; }
    const tShowHelpList& Topics() const { return fHelpTopicList; }

    /// Shows the hint of the ring with that index, as pointing at it does.
    void ShowHint(int aIndex);
    void HideHint();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void ShowOver(QWidget& aRootControl, QWidget* aParent);
    void ShowWindowAction(tWindowShowing aWindow, bool aShow);
    void PaintLine(QPainter& aPainter) const;
    /// Moves the keyboard to the next ring or the one before, from the layer to the first or the last.
    void StepRing(bool aForward);

    QPointer<QWidget> fBackground;
    /// Where the keyboard was before the overlay showed.
    QPointer<QWidget> fFocusBefore;
    QWidget* fRectanglePopup;
    QLabel* fLabelPopup;
    tShowHelpList fHelpTopicList;
    tShowWindowAction fShowWindowAction;
    Qt::Corner fPopupDirection = Qt::TopLeftCorner;
    int fPopupRing = -1;
    bool fCloseOnResize = false;
    QPointer<QWidget> fHost;
};

} // namespace velkora
