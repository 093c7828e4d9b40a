#pragma once

#include "controls/exercise/ButtonSettings.h"
#include "foundation/core/EnumSet.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Events.h"
#include "music/instruments/InstrumentTypes.h"

#include <QString>

#include <functional>

namespace velkora {

class tTimeSignature;

/// What an exercise tells the exercise screen. Each value is of one kind: a text, a flag, a number, or a notification
/// that carries nothing. Never reorder them: `cExcGuiPropertyNames` follows this order.
enum class tExcGuiProperty : std::uint8_t {
    egpCanPlayTonic,
    egpAssigned,
    egpUpdateWorkarea,
    egpTempGroupVisible,
    egpInitialHintsVisible,
    egpSetButtonFocus,
    egpQuestionProgFixedQuestions,
    egpQuestionProgSupplQuestions,
    egpQuestionProgSelected,
    egpQuestionProgSetResult, ///< 0 wrong, 1 almost correct, 2 correct, 3 answered without a shown verdict.
    egpQuestionProgReset,
    egpUpdateCtrlBtn,      ///< The index of the control button whose setting changed.
    egpPlayingButtonIndex, ///< -1 for none.
    egpStopPlaying,
    egpInfoText,
    egpInfoTextSub,
    egpInfoTextSubTmp, ///< Shown in place of the second line while not empty.
    egpTimeLimitText,
    egpPlayQuestionLimitText,
    egpThumpsUpDown, ///< 1 up, -1 down, 0 none.
    egpStarRating,   ///< 1 to 6.
    egpSilentModeSymbol,
    egpFlowControlVisible,
    egpFlowRefresh,
    egpFlowLargeIcons,
    egpFlowTimeSignature, ///< `FlowTimeSignature` changed.
    egpFlowRepetitionSign,
    egpFlowContinousSign,
    egpFlowAnswerText,
    egpFlowBarIsTone,
    egpFlowBarHighlight, ///< Counted over all six groups of bar lights.
    egpFlowBarsTonality,
    egpFlowBarsFirstTone,
    egpFlowBarsCountInQuestion,
    egpFlowBarsQuestion,
    egpFlowBarsCountInAnswer,
    egpFlowBarsAnswer,
    egpStaffZoom, ///< In percent.
    egpStaffScrollToStart,
    egpStaffAutoZoomTwoRows,
    egpStaffAutoZoomBars,
    egpStaffPlayCursorEnabled,
    egpStaffResetPlayCursor,
    egpStaffSelectedItemMode,
    egpStaffRecalculateAll,
    egpStaffShowClaps,
    egpShowPitchCurve,
    egpSolfegeReduceHeight,
    egpTextRefresh,
    egpMidiInEnabled
};
using tExcGuiPropertySet = tEnumSet<tExcGuiProperty>;
inline constexpr tExcGuiProperty cLastExcGuiProperty = tExcGuiProperty::egpMidiInEnabled;
inline constexpr auto cExcGuiPropertyNames = EnumNames<tExcGuiProperty>(
    "egpCanPlayTonic", "egpAssigned", "egpUpdateWorkarea", "egpTempGroupVisible", "egpInitialHintsVisible",
    "egpSetButtonFocus", "egpQuestionProgFixedQuestions", "egpQuestionProgSupplQuestions", "egpQuestionProgSelected",
    "egpQuestionProgSetResult", "egpQuestionProgReset", "egpUpdateCtrlBtn", "egpPlayingButtonIndex", "egpStopPlaying",
    "egpInfoText", "egpInfoTextSub", "egpInfoTextSubTmp", "egpTimeLimitText", "egpPlayQuestionLimitText",
    "egpThumpsUpDown", "egpStarRating", "egpSilentModeSymbol", "egpFlowControlVisible", "egpFlowRefresh",
    "egpFlowLargeIcons", "egpFlowTimeSignature", "egpFlowRepetitionSign", "egpFlowContinousSign", "egpFlowAnswerText",
    "egpFlowBarIsTone", "egpFlowBarHighlight", "egpFlowBarsTonality", "egpFlowBarsFirstTone",
    "egpFlowBarsCountInQuestion", "egpFlowBarsQuestion", "egpFlowBarsCountInAnswer", "egpFlowBarsAnswer",
    "egpStaffZoom", "egpStaffScrollToStart", "egpStaffAutoZoomTwoRows", "egpStaffAutoZoomBars",
    "egpStaffPlayCursorEnabled", "egpStaffResetPlayCursor", "egpStaffSelectedItemMode", "egpStaffRecalculateAll",
    "egpStaffShowClaps", "egpShowPitchCurve", "egpSolfegeReduceHeight", "egpTextRefresh", "egpMidiInEnabled");

using enum tExcGuiProperty;

inline constexpr tExcGuiPropertySet cExcGuiString{egpInfoText,      egpInfoTextSub,           egpInfoTextSubTmp,
                                                  egpTimeLimitText, egpPlayQuestionLimitText, egpFlowAnswerText};
inline constexpr tExcGuiPropertySet cExcGuiBoolean{
    egpCanPlayTonic,           egpTempGroupVisible,      egpInitialHintsVisible, egpSilentModeSymbol,
    egpFlowControlVisible,     egpFlowLargeIcons,        egpFlowContinousSign,   egpFlowBarIsTone,
    egpStaffPlayCursorEnabled, egpStaffSelectedItemMode, egpStaffShowClaps,      egpShowPitchCurve,
    egpSolfegeReduceHeight,    egpMidiInEnabled};
inline constexpr tExcGuiPropertySet cExcGuiInteger{egpSetButtonFocus,
                                                   egpQuestionProgFixedQuestions,
                                                   egpQuestionProgSupplQuestions,
                                                   egpQuestionProgSelected,
                                                   egpQuestionProgSetResult,
                                                   egpUpdateCtrlBtn,
                                                   egpPlayingButtonIndex,
                                                   egpThumpsUpDown,
                                                   egpStarRating,
                                                   egpFlowRepetitionSign,
                                                   egpFlowBarHighlight,
                                                   egpFlowBarsTonality,
                                                   egpFlowBarsFirstTone,
                                                   egpFlowBarsCountInQuestion,
                                                   egpFlowBarsQuestion,
                                                   egpFlowBarsCountInAnswer,
                                                   egpFlowBarsAnswer,
                                                   egpStaffZoom,
                                                   egpStaffAutoZoomBars};
inline constexpr tExcGuiPropertySet cExcGuiNotify{egpAssigned,
                                                  egpUpdateWorkarea,
                                                  egpQuestionProgReset,
                                                  egpStopPlaying,
                                                  egpFlowRefresh,
                                                  egpFlowTimeSignature,
                                                  egpStaffScrollToStart,
                                                  egpStaffAutoZoomTwoRows,
                                                  egpStaffResetPlayCursor,
                                                  egpStaffRecalculateAll,
                                                  egpTextRefresh};

/// The one handler of a bag: the exercise screen's, while the exercise is selected.
using tOnExcGuiPropertyChanged = std::function<void(tExcGuiProperty aProperty)>;

/// The groups of the bar lights, in the order in which they are drawn.
enum class tFlowBarGroup : std::uint8_t {
    fbgTonality,
    fbgFirstTone,
    fbgCountInQuestion,
    fbgQuestion,
    fbgCountInAnswer,
    fbgAnswer
};

/// Typed values by property. Every setter calls the handler, also when the value did not change, so that a caller
/// can trigger the screen again; it runs inside the setter. A property used with the wrong kind warns and does nothing.
class tExcGuiProperties {
public:
    tExcGuiProperties();
    tExcGuiProperties(const tExcGuiProperties&) = delete;
    tExcGuiProperties& operator=(const tExcGuiProperties&) = delete;
    virtual ~tExcGuiProperties() = default;

