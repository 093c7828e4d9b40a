#pragma once

#include "foundation/core/Events.h"
#include "foundation/texts/Html.h"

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

    /// The height that the text needs at the panel's width.
    int GetRenderTextHeight() const;
    static int GetRenderTextHeight(const QString& aHtml, int aWidth, const tGetImageEvent& aOnGetImage = {});

private:
    QString fHtml;
};

} // namespace velkora
