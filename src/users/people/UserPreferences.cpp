#include "users/people/UserPreferences.h"

#include "foundation/core/Lists.h"
#include "users/storage/XmlFields.h"

namespace velkora {
namespace {

constexpr int cDefaultZoom = 100;

/// A stored order counts only when it arranges the same elements as the default one.
void TransferOrder(const tXmlFields& aXml, tGUIelementOrder& aOrder)
{
    std::vector<int> lOrdinals;
    for (const tVisibleElement lElement : aOrder.Elements())
        lOrdinals.push_back(Ordinal(lElement));
    const std::vector<int> lBefore = lOrdinals;
    aXml.Field("instruments", lOrdinals);
    if (!std::ranges::is_permutation(lOrdinals, lBefore))
        return;

    tVisibleElementList lElements;
    for (const int lOrdinal : lOrdinals)
        lElements.push_back(static_cast<tVisibleElement>(lOrdinal));
    aOrder.SetAsArray(std::move(lElements));
}

} // namespace

tUserPreferences::tUserPreferences()
{
    std::ranges::fill(fStaffZoom, cDefaultZoom);
    for (const tExerciseID lKind : cAllExercises)
        fGUIorders[lKind].SetDefault(lKind);
}

void tUserPreferences::ResetToDefault()
{
    Language = std::exchange(*this, {}).Language;
}

std::optional<bool> tUserPreferences::GetControlledSettingBool(tControlledSetting aSetting) const
{
    return aSetting == lsPlayToneOnClick ? std::optional(fPlayToneOnClick) : std::nullopt;
}

bool tUserPreferences::SetControlledSettingBool(tControlledSetting aSetting, bool aChecked)
{
    if (aSetting == lsPlayToneOnClick)
        fPlayToneOnClick = aChecked;
    return aSetting == lsPlayToneOnClick;
}

void tUserPreferences::Transfer(const tXmlFields& aXml)
{
    aXml.Field("language", Language);
    aXml.Field("options", fOptions, tUserSettingBoolean::usbStaffJazzStyle);
    aXml.Field("autoNewQuestionThreshold", fIntegers[tUserSettingInteger::usiAutoNewQuestionThreshold], 0, 100);
    aXml.Field("playToneOnClick", fPlayToneOnClick);
    aXml.Field("resultColumnWidths", ResultColumnWidths);
    for (const tExerciseID lKind : cAllExercises) {
        const tXmlFields lExercise = aXml.Group("exercise", cExerciseShortNames.Name(lKind));
        lExercise.Field("autoEvaluate", fAutoEvaluate[lKind], tAutoAnswerFileV6::aaCorrectAnswer);
        TransferOrder(lExercise, fGUIorders[lKind]);
    }
    for (int lIndex = 0; int& lZoom : fStaffZoom)
        aXml.Group("staff", QString::number(lIndex++)).Field("zoom", lZoom, 10, 1000);
}

} // namespace velkora