    /// Empty, false and -1 for a property of another kind.
    QString GetStringValue(tExcGuiProperty aProperty) const;
    void SetStringValue(tExcGuiProperty aProperty, const QString& aValue);
    bool GetBooleanValue(tExcGuiProperty aProperty) const;
    void SetBooleanValue(tExcGuiProperty aProperty, bool aValue);
    int GetIntegerValue(tExcGuiProperty aProperty) const;
    void SetIntegerValue(tExcGuiProperty aProperty, int aValue);
    void NotifyGUI(tExcGuiProperty aProperty);

    /// Lights the bar of a group, counted over the groups before it.
    void SetBarHighlightBySection(tFlowBarGroup aGroup, int aBar);

    const tOnExcGuiPropertyChanged& OnPropertyChanged() const { return fOnPropertyChanged; }
    /// Reports `egpAssigned` to the new handler at once.
    void SetOnPropertyChanged(tOnExcGuiPropertyChanged aHandler);

    /// Borrowed from the exercise's score, and may be null.
    const tTimeSignature* FlowTimeSignature() const { return fFlowTimeSignature; }
    void SetFlowTimeSignature(const tTimeSignature* aTimeSignature);

private:
    void Changed(tExcGuiProperty aProperty) const;

    tEnumArray<cLastExcGuiProperty, QString> fStringValues;
    tEnumArray<cLastExcGuiProperty, bool> fBooleanValues;
    tEnumArray<cLastExcGuiProperty, int> fIntegerValues;
    tOnExcGuiPropertyChanged fOnPropertyChanged;
    const tTimeSignature* fFlowTimeSignature = nullptr;
};

/// The whole contract between an exercise and the exercise screen: the typed values, the four control buttons, and
/// which screen elements the exercise wants, in which order. An exercise never touches a control.
class tExGuiState : public tExcGuiProperties {
public:
    tExGuiState();

