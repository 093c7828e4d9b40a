// The "preset" element. Its setups, scores and tones are streams in Base64.

#include "setup/presets/ExSetupPreset.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/streams/Base64.h"
#include "library/scores/StreamScoreLib.h"
#include "setup/model/ChordExSetup.h"
#include "setup/tones/ToneLibrary.h"

namespace velkora {

namespace {

constexpr const char* cSetupElement = "base64";
constexpr const char* cModifiedElement = "base64modified";
constexpr const char* cScoresElement = "scorelib";
constexpr const char* cTonesElement = "toneslib";

/// The place of the first child of that name among the element's children, for reports; -1 when there is none.
int ChildIndex(tXmlNode aNode, const char* aName)
{
    int lIndex = 0;
    for (const tXmlNode lChild : aNode.children()) {
        if (xml::Name(lChild) == aName)
            return lIndex;
        ++lIndex;
    }
    return -1;
}

} // namespace

bool tExSetupPreset::HoldsModifiedSetup(tXmlNode aPresetNode)
{
    return !aPresetNode.child(cModifiedElement).empty();
}

tExSetupPtr tExSetupPreset::ReadSetup(tXmlNode aNode, tLessonVersion aLessonVersion) const
{
    // Most presets hold no modified setup: making one only to find nothing to read would double the cost of a login.
    const QString lText = xml::Text(aNode);
    if (lText.isEmpty())
        return nullptr;
    tExSetupPtr lSetup = tExSetupBaseLegacy::CreateType(ExerciseID());
    if (!lSetup->SetAsBase64(aLessonVersion, lText))
        return nullptr;
    // Before 7.1 a preset had no say in the permissions.
    if (aLessonVersion <= tLessonVersion::lv70)
        lSetup->Permissions().SetDefaultValues();
    return lSetup;
}

bool tExSetupPreset::ReadFromXMLnode(tXmlNode aPresetNode, tLessonVersion aLessonVersion, bool aIsFactoryPreload)
{
    if (!Check(!aPresetNode.empty(), "_WARNINTERNAL_tExSetupPreset.ReadFromXMLnode: aPresetNode not assigned"))
        return false;
    if (aIsFactoryPreload) {
        Check(IsFactory(), "_WARNINTERNAL_tExSetupPreset.ReadFromXMLnode: FactoryPreload does not contain factoryID!");
        Check(!HoldsModifiedSetup(aPresetNode),
              "_WARNINTERNAL_tExSetupPreset.ReadFromXMLnode: FactoryPreload contains a \"modified\" node!");
    }

    // A failure is reported with the step that it ended and the place of the element that was read.
    const auto lRead = [&](int aStep, const char* aElement, const auto& aWork) {
        return Guarded(
            omtExceptionInternal,
            [&] {
                return OSFormat("tExSetupPreset.ReadFromXMLnode: DebugStep:%d lDebugStepLoop:%d", aStep,
                                ChildIndex(aPresetNode, aElement));
            },
            aWork);
    };
    tExSetupPtr lSetup;
    tExSetupPtr lModified;
    if (!lRead(1, cSetupElement, [&] { lSetup = ReadSetup(aPresetNode.child(cSetupElement), aLessonVersion); })
        || !lSetup)
        return false;
    if (!lRead(3, cModifiedElement,
               [&] { lModified = ReadSetup(aPresetNode.child(cModifiedElement), aLessonVersion); }))
        return false;
    const bool lIsFactoryModified = IsFactory() && lModified;
    if (!lRead(5, cTonesElement, [&] {
            SetCustomTonesFromBase64(*lSetup, xml::Text(aPresetNode.child(cTonesElement)), lIsFactoryModified);
        }))
        return false;
    // Without its own scores a preset may still find them in the user's library.
    if (!lRead(4, cScoresElement, [&] { SetScoreLibFromBase64(xml::Text(aPresetNode.child(cScoresElement))); }))
        return false;

    fExSetup = lSetup;
    fExSetupModified = std::move(lModified);
    fTitle = xml::Attribute(aPresetNode, "title");
    return true;
}

void tExSetupPreset::WriteToXMLnode(tXmlNode aParentNode, tLessonVersion aLessonVersion, bool aSelected)
{
    const tXmlNode lNode = xml::AddChild(aParentNode, "preset");
    xml::SetAttribute(lNode, "exid", QString::number(Ordinal(ExerciseID())));
    xml::SetAttribute(lNode, "title", fTitle);
    if (aSelected)
        xml::SetAttribute(lNode, "selected", "true");
    if (IsFactory())
        xml::SetAttribute(lNode, "factory", fFactoryID);
    if (IsFactory() && aSelected && !IsModified())
        return;

    xml::AddChild(lNode, cSetupElement, fExSetup->GetAsBase64(aLessonVersion));
    if (IsModified())
        xml::AddChild(lNode, cModifiedElement, fExSetupModified->GetAsBase64(aLessonVersion));
    if (const QString lScores = GetScoreLibAsBase64(); !lScores.isEmpty())
        xml::AddChild(lNode, cScoresElement, lScores);
    if (const QString lTones = GetCustomTonesAsBase64(); !lTones.isEmpty())
        xml::AddChild(lNode, cTonesElement, lTones);
}

QString tExSetupPreset::GetScoreLibAsBase64() const
{
    const tScoreIDList lIDs = UsedScoreIDs();
    if (lIDs.empty()
        || !Check(fInternalScoreLib,
                  "_WARNINTERNAL_tExSetupPreset.WriteToXMLnode: Preset has scores but no library: %s", fTitle))
        return {};
    // The preset's own library is not trimmed: the setup screen may still hold references to its other scores.
    tStreamScoreLib lUsedScores;
    lUsedScores.CopyScoresFromLibrary(*fInternalScoreLib, lIDs);
    tMemoryStream lStream;
    lUsedScores.SaveToStream(lStream, tVoiceListVersion::vlv80);
    return StreamToBase64(lStream);
}

void tExSetupPreset::SetScoreLibFromBase64(const QString& aText)
{
    if (aText.isEmpty())
        return;
    tMemoryStream lStream(Base64ToBytes(aText));
    InternalScoreLib().LoadFromStream(lStream);
}

QString tExSetupPreset::GetCustomTonesAsBase64() const
{
    std::vector<int> lIDs;
    for (const tExSetupPtr& lSetup : Setups())
        if (lSetup->UsesCustomizedTones())
            lSetup->AsChord()->GetCustomIndexes(lIDs);
    if (lIDs.empty())
        return {};
    const tToneDefinitionListPtr lCustomTones = tToneLibrary::CreateToneDefList(fExSetup->ToneDefinitionType());
    fExSetup->GetToneDefinitionList()->CopyCustomTonesToList(lIDs, *lCustomTones);
    return lCustomTones->GetAsBase64String();
}

void tExSetupPreset::SetCustomTonesFromBase64(const tExSetupBaseLegacy& aSetup, const QString& aText,
                                              bool aIsFactoryModified)
{
    if (aText.isEmpty())
        return;
    // The tones of a modified factory preset join those that came with it from the factory.
    if (!Check(!fLoadedToneDefList || aIsFactoryModified,
               "_WARNINTERNAL_tExSetupPreset.SetCustomTonesFromBase64: fLoadedToneDefList Assigned:%d "
               "lIsFactoryModified:%d",
               1, 0))
        return;
    tMemoryStream lStream(Base64ToBytes(aText));
    auto lType = tToneDefinitionType::tdtNone;
    // Tones of another kind would be merged into a list where they do not belong: the setup keeps its own ids.
    if (!Check(OSStreamRead(lStream, lType) && aSetup.ExerciseSetupType() == tExerciseSetupType::xstChord
                   && lType == aSetup.ToneDefinitionType(),
               "_WARNINTERNAL_tExSetupPreset.SetCustomTonesFromBase64: tones of type %d for a setup of type %d",
               Ordinal(lType), Ordinal(aSetup.ToneDefinitionType())))
        return;
    if (!fLoadedToneDefList || fLoadedToneDefList->ToneDefinitionType() != lType)
        fLoadedToneDefList = tToneLibrary::CreateToneDefList(lType);
    fLoadedToneDefList->LoadFromStream(lStream);
}

} // namespace velkora
