#pragma once

#include "controls/buttons/SkinBtn.h"
#include "controls/exercise/ButtonSettings.h"
#include "foundation/core/Enums.h"
#include "foundation/help/HelpTopic.h"
#include "foundation/platform/System.h"
#include "music/instruments/InstrumentTypes.h"

namespace velkora {

/// The bar in the middle of the exercise screen: two large buttons at each end, on F5 to F8, and between them a line
/// of text or stars, a second line, a thumb and the silent-mode symbol. It starts with the exercise screen's look, 112
/// high. Its contents margins are its padding. A button number outside 0 to 3 throws, unless stated otherwise.
class tCtrlBtnHost : public tCtrlDoubleBuffer, public iMultiHelpTopic {
public:
    /// At twice the logical resolution.
    struct tPictures {
        tEnumArray<tCtrlBtnImageKind::cbiThumbsDown, QImage> ImageList;
        QImage BackGround;
        QImage SilentMode;

        /// The application's own.
        static tPictures FromAssets();
    };

    static constexpr int cPerfectRating = 6;

    explicit tCtrlBtnHost(QWidget* aParent = nullptr);

    void SetPictures(const tPictures& aPictures);
    /// Shared by the four buttons.
    tSBTextSettings& ButtonTextSettings() { return fButtonTextSettings; }

    tCtrlSkinBtnBase& GetButton(int aIndex) const;
    QAction* GetButtonAction(int aIndex) const;
    /// The handler gets the button's number, or `cStopButtonTag` from the playing button.
    void SetButtonActionExecuteEvent(tIntegerNotifyEvent aEvent) { fOnExecute = std::move(aEvent); }
    /// Runs the enabled action that has this shortcut, if there is one.
    bool ProcessShortCut(QKeyCombination aKey);

    /// Borrowed: set null before the settings are destroyed.
    tCtrlBtnSettings* ButtonSettings() const { return fButtonSettings; }
    void SetButtonSettings(tCtrlBtnSettings* aSettings);
    /// Shows what the settings now say of the button.
    void UpdateButton(int aIndex);
    void SetButtonText(int aIndex, const QString& aText);
    /// Second lines on the repeat button and on the last one.
    void SetPlayQuestionLimitText(const QString& aText);
    void SetTimeLimitText(const QString& aText);

    /// Turns a button into Stop, and the one before back; -1 for none. True when anything changed.
    bool SetPlayingButton(int aButtonIndex);
    /// Runs the action of the playing button, if there is one.
    void StopPlaying();
    /// False for a button that does not exist or is disabled.
    bool SetFocusedButton(int aIndex, bool aShowFocus);

    /// A text and stars exclude each other. The rating is 0 to 5 or `cPerfectRating`; any other shows no stars.
    const QString& InfoText() const { return fInfoText; }
    void SetInfoText(const QString& aText);
    int StarRating() const { return fStarRating; }
    void SetStarRating(int aRating);
    /// A new second line also ends the temporary one, which is shown in its place while it is not empty.
    const QString& InfoTextSub() const { return fInfoTextSub; }
    void SetInfoTextSub(const QString& aText);
    const QString& InfoTextSubTmp() const { return fInfoTextSubTmp; }
    void SetInfoTextSubTmp(const QString& aText) { Change(fInfoTextSubTmp, aText); }
    /// Positive for up, negative for down, 0 for none.
    int ThumbsUpDown() const { return fThumbsUpDown; }
    void SetThumbsUpDown(int aValue) { Change(fThumbsUpDown, aValue); }
    bool ShowSilentModeSymbol() const { return fShowSilentModeSymbol; }
    void SetShowSilentModeSymbol(bool aValue) { Change(fShowSilentModeSymbol, aValue); }

    /// Chooses the bar's height and margins.
    tScreenSizeAdaption ScreenSizeAdaption() const { return fScreenSizeAdaption; }
    void SetScreenSizeAdaption(tScreenSizeAdaption aValue);
    /// Raises the side margins to at least this.
    void SetSafeSideMargin(int aMargin);

    tHelpTopicDataArray GetHelpTopics() const override;

    tTabAction OnTabAction;

protected:
    void InternalPaint(QPainter& aPainter) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateButton(int aIndex);
    void ApplySize();
    void ArrangeButtons();
    void ShowButtonImage(int aIndex);
    void Navigate(int aButtonID, tButtonNavigation aNavigation, bool aIsKeyDown);
    void FocusNeighbor(int aButtonID, int aStep);

    const QString& ShownSubText() const { return fInfoTextSubTmp.isEmpty() ? fInfoTextSub : fInfoTextSubTmp; }
    QRectF InfoArea() const;
    QRectF InfoTextRect() const;
    QRectF SilentSymbolRect() const;
    void PaintBackground(QPainter& aPainter) const;
    void PaintStars(QPainter& aPainter) const;
    void PaintTexts(QPainter& aPainter) const;
    void PaintThumb(QPainter& aPainter) const;

    tPictures fPictures;
    tSBTextSettings fButtonTextSettings;
    tCtrlBtnSettings* fButtonSettings = nullptr;
    std::array<tCtrlSkinBtnBase*, cControlButtonCount> fButtonList{};
    tIntegerNotifyEvent fOnExecute;
    QString fInfoText;
    QString fInfoTextSub;
    QString fInfoTextSubTmp;
    int fStarRating = 0;
    int fThumbsUpDown = 0;
    int fPlayingButtonIndex = -1;
    bool fShowSilentModeSymbol = true;
    tScreenSizeAdaption fScreenSizeAdaption = tScreenSizeAdaption::ssaNormal;
};

} // namespace velkora