    tCtrlBtnSettings& CtrlBtnSettings() { return fCtrlBtnSettings; }
    const tCtrlBtnSettings& CtrlBtnSettings() const { return fCtrlBtnSettings; }
    /// Throws for an index outside 0 to 3.
    tCtrlBtnSetting& ButtonSetting(int aIndex);
    void SetCtrlBtnEnabled(int aIndex, bool aEnabled);
    /// -1 for none. With the flag, a button that plays also takes the focus.
    void SetCtrlBtnPlaying(int aIndex, bool aFocus);
    /// Only an enabled button of 0 to 3 can take it.
    bool SetCtrlBtnFocus(int aIndex);

    tVisibleElements VisibleElementsRaw() const { return fVisibleElements; }
    /// Without the temporarily hidden group while `egpTempGroupVisible` is off.
    tVisibleElements VisibleElements() const;
    void SetVisibleElement(tVisibleElement aElement, bool aVisible);
    /// The control buttons and the question progress always are.
    bool IsVisible(tVisibleElement aElement, bool aIncludeTempHidden) const;
    /// Top, upper, middle, lower and bottom band.
    tVisibleElementList GetElementOrder() const;
    tVisibleElementList GetVisibleOrder(bool aIncludeTempHidden) const;

    const tVisibleElementList& UpperElementOrder() const { return fUpperElements; }
    void SetUpperElementOrder(tVisibleElementList aOrder) { fUpperElements = std::move(aOrder); }
    const tVisibleElementList& LowerElementOrder() const { return fLowerElements; }
    void SetLowerElementOrder(tVisibleElementList aOrder) { fLowerElements = std::move(aOrder); }
    tVisibleElements TempHiddenGroup() const { return fTempHiddenGroup; }
    void SetTempHiddenGroup(tVisibleElements aGroup) { fTempHiddenGroup = aGroup; }
    tVisibleElement TempHiddenGroupPlaceholder() const { return fTempHiddenGroupPlaceholder; }
    void SetTempHiddenGroupPlaceholder(tVisibleElement aElement) { fTempHiddenGroupPlaceholder = aElement; }
    bool LargeStaffRequested() const { return fLargeStaffRequested; }
    void SetLargeStaffRequested(bool aValue) { fLargeStaffRequested = aValue; }

    /// Where a kind puts its button instruments in the control bar; -1 for none.
    int SolfegeBtnIndex = -1;
    int QualityBtnIndex = -1;
    int MultipleChoiceBtnIndex = -1;

private:
    tVisibleElements fVisibleElements;
    tVisibleElementList fTopElements;
    tVisibleElementList fMiddleElements;
    tVisibleElementList fBottomElements;
    tVisibleElementList fUpperElements;
    tVisibleElementList fLowerElements;
    bool fLargeStaffRequested = false;
    tVisibleElements fTempHiddenGroup;
    tVisibleElement fTempHiddenGroupPlaceholder = tVisibleElement::ewNone;
    tCtrlBtnSettings fCtrlBtnSettings;
};

} // namespace velkora
