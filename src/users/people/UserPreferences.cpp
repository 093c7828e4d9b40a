/*
 * Holds a user's settings and moves them to and from XML through one Transfer method that serves
 * both directions. The constructor sets the defaults, and ResetToDefault relies on it. Orders of
 * instruments are stored as plain ordinals and are checked again for their exercise kind when
 * read.
 */
#include "users/people/UserPreferences.h"

#include "foundation/core/Lists.h"
#include "users/storage/XmlFields.h"

namespace velkora {
namespace {

constexpr int cDefaultZoom = 100;

/// The stored order, checked for its exercise kind. An element that this version does not know is left out.
void TransferOrder(const tXmlFields& aXml, tGUIelementOrder& aOrder, tExerciseID aKind)
{
    std::vector<int> lOrdinals;
    for (const tVisibleElement lElement : aOrder.Elements())
        lOrdinals.push_back(Ordinal(lElement));
    aXml.Field("instruments", lOrdinals);
    if (!aXml.IsReading())
        return;

    tVisibleElementList lElements;
    for (const int lOrdinal : lOrdinals)
        if (const auto lElement = EnumFromOrdinal(lOrdinal, tVisibleElement::ewInfoText2))
            lElements.push_back(*lElement);
    // An empty order would name no instrument at all.
    if (lElements.empty())
        return;
    // Reached only when at least one known element was read; otherwise the present order stays.
    aOrder.SetAsArray(std::move(lElements));
    aOrder.ValidityCheck(aKind);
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
    // The exchange puts a newly constructed object in place and returns the old one, whose
    // language is then copied back, so only the language survives.
    Language = std::exchange(*this, {}).Language;
}

std::optional<bool> tUserPreferences::GetControlledSettingBool(tControlledSetting aSetting) const
{
    // No value means that the setting is not kept here, which differs from a setting that is off.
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
        TransferOrder(lExercise, fGUIorders[lKind], lKind);
    }
    // Each zoom is stored under its index, "0" for the first staff, so reordering fStaffZoom would
    // give saved zooms to other staves.
    for (int lIndex = 0; int& lZoom : fStaffZoom)
        aXml.Group("staff", QString::number(lIndex++)).Field("zoom", lZoom, 10, 1000);
}

} // namespace velkora
