#pragma once

#include "foundation/messages/Messages.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QMenuBar;

namespace velkora {

class tCtrlSkinBtn;
class tHtmlPanel;
class tInputShield;

/// The message box for rich messages: HTML with up to three buttons, over the dimmed window, whose menus are disabled
/// and which takes no other input while it shows. Only one shows at a time. Model code reaches it through
/// `OSCustomMessageBoxHtml`.
class tCustomMessageBoxFrame : public QWidget {
public:
    /// Shows a message over the main window; with `CloseIfShown` a box already shown is closed first (answering -1).
    static void ShowCustomMessageBoxHtml(const tHtmlMessage& aMessage);
    /// Closes the box that shows, if any, as if no button was pressed.
    static void CloseIfShown();
    /// The box that shows, if any.
    static tCustomMessageBoxFrame* Current();

    /// Opens only web and mail addresses, and "EmailFeedback" as a mail to the makers; ignores any other link.
    /// Answers whether it opened one.
    static bool OpenMessageLink(const QString& aHref);

    explicit tCustomMessageBoxFrame(QWidget* aParent = nullptr);
    ~tCustomMessageBoxFrame() override;

    /// The frame's height follows the text; button i shows caption i.
    void Setup(const QString& aHtml, const QStringList& aButtons, std::function<void(int)> aOnClick,
               const std::vector<float>& aPosition, std::function<QImage(const QString&)> aOnGetImage = {});
    /// Dims the window, disables its menus and puts the box in the middle, or below the anchor point.
    void ShowOn(QWidget& aForm);
    /// Answers once and takes the box off the screen; later calls do nothing.
    void CloseBox(int aResult);
    bool IsClosed() const { return fClosed; }

    tHtmlPanel& Panel() const { return *fPanel; }
    tCtrlSkinBtn& Button(int aIndex) const { return *fButtons.at(aIndex); }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void HideMenuItems(QWidget& aForm);
    void RestoreHiddenMenuItems();
    void PlaceOnForm();

    QWidget* fBackground;
    tHtmlPanel* fPanel;
    tInputShield* fShield;
    std::array<tCtrlSkinBtn*, 3> fButtons{};
    QPointer<QWidget> fForm;
    QPointer<QWidget> fRectanglePopUp;
    std::vector<float> fPosition;
    std::function<void(int)> fOnClickProc;
    QPointer<QMenuBar> fMainMenu;
    std::vector<bool> fMenuItemsEnabled;
    bool fClosed = false;
};

} // namespace velkora
