#pragma once

#include "foundation/core/Events.h"
#include "foundation/texts/Html.h"

#include <QPointer>
#include <QTextBrowser>

namespace velkora {

using tGetImageEvent = std::function<QImage(const QString& aSource)>;

/// Shows HTML that may come from strangers, without a frame or a background. It opens no link and reads no file or
/// address by itself.
class tHtmlPanel : public QTextBrowser {
public:
    explicit tHtmlPanel(QWidget* aParent = nullptr);

    /// Receives the link's "href".
    tStringNotifyEvent OnUrlClick;
    /// The only source of pictures. A null one leaves a blank.
    tGetImageEvent OnGetImage;

    /// Shows a whole document, such as `tHtml::GetWrapped` makes.
    void SetHtml(const QString& aHtml);
    /// Shows a body in the largest of 18, 16 and 14 pixels that suits its length and fits the panel as it is now.
    /// The text is white on a dark ground, else black. Answers the size.
    int SetHtPanelText(const QString& aBody, bool aDark);

    /// Where the keyboard is, the panel's frame shows it: while the panel has the keyboard and the user moves about
    /// with it, the frame's property "keyboardFocus" is true, for its style sheet to mark. Tab goes through the
    /// links inside, and Return opens the one it is on. A panel without a frame is ringed just outside its edge.
    void SetFocusFrame(QWidget* aFrame);
    bool ShowsFocusMark() const;
    /// Tab stops at the panel only while the keyboard has something to do there: a link that opens or text to scroll.
    bool IsTabStop() const { return focusPolicy() != Qt::NoFocus; }
    /// Marks the next link, or the one before, as Tab does; answers false past the last, leaving none marked. For a
    /// layer that moves the keyboard round its own controls.
    bool StepLink(bool aForward);

    /// The height that the text needs at the panel's width.
    int GetRenderTextHeight() const;
    static int GetRenderTextHeight(const QString& aHtml, int aWidth, const tGetImageEvent& aOnGetImage = {});

protected:
    void showEvent(QShowEvent* aEvent) override;
    void focusInEvent(QFocusEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;

private:
    void MarkFocus();
    void UpdateTabStop();

    QString fHtml;
    QPointer<QWidget> fFocusFrame;
    QPointer<QWidget> fFocusRing;
};

} // namespace velkora
