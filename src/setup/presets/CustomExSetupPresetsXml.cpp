// Reading and writing the list of presets, and the titles of those from the factory.

#include "setup/presets/CustomExSetupPresets.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "library/scores/ScoreLibraryBase.h"
#include "setup/TextIds.h"

namespace velkora {

namespace {

/// None for the default preset and for a user's.
std::optional<int> NumberedTitleID(const tExSetupPreset& aPreset)
{
    // The default preset and a user's leave before the prefix is checked, so only a malformed
    // factory id is reported.
    const QString& lID = aPreset.FactoryID();
    const QString lPrefix = tExSetupPreset::cFactoryIDPrefix;
    if (!aPreset.IsFactory() || aPreset.IsFactoryDefault()
        || !Check(lID.startsWith(lPrefix),
                  "_WARNINTERNAL_tCustomExSetupPresets.LoadFactoryTitlesLanguage: Expected Factory Preset ID to begin "
                  "with \"fi\": %s",
                  lID))
        return std::nullopt;

    bool lIsNumber = false;
    const int lNumber = lID.sliced(lPrefix.size()).toUShort(&lIsNumber);
    if (!Check(lIsNumber,
               "_WARNINTERNAL_tCustomExSetupPresets.LoadFactoryTitlesLanguage: Invalid Factory Preset ID: %s", lID))
        return std::nullopt;
    // The digits after the prefix are an offset into the text table: "fi12" gives
    // FactoryPresetTitles + 12. A bare "fi", or a number above 65535, does not convert and has no
    // title id.
    return text::FactoryPresetTitles + lNumber;
}

} // namespace

void tCustomExSetupPresets::LoadFromXMLStream(tStream& aStream, bool aIsFactoryPreload)
{
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc(OSStreamContents(aStream), xePlainText);
    if (!lDocument)
        return;
    const tXmlNode lRoot = lDocument->document_element();
    // The user's presets are removed only inside ReadFromXMLnode, so a document that is turned
    // down here leaves the list as it was.
    if (xml::Name(lRoot) == cRootElement && xml::Attribute(lRoot, "version") == cDocumentVersion)
        ReadFromXMLnode(lRoot, tLessonVersion::lv71, aIsFactoryPreload);
}

void tCustomExSetupPresets::ReadFromXMLnode(tXmlNode aNode, tLessonVersion aLessonVersion, bool aIsFactoryPreload)
{
    RemoveUserPresets();
    for (const tXmlNode lElement : aNode.children("preset")) {
        // Declared outside the guarded call, so that the report can still tell which step was
        // reached. Each element has its own guard: a failure in one does not keep the next from
        // being read.
        int lStep = 0;
        Guarded(
            omtExceptionInternal,
            [&] { return QString("tCustomExSetupPresets.ReadFromXMLnode: DebugStep=%1").arg(lStep); },
            [&] { ReadPresetElement(lElement, aLessonVersion, aIsFactoryPreload, lStep); });
    }
}

void tCustomExSetupPresets::ReadPresetElement(tXmlNode aNode, tLessonVersion aLessonVersion, bool aIsFactoryPreload,
                                              int& aStep)
{
    aStep = 1;
    // A number outside the enumeration counts as excNone, and the element is then passed over.
    const tExerciseID lKind =
        EnumFromOrdinal(xml::Attribute(aNode, "exid").toInt(), cLastExerciseID).value_or(tExerciseID::excNone);
    if (lKind == tExerciseID::excNone)
        return;
    const bool lIsSelected = xml::Attribute(aNode, "selected") == "true";
    const QString lFactoryID = xml::Attribute(aNode, "factory");
    Check(!aIsFactoryPreload || !lFactoryID.isEmpty(),
          "_WARNINTERNAL_tCustomExSetupPresets.ReadFromXMLnode: Factory preload with no factory ID");

    aStep = 2;
    // The factory's own presets are all new; a user file refers to those that it changed or selected.
    const tExSetupPresetPtr lExisting = aIsFactoryPreload || lFactoryID.isEmpty() ? nullptr
                                        : lFactoryID == tExSetupPreset::cDefaultFactoryID
                                            ? GetDefault(lKind)
                                            : GetFactory(lKind, lFactoryID);
    aStep = 3;
    // A factory id that is no longer found in the list gets a new preset under the same id. It
    // survives only if the element holds a setup of its own; one that merely selects fails to read
    // below and is dropped.
    const tExSetupPresetPtr lPreset =
        lExisting ? lExisting : std::make_shared<tExSetupPreset>(lKind, lFactoryID, QString());
    aStep = 4;
    // WriteToXMLnode of the preset writes no setup for a selected, unmodified factory preset.
    // Reading such an element would fail for want of one, so here it only moves the selection.
    const bool lOnlySelects = lExisting && lIsSelected && !tExSetupPreset::HoldsModifiedSetup(aNode);
    aStep = 5;
    // After a failure an existing preset falls back to its saved setup, while a new one never
    // enters the list. Neither becomes selected.
    if (!lOnlySelects && !lPreset->ReadFromXMLnode(aNode, aLessonVersion, aIsFactoryPreload)) {
        lPreset->ClearModified();
        return;
    }
    aStep = 6;
    if (!lExisting)
        fPresets.push_back(lPreset);
    // Not `SetSelected`, which would drop the modified copy that has just been read.
    if (lIsSelected)
        fSelectedPreset[lKind] = lPreset;
}

void tCustomExSetupPresets::WriteToXMLnode(tXmlNode aNode, tLessonVersion aLessonVersion)
{
    for (const tExSetupPresetPtr& lPreset : fPresets) {
        const bool lIsSelected = lPreset == GetSelected(lPreset->ExerciseID());
        // A user's preset is always written, a factory one only when it is modified or selected.
        // The default preset is selected from construction, so its selection alone needs no entry:
        // an unmodified "fi12" is written while selected, an unmodified "default" never is.
        if (!lPreset->IsFactory() || lPreset->IsModified() || (lIsSelected && !lPreset->IsFactoryDefault()))
            lPreset->WriteToXMLnode(aNode, aLessonVersion, lIsSelected);
    }
}

void tCustomExSetupPresets::PostProcessPresetLoad()
{
    if (fScoreLibrary)
        fScoreLibrary->Refresh();
    // The order matters. The library is refreshed before the presets look for scores in it, and
    // the custom tones of all presets are merged before VerifySelectedChords, which would
    // otherwise drop their ids as unknown.
    for (const tExSetupPresetPtr& lPreset : fPresets) {
        lPreset->PostProcessLoad(fScoreLibrary);
        lPreset->MapCustomToneDefs();
    }
    VerifySelectedChords(tExerciseID::excNone);
}

void tCustomExSetupPresets::LoadFactoryTitlesLanguage()
{
    for (const tExSetupPresetPtr& lPreset : fPresets) {
        // The default preset has a text of its own because NumberedTitleID gives it none. A user's
        // preset gets no id and keeps its title, as does a factory preset whose text is empty in
        // the loaded language.
        const std::optional<int> lTitleID =
            lPreset->IsFactoryDefault() ? text::DefaultPreset : NumberedTitleID(*lPreset);
        if (lTitleID && !Text(*lTitleID).isEmpty())
            lPreset->SetTitle(Text(*lTitleID));
    }
}

void tCustomExSetupPresets::CopyFactoryPresetTitlesToClipboard() const
{
    QString lLines;
    // The default preset's title is left out, since it has no numbered id.
    for (const tExSetupPresetPtr& lPreset : fPresets)
        if (const std::optional<int> lTitleID = NumberedTitleID(*lPreset))
            lLines += OSFormat("%d=%s\n", *lTitleID, lPreset->Title());
    OSSetClipboardText(lLines);
}

} // namespace velkora
