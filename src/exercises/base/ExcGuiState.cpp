/*
 * Keeps the values an exercise shows in one array per kind, indexed by property, and tells a
 * single handler which property was touched. Each typed access first checks that the property
 * belongs to the matching kind set. The setters store first and then call the handler, which gets
 * only the property and reads the value back through a getter. The state class builds on this:
 * changes to the control buttons travel as integer properties holding a button index. Element
 * visibility and order are plain data that the screen asks for, and changing them calls no
 * handler.
 */
#include "exercises/base/ExcGuiState.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"

namespace velkora {

namespace {

// The `%s` in the message receives the property's name. Callers must leave on false, before they
// touch an array.
bool CheckKind(tExcGuiPropertySet aKind, tExcGuiProperty aProperty, const char* aMessage)
{
    return Check(aKind.Contains(aProperty), aMessage, cExcGuiPropertyNames.Name(aProperty));
}

} // namespace

tExcGuiProperties::tExcGuiProperties()
{
    // 0 is a valid button index, so "none playing" has to be set explicitly.
    fIntegerValues[egpPlayingButtonIndex] = -1;
}

QString tExcGuiProperties::GetStringValue(tExcGuiProperty aProperty) const
{
    if (!CheckKind(cExcGuiString, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.GetStringValue: Property:%s not in cExcGuiString"))
        return {};
    return fStringValues[aProperty];
}

void tExcGuiProperties::SetStringValue(tExcGuiProperty aProperty, const QString& aValue)
{
    if (!CheckKind(cExcGuiString, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.SetStringValue: Property:%s not in cExcGuiString"))
        return;
    fStringValues[aProperty] = aValue;
    // Must follow the store, because the handler runs now and may read the value back.
    Changed(aProperty);
}

bool tExcGuiProperties::GetBooleanValue(tExcGuiProperty aProperty) const
{
    if (!CheckKind(cExcGuiBoolean, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.GetBooleanValue: Property:%s not in cExcGuiBoolean"))
        return false;
    return fBooleanValues[aProperty];
}

void tExcGuiProperties::SetBooleanValue(tExcGuiProperty aProperty, bool aValue)
{
    if (!CheckKind(cExcGuiBoolean, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.SetBooleanValue: Property:%s not in cExcGuiBoolean"))
        return;
    fBooleanValues[aProperty] = aValue;
    Changed(aProperty);
}

int tExcGuiProperties::GetIntegerValue(tExcGuiProperty aProperty) const
{
    // The -1 returned here is also a regular value of some properties, such as
    // `egpPlayingButtonIndex`, so it does not prove a wrong kind.
    if (!CheckKind(cExcGuiInteger, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.GetIntegerValue: Property:%s not in cExcGuiInteger"))
        return -1;
    return fIntegerValues[aProperty];
}

void tExcGuiProperties::SetIntegerValue(tExcGuiProperty aProperty, int aValue)
{
    if (!CheckKind(cExcGuiInteger, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.SetIntegerValue: Property:%s not in cExcGuiInteger"))
        return;
    fIntegerValues[aProperty] = aValue;
    Changed(aProperty);
}

void tExcGuiProperties::NotifyGUI(tExcGuiProperty aProperty)
{
    if (!CheckKind(cExcGuiNotify, aProperty,
                   "_WARNINTERNAL_tExcGuiProperties.NotifyGUI: Property:%s not in cExcGuiNotify"))
        return;
    Changed(aProperty);
}

// Turns a bar within a group into an index over all groups. With counts of 2, 1 and 4 for
// tonality, first tone and question count-in, bar 0 of `fbgQuestion` becomes 0 + 2 + 1 + 4 = 7.
// The counts are read now, so set them before calling; a later change does not move the highlight.
void tExcGuiProperties::SetBarHighlightBySection(tFlowBarGroup aGroup, int aBar)
{
    // The groups that come before each group, in drawing order.
    static constexpr std::array cGroupCounts = {egpFlowBarsTonality, egpFlowBarsFirstTone, egpFlowBarsCountInQuestion,
                                                egpFlowBarsQuestion, egpFlowBarsCountInAnswer};
    int lHighlight = aBar;
    // The table must keep the order of `tFlowBarGroup`. It needs no entry for the answer group, as
    // nothing comes after that.
    for (int lGroup = 0; lGroup < Ordinal(aGroup) && lGroup < CountOf(cGroupCounts); ++lGroup)
        lHighlight += fIntegerValues[cGroupCounts[static_cast<std::size_t>(lGroup)]];
    SetIntegerValue(egpFlowBarHighlight, lHighlight);
}

void tExcGuiProperties::SetOnPropertyChanged(tOnExcGuiPropertyChanged aHandler)
{
    fOnPropertyChanged = std::move(aHandler);
    // Comes after the assignment, so the new handler gets the report and the replaced one does
    // not.
    Changed(egpAssigned);
}

void tExcGuiProperties::SetFlowTimeSignature(const tTimeSignature* aTimeSignature)
{
    // Only the pointer is kept, so the time signature must outlive its use here or be replaced
    // first.
    fFlowTimeSignature = aTimeSignature;
    NotifyGUI(egpFlowTimeSignature);
}

void tExcGuiProperties::Changed(tExcGuiProperty aProperty) const
{
    Fire(fOnPropertyChanged, aProperty);
}

// tExGuiState

tExGuiState::tExGuiState()
    : fVisibleElements{tVisibleElement::ewControlButtons, tVisibleElement::ewQuestionProgress}
    , fTopElements{tVisibleElement::ewQuestionProgress}
    , fMiddleElements{tVisibleElement::ewBarLights, tVisibleElement::ewControlButtons}
    , fBottomElements{tVisibleElement::ewChordQuality}
{
}

tCtrlBtnSetting& tExGuiState::ButtonSetting(int aIndex)
{
    return At(fCtrlBtnSettings.ButtonSettings, aIndex);
}

void tExGuiState::SetCtrlBtnEnabled(int aIndex, bool aEnabled)
{
    ButtonSetting(aIndex).Enabled = aEnabled;
    SetIntegerValue(egpUpdateCtrlBtn, aIndex);
}

void tExGuiState::SetCtrlBtnPlaying(int aIndex, bool aFocus)
{
    SetIntegerValue(egpPlayingButtonIndex, aIndex);
    // -1 clears the playing button and leaves the focus where it was. A disabled button is still
    // reported as playing, but the focus call refuses it.
    if (aIndex >= 0 && aFocus)
        SetCtrlBtnFocus(aIndex);
}

bool tExGuiState::SetCtrlBtnFocus(int aIndex)
{
    // The range tests must come first, since `ButtonSetting` throws for an index outside the
    // range.
    if (aIndex < 0 || aIndex >= cControlButtonCount || !ButtonSetting(aIndex).Enabled)
        return false;
    fCtrlBtnSettings.FocusedButtonIndex = aIndex;
    SetIntegerValue(egpSetButtonFocus, aIndex);
    return true;
}

tVisibleElements tExGuiState::VisibleElements() const
{
    if (GetBooleanValue(egpTempGroupVisible))
        return fVisibleElements;
    // The stored set stays untouched, so switching `egpTempGroupVisible` on brings the group back.
    return fVisibleElements - fTempHiddenGroup;
}

void tExGuiState::SetVisibleElement(tVisibleElement aElement, bool aVisible)
{
    fVisibleElements.Set(aElement, aVisible);
}

bool tExGuiState::IsVisible(tVisibleElement aElement, bool aIncludeTempHidden) const
{
    // The last test looks at the stored set, so it restores temporarily hidden elements but not
    // those switched off through `SetVisibleElement`.
    return VisibleElements().Contains(aElement) || aElement == tVisibleElement::ewControlButtons
           || aElement == tVisibleElement::ewQuestionProgress
           || (aIncludeTempHidden && fVisibleElements.Contains(aElement));
}

tVisibleElementList tExGuiState::GetElementOrder() const
{
    tVisibleElementList lOrder;
    // Bands are joined as they are: an element listed in two bands appears twice, and a visible
    // element in no band does not appear.
    for (const tVisibleElementList* lBand :
         {&fTopElements, &fUpperElements, &fMiddleElements, &fLowerElements, &fBottomElements})
        lOrder.insert(lOrder.end(), lBand->begin(), lBand->end());
    return lOrder;
}

tVisibleElementList tExGuiState::GetVisibleOrder(bool aIncludeTempHidden) const
{
    tVisibleElementList lOrder;
    // Filtering keeps the band order. A new state lists question progress, bar lights, control
    // buttons and chord quality, of which only question progress and control buttons remain.
    for (const tVisibleElement lElement : GetElementOrder())
        if (IsVisible(lElement, aIncludeTempHidden))
            lOrder.push_back(lElement);
    return lOrder;
}

} // namespace velkora
