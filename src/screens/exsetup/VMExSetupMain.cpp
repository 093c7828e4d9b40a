/*
 * Keeps the logic behind the setup screen: one model each for chords, rhythms and melodies, and a
 * main model that picks among them by the type of the setup. On showing, the main model hands the
 * setup to the chosen one, which shares or copies it and then runs ExerciseSetupAssigned, where
 * the typed pointers used by the other methods are renewed. Requests for row texts and examples go
 * to the most specific model first and fall back step by step to the base. BeginClicked closes the
 * round: it repairs and validates the setup, saves earlier results if the setup differs, and
 * starts the exercise.
 */
#include "screens/exsetup/VMExSetupMain.h"

#include "courses/catalogue/CourseIcons.h"
#include "courses/state/CourseMode.h"
#include "exercises/base/ExcBase.h"
#include "exercises/list/ExerciseList.h"
#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "kernel/Kernel.h"
#include "library/references/LessonScoreRefList.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/LibScore.h"
#include "music/keys/TonesNaming.h"
#include "music/metre/TimeSignatureList.h"
#include "screens/TextIds.h"
#include "screens/exsetup/SetupPlayback.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/MelodyExSetup.h"
#include "setup/model/RhythmExSetup.h"
#include "setup/tones/ToneDefinitionList.h"
#include "setup/tones/ToneLibrary.h"
#include "sound/player/MidiPlayer.h"
#include "users/people/LocalUsers.h"
#include "users/people/LoginUser.h"
#include "users/texts/EnumString.h"

#include <cmath>

namespace velkora {

using enum tExSetupSettingID;

namespace {

// The key signature of each chromatic root, from C to B.
constexpr std::array cRootKeys{0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};

// Works only for settings that have an integer form, since the stored integer selects the name.
QString EnumText(const tExSetupBaseLegacy& aSetup, tExSetupSettingID aID)
{
    return tEnumString::ExSetupSettingEnums(aID, aSetup.GetSettingInteger(aID));
}

/// "Off" unless the setting is checked.
QString CheckedEnumText(const tExSetupBaseLegacy& aSetup, tExSetupSettingID aCheck, QString aText)
{
    // The caller has built aText before this test, so the getter behind it runs with the setting
    // off as well.
    return aSetup.GetSettingChecked(aCheck) ? aText : Text(text::SettingOff);
}

} // namespace

// The base

void tVMExSetupBase::PrepareToShow(const tExSetupPtr& aExSetup, tExSetupShowMode aShowMode)
{
    fShowMode = aShowMode;
    // The mode decides who owns the setup. In the course editor the pointer is shared, so each
    // change made on the screen lands in the lesson at once; otherwise the screen works on a copy.
    if (aShowMode == tExSetupShowMode::exmCourseEditor) {
        // The lesson's own setup is edited.
        fOwnsExerciseSetup = false;
        fExerciseSetup = aExSetup;
        fExerciseID = aExSetup ? aExSetup->ExerciseID() : tExerciseID::excNone;
    } else {
        // Lets go of a lesson's setup left from the course editor. Without this, SetExerciseID
        // would keep that object when the exercise is the same, and Assign would then overwrite
        // the lesson.
        if (!fOwnsExerciseSetup)
            fExerciseSetup.reset();
        // Has to be set before SetExerciseID, which refuses to work on a setup that is not owned.
        fOwnsExerciseSetup = true;
        // Without a setup given, an owned copy from the last showing stays as it is.
        if (aExSetup) {
            SetExerciseID(aExSetup->ExerciseID());
            if (fExerciseSetup)
                fExerciseSetup->Assign(*aExSetup);
        }
    }
    // Comes last in both branches: the derived models take their typed pointers from
    // fExerciseSetup, which may be a new object by now.
    ExerciseSetupAssigned();
}

void tVMExSetupBase::SetExerciseID(tExerciseID aID)
{
    if (!Check(fOwnsExerciseSetup, "_WARNINTERNAL_tVMExSetupBase.SetExerciseID: fOwnsExerciseSetup=false"))
        return;
    fExerciseID = aID;
    // An object of the same exercise is kept with its settings; one of another exercise is
    // dropped, so that a fresh one is created below. The typed pointers of the derived models are
    // not renewed here; PrepareToShow does that afterwards.
    if (fExerciseSetup && fExerciseSetup->ExerciseID() != aID)
        fExerciseSetup.reset();
    if (!fExerciseSetup)
        fExerciseSetup = tExSetupBaseLegacy::CreateType(aID);
}

// Joins the captions in the order in which the caller lists the settings. There must be a setup,
// which the callers have tested through their typed pointers.
QString tVMExSetupBase::CheckedCaptions(std::initializer_list<tExSetupSettingID> aSettings) const
{
    QStringList lCaptions;
    // The test for support keeps out a setting that is checked in the stored data but does not
    // apply to this exercise.
    for (const tExSetupSettingID lID : aSettings)
        if (fExerciseSetup->GetIsSettingSupported(lID) && fExerciseSetup->GetSettingChecked(lID))
            lCaptions << tEnumString::ExSetupSetting(lID, fExerciseSetup->ExerciseType());
    return lCaptions.join(", ");
}

QString tVMExSetupBase::GetMasterListSettingStr(tExSetupSettingID aSettingID) const
{
    // Rows may ask for their text while no setup is assigned; they then get an empty one.
    if (!fExerciseSetup)
        return {};
    const tExSetupBaseLegacy& lSetup = *fExerciseSetup;
    switch (aSettingID) {
    case ecsQuestionCount:
    case ecsTempo:
    case ecsBars:
    case ecsTones: return QString::number(lSetup.GetSettingInteger(aSettingID));
    case ecsPitchRange: {
        QString lText = tEnumString::ToneRangeOption(lSetup.ToneRangeOption());
        // Only the custom range spells out its two ends after the option's name, as the user chose
        // them freely.
        if (lSetup.ToneRangeOption() == tToneRangeOption::trCustom) {
            const tPitchRangeFileV6 lRange = lSetup.GetCustomToneRange();
            lText += " " + gTonesNaming->GetStdToneNameWoctave(lRange.Lo) + " - "
                     + gTonesNaming->GetStdToneNameWoctave(lRange.Hi);
        }
        return lText;
    }
    // Names the chosen keys or roots themselves where the setup is bound to some, and the kind of
    // transposition otherwise.
    case ecsGRPTransposition: {
        QString lList;
        if (lSetup.RootNKey() == tRootNKeyFileV7::rnkSpecificKey)
            lList = GetKeySignatureList();
        else if (lSetup.RootNKey() == tRootNKeyFileV7::rnkSpecificRoot)
            lList = GetRootToneList();
        // An empty list covers both the kinds without a list and a choice with nothing in it. A
        // list above 50 characters is too long for the row, so the name of the kind stands in: 50
        // still passes, 51 does not.
        if (lList.isEmpty() || lList.size() > 50)
            return tEnumString::RootAndKey(lSetup.RootNKey());
        return lList;
    }
    case ecsPlayTonic:
        return CheckedEnumText(lSetup, ecsPlayTonic, tEnumString::TonicType(lSetup.PlayTonicTypeResolved()));
    default: return {};
    }
}

// A model that does not override this offers no examples.
bool tVMExSetupBase::CanPlayExample(tExSetupSettingID /*aSettingID*/, int /*aEnumValue*/) const
{
    return false;
}

void tVMExSetupBase::PlayExample(tExSetupSettingID aSettingID, int aEnumValue)
{
    if (!fExerciseSetup) {
        Fail("_WARNINTERNAL_tVMExSetupBase.PlayExample: fExerciseSetup not tExSetupBaseLegacy");
        return;
    }
    // The meaning of aEnumValue depends on the setting: a range option here, a tonic type below,
    // and an id or a list position in derived models.
    switch (aSettingID) {
    case ecsPitchRange: {
        // Takes the range of the option in the row, not the one stored in the setup, so that
        // options can be heard before they are chosen. The lowest and the highest tone are played.
        const tPitchRangeFileV6 lRange = fExerciseSetup->GetAToneRange(static_cast<tToneRangeOption>(aEnumValue));
        PlayMidiTones({lRange.Lo, lRange.Hi});
        return;
    }
    case ecsPlayTonic: {
        // The check row plays the tonic type that is chosen.
        const tTonicType lType =
            aEnumValue < 0 ? fExerciseSetup->GetPlayTonicType() : static_cast<tTonicType>(aEnumValue);
        PlayLeadIn(lType, fExerciseSetup->GetTimeSignature(), fExerciseSetup->GetPlayTonicScaleMode(),
                   fExerciseSetup->GetPlayTonicScaleTones());
        return;
    }
    // Derived models pass on what they do not handle, so a setting that is announced as playable
    // but handled nowhere ends up here.
    default:
        Fail("tVMExSetupBase.PlayExample: unsupported SetupSettingID:%s",
             QString(cExSetupSettingNames.Name(aSettingID)));
    }
}

// Answers the text id of a row's help hint, or -1 for no hint. A value of 0 or more asks about one
// option of a group, a negative one about the setting itself.
int tVMExSetupBase::GetHintProgStr(tExSetupSettingID aSettingID, int aEnumValue) const
{
    if (aEnumValue >= 0) {
        // The position in each table is the option's value, so the order must follow the values of
        // the option rows. A new option needs its entry at the matching place.
        static constexpr std::array cTranspositions{ecsTranspRandom, ecsTranspDefKey, ecsLibraryDefinedKey,
                                                    ecsNoTranspose, ecsTranspDefRoot};
        static constexpr std::array cMaterials{ecsMelodyLibrary, ecsMelodyGeneratedPitch, ecsGeneratedRhythm,
                                               ecsMelodyGeneratedPitchRhythm};
        // Translates the option into a setting of its own and asks again with -1: value 1 gives
        // ecsTranspDefKey and so 6415. The -1 also keeps the second call out of this branch.
        if (aSettingID == ecsGRPTransposition) {
            if (!Check(aEnumValue < static_cast<int>(cTranspositions.size()),
                       "tVMExSetupBase.GetHintProgStr: ecsGRPTransposition: Unsupported aEnumValue:%d", aEnumValue))
                return -1;
            return GetHintProgStr(cTranspositions[static_cast<std::size_t>(aEnumValue)], -1);
        }
        if (aSettingID == ecsGRPMusicalMaterial) {
            if (!Check(aEnumValue < static_cast<int>(cMaterials.size()),
                       "tVMExSetupBase.GetHintProgStr: ecsGRPMusicalMaterial: Unsupported aEnumValue:%d", aEnumValue))
                return -1;
            return GetHintProgStr(cMaterials[static_cast<std::size_t>(aEnumValue)], -1);
        }
        // Options of other settings have no hints of their own.
        return -1;
    }
    // Some settings have two hints, one for exercises with a choice of answers and one for the
    // rest.
    const bool lMultipleChoice = fExerciseSetup && fExerciseSetup->GetIsSettingSupported(ecsMultipleChoice);
    int lID = -1;
    switch (aSettingID) {
    case ecsQuestionCount: lID = lMultipleChoice ? 6408 : 6409; break;
    case ecsMultipleChoice: lID = 6462; break;
    case ecsPitchRange: lID = 6422; break;
    case ecsGRPExecution: lID = 6465; break;
    case ecsGRPTransposition: lID = lMultipleChoice ? 6410 : 6411; break;
    case ecsNoTranspose: lID = 6412; break;
    case ecsLibraryDefinedKey: lID = 6413; break;
    case ecsTranspRandom: lID = 6414; break;
    case ecsTranspDefKey: lID = 6415; break;
    case ecsNewKeyEachQuestion: lID = 6416; break;
    case ecsTranspDefRoot: lID = 6418; break;
    case ecsTranspChordRoot: lID = 6419; break;
    case ecsPlayTonic: lID = 6420; break;
    case ecsTempo: lID = 6425; break;
    case ecsBars: lID = 6428; break;
    case ecsTones: lID = 6430; break;
    case ecsGRPTimingModifiers: lID = 6432; break;
    case ecsLibraryQuestionList: lID = 6434; break;
    case ecsLibraryOptions: lID = 6440; break;
    case ecsLibraryShowAccompanying: lID = 6441; break;
    case ecsLibraryConvToRhythm: lID = 6442; break;
    case ecsEmphasizeEvaluated: lID = 6443; break;
    case ecsTimeSignature: lID = 6445; break;
    case ecsNoteValues: lID = 6447; break;
    case ecsGRPMelodyGenerator: lID = 6449; break;
    case ecsLargestInterval: lID = 6454; break;
    case ecsAmbit: lID = 6455; break;
    case ecsFirstLastTone: lID = 6456; break;
    case ecsEvaluationLevel: lID = 6458; break;
    case ecsErrorCount: lID = 6460; break;
    case ecsChordVoicing: lID = 6467; break;
    case ecsChordProgVoicing: lID = 6468; break;
    case ecsCommonTone: lID = 6470; break;
    case ecsGRPOptions: lID = 6472; break;
    case ecsShowIntervalNames: lID = 6473; break;
    case ecsAddDeepRoot: lID = 6474; break;
    case ecsRemove5th: lID = 6475; break;
    case ecsGRPMusicalMaterial: lID = 6402; break;
    case ecsMelodyLibrary: lID = 6403; break;
    case ecsMelodyGeneratedPitch: lID = 6404; break;
    case ecsGeneratedRhythm: lID = 6405; break;
    case ecsMelodyGeneratedPitchRhythm: lID = 6406; break;
    default: return -1;
    }
    // An id whose text is empty counts as no hint, so that no blank hint is shown.
    return Text(lID).isEmpty() ? -1 : lID;
}

// Alternates between two placements on successive calls: -0.4 with true while the flag is clear,
// then -0.3 with false, then again from the start. The result depends on the number of calls
// before, so call it once per hint.
std::pair<double, bool> tVMExSetupBase::NextHelpHintPlacement()
{
    const std::pair<double, bool> lPlacement{0.1 * (fIndentHelpHint ? 1 : 0) - 0.4, !fIndentHelpHint};
    fIndentHelpHint = !fIndentHelpHint;
    return lPlacement;
}

QString tVMExSetupBase::GetKeySignatureList() const
{
    // Goes through the twelve signatures from six flats to five sharps, so the names come out in
    // the order of accidentals and not of pitch.
    QStringList lKeys;
    if (fExerciseSetup)
        for (int lKey = -6; lKey <= 5; ++lKey)
            if (fExerciseSetup->GetKeySignatureSetting(lKey))
                lKeys << gTonesNaming->GetKeyNameMajorMinor(lKey);
    return lKeys.join(" ");
}

QString tVMExSetupBase::GetRootToneList() const
{
    // Roots share the flags of the key signatures; only the order and the naming differ. With 1
    // and 2 set, this lists D (2) before G (1), as cRootKeys rises by semitones, while
    // GetKeySignatureList puts 1 first.
    QStringList lRoots;
    if (fExerciseSetup)
        for (const int lKey : cRootKeys)
            if (fExerciseSetup->GetKeySignatureSetting(lKey))
                lRoots << gTonesNaming->GetKeyName(lKey, tScaleMode::scmMajor, false);
    return lRoots.join(" ");
}

QString tVMExSetupBase::GetDetailListSettingStr(tExSetupSettingID aSettingID) const
{
    if (!fExerciseSetup)
        return {};
    switch (aSettingID) {
    case ecsTranspDefKey: return GetKeySignatureList();
    case ecsTranspDefRoot: {
        // The detail row has less room than the master row: a list above 19 characters is left out
        // altogether, not shortened.
        const QString lList = GetRootToneList();
        return lList.size() > 19 ? QString() : lList;
    }
    // Other settings are shown by the name of their stored value.
    default: return EnumText(*fExerciseSetup, aSettingID);
    }
}

// Chords

void tVMExSetupChord::ExerciseSetupAssigned()
{
    // Null when there is no setup. The methods below test this pointer and then answer with empty
    // or neutral values.
    fExSetupChord = fExerciseSetup ? fExerciseSetup->AsChord() : nullptr;
}

// The answer that stands in for the whole choice when play styles and voicings are heard. With
// nothing checked the id is 0.
int tVMExSetupChord::FirstCheckedID() const
{
    return fExSetupChord && !fExSetupChord->CheckedIDlist().empty() ? fExSetupChord->CheckedIDlist().front() : 0;
}

// Compares against the definitions on offer, not by count, so checked ids that are no longer in
// the list do not matter. A missing or empty list counts as all selected.
bool tVMExSetupChord::AllMultipleChoiceSelected() const
{
    if (!fExSetupChord)
        return false;
    const auto lList = fExSetupChord->GetToneDefinitionList();
    for (int i = 0; lList && i < lList->Count(); ++i)
        if (!fExSetupChord->GetCheckedID(lList->GetDefinedByIndexStatic(i).ChordID))
            return false;
    return true;
}

void tVMExSetupChord::SetAllMultipleChoiceSelected(bool aAll)
{
    if (!fExSetupChord)
        return;
    const auto lList = fExSetupChord->GetToneDefinitionList();
    std::vector<int> lIDs;
    // With aAll false the loop does not run, and the empty list then clears the choice.
    // BeginClicked deals with a choice left empty.
    for (int i = 0; aAll && lList && i < lList->Count(); ++i)
        lIDs.push_back(lList->GetDefinedByIndexStatic(i).ChordID);
    fExSetupChord->SetCheckedIDlist(lIDs);
}

QString tVMExSetupChord::GetMasterListSettingStr(tExSetupSettingID aSettingID) const
{
    if (!fExSetupChord)
        return {};
    switch (aSettingID) {
    // Shows how many answers are checked, not which ones.
    case ecsMultipleChoice: return QString::number(fExSetupChord->CheckedIDlist().size());
    case ecsGRPExecution: return CheckedCaptions({ecsExecSimultan, ecsExecAsc, ecsExecDesc, ecsExecRandom});
    case ecsChordVoicing: return tEnumString::ChordVoicing(fExSetupChord->ChordVoicing());
    case ecsChordProgVoicing: return tEnumString::ChordProgVoicing(fExSetupChord->ChordProg_Voicing());
    case ecsCommonTone:
        return CheckedEnumText(*fExSetupChord, ecsCommonTone,
                               tEnumString::CommonToneOption(fExSetupChord->CommonToneType()));
    default: return tVMExSetupBase::GetMasterListSettingStr(aSettingID);
    }
}

// Must agree with the cases of PlayExample and its base. The range test relies on the order of the
// enumerators: one added between ecsExecSimultan and ecsExecDescOptions becomes playable at once
// and needs its own case there.
bool tVMExSetupChord::CanPlayExample(tExSetupSettingID aSettingID, int /*aEnumValue*/) const
{
    return aSettingID == ecsMultipleChoice || aSettingID == ecsPitchRange
           || (aSettingID >= ecsExecSimultan && aSettingID <= ecsExecDescOptions) || aSettingID == ecsPlayTonic
           || aSettingID == ecsChordVoicing || aSettingID == ecsChordProgVoicing;
}

void tVMExSetupChord::PlayExample(tExSetupSettingID aSettingID, int aEnumValue)
{
    if (!fExSetupChord) {
        tVMExSetupBase::PlayExample(aSettingID, aEnumValue);
        return;
    }
    const auto lList = fExSetupChord->GetToneDefinitionList();
    // Takes the play type by value, so that setting legato does not reach the caller's copy.
    // Without a definition list nothing is played.
    const auto lPlay = [&](int aID, tPlayType aPlayType) {
        aPlayType.SetNoteArticulation(tNoteArticulationFileV6::naLegato);
        if (lList)
            PlayDefinedTones(*lList, aID, &aPlayType);
    };
    const auto lOrder = [&](tPlayMethodFileV6 aMethod) { return fExSetupChord->GetPlayMethodOption(aMethod); };
    // Uses one order for both order fields of the play type. It also builds the harmonic types,
    // despite its name.
    const auto lMelodic = [](tPlayMethodFileV6 aMethod, tPlayCombinationFileV6 aOrder, bool aFirstIsRoot = false) {
        return tPlayType(aMethod, aOrder, aOrder, aFirstIsRoot, tNoteArticulationFileV6::naLegato);
    };
    using enum tPlayMethodFileV6;
    switch (aSettingID) {
    case ecsMultipleChoice:
        // Here aEnumValue is the id of the answer in the row, and the null play type picks the
        // default for that kind of definition.
        if (lList)
            PlayDefinedTones(*lList, aEnumValue, nullptr);
        return;
    case ecsExecSimultan: lPlay(FirstCheckedID(), lMelodic(pcHarmonic, tPlayCombinationFileV6::poForw)); return;
    // The check row plays with the stored order, while the option rows further down play with the
    // order that they stand for.
    case ecsExecAsc: lPlay(FirstCheckedID(), lMelodic(pcAscending, lOrder(pcAscending))); return;
    case ecsExecDesc: lPlay(FirstCheckedID(), lMelodic(pcDescending, lOrder(pcDescending))); return;
    case ecsExecRandom: {
        lPlay(FirstCheckedID(), lMelodic(pcRandom, tPlayCombinationFileV6::poForw,
                                         fExSetupChord->GetOption(tChordExSetupOption::olRandomFirstIsRoot)));
        return;
    }
    case ecsExecAscOptions:
        // The row's value is itself the order to hear, whether or not it is the one stored.
        lPlay(FirstCheckedID(), lMelodic(pcAscending, static_cast<tPlayCombinationFileV6>(aEnumValue)));
        return;
    case ecsExecDescOptions:
        lPlay(FirstCheckedID(), lMelodic(pcDescending, static_cast<tPlayCombinationFileV6>(aEnumValue)));
        return;
    case ecsChordVoicing:
    case ecsChordProgVoicing: {
        // The first play style that is checked, ascending when none is.
        tPlayType lType = lMelodic(pcAscending, lOrder(pcAscending));
        // The order of this list sets the priority: with ascending and random both checked,
        // ascending is heard, and harmonic comes before either.
        for (const tPlayMethodFileV6 lMethod : {pcHarmonic, pcAscending, pcDescending, pcRandom})
            if (fExSetupChord->GetPlayMethod(lMethod)) {
                lType = lMethod == pcHarmonic ? lMelodic(pcHarmonic, tPlayCombinationFileV6::poForw)
                                              : lMelodic(lMethod, lOrder(lMethod));
                break;
            }
        lType.SetNoteArticulation(tNoteArticulationFileV6::naLegato);
        if (!lList)
            return;
        // A chord voicing of 0 or below plays the plain definition. Others step on through the
        // variants at each call, as PlayChordVariant answers the index it really played: after 3
        // of 4 variants, 4 is asked for, 1 is played and stored, and 2 follows.
        if (aSettingID == ecsChordProgVoicing)
            PlayChordProgression(lList->GetDefinedByIDStatic(FirstCheckedID()), lType,
                                 static_cast<tChordProgVoicingFileV5>(aEnumValue));
        else if (aEnumValue <= 0)
            PlayDefinedTones(*lList, FirstCheckedID(), &lType);
        else
            fLastChordVariantIndex =
                PlayChordVariant(lList->GetDefinedByIDStatic(FirstCheckedID()),
                                 static_cast<tChordVoicingFileV6>(aEnumValue), fLastChordVariantIndex + 1, lType);
        return;
    }
    default: tVMExSetupBase::PlayExample(aSettingID, aEnumValue);
    }
}

// Rhythms and melodies

tVMExSetupScoreLib::tVMExSetupScoreLib(bool aForMelody)
    : fNoteValueSelection(aForMelody)
    , fTimeSignatureSelection(aForMelody)
{
    // The two selections write user changes straight into the setup. The pointer is tested at each
    // call because the selections live longer than any one setup.
    fNoteValueSelection.OnNotifyChange = [this] {
        if (fExSetupScoreLib)
            fNoteValueSelection.GetSelected(*fExSetupScoreLib);
    };
    fTimeSignatureSelection.OnNotifyChange = [this] { DoTimeSignatureSelectionChanged(); };
}

void tVMExSetupScoreLib::ExerciseSetupAssigned()
{
    // The base of the rhythm and melody models: both call this first and then take their own typed
    // pointer.
    fExSetupScoreLib = fExerciseSetup ? fExerciseSetup->AsScoreLib() : nullptr;
    if (!fExSetupScoreLib)
        return;
    // From here on the setup is copied into the selections, the opposite direction to the
    // callbacks set in the constructor.
    fNoteValueSelection.SetSelected(*fExSetupScoreLib);
    // A stored metre that is not offered stays until the user picks another.
    tTimeSignatureSelectionItem* lItem = nullptr;
    for (int i = 0; i < fTimeSignatureSelection.Count(); ++i) {
        auto& lCandidate = static_cast<tTimeSignatureSelectionItem&>(fTimeSignatureSelection.Item(i));
        lCandidate.SetSelected(fExSetupScoreLib->TimeSignatures().Contains(lCandidate.TimeSignature()));
        lItem = lCandidate.Selected() ? &lCandidate : lItem;
    }
    // Brings the note values and the swing settings in line with the metres just loaded.
    DoTimeSignatureChanged();
}

void tVMExSetupScoreLib::DoTimeSignatureSelectionChanged()
{
    if (!fExSetupScoreLib)
        return;
    // Has to be read before SetTimeSignatures replaces it, since the tempo below depends on both
    // sets.
    const tTimeSignatureIndexSet lOld = fExSetupScoreLib->TimeSignatures();
    const tTimeSignatureIndexSet lNew = fTimeSignatureSelection.SelectedSet();
    fExSetupScoreLib->SetTimeSignatures(lNew);
    // A ratio between beats exists only if there is one metre before and one after. When several
    // are chosen the tempo stays.
    if (lOld.Count() == 1 && lNew.Count() == 1 && lOld != lNew) {
        // The music keeps its speed in the new beat.
        const double lRatio = static_cast<double>(tTimeSignatureList::GetBeatUnitValue(*lNew.begin()))
                              / tTimeSignatureList::GetBeatUnitValue(*lOld.begin());
        // Rounds to a whole tempo, halves to the even number in the default rounding mode: 45 at a
        // ratio of 0.5 is 22.5 and becomes 22. Switching back and forth can therefore shift the
        // tempo slightly.
        fExSetupScoreLib->SetTempoFixed(static_cast<int>(std::nearbyint(fExSetupScoreLib->TempoFixed() * lRatio)));
    }
    DoTimeSignatureChanged();
}

void tVMExSetupScoreLib::DoTimeSignatureChanged()
{
    // Needs a setup; both callers have tested the pointer before.
    const tTimeSignatureIndexArray lList = tTimeSignatureList::ListTimeSignatures(fExSetupScoreLib->TimeSignatures());
    // With several metres the first one listed decides which note values fit.
    if (Check(!lList.empty(), "_WARNINTERNAL_tVMExSetupScoreLib.DoTimeSignatureChanged: TimeSignatureList is empty"))
        fNoteValueSelection.SetTimeSignature(lList.front());
    // Clears the stored swing settings and does not just hide them, so they stay off when a
    // fitting metre is chosen again.
    if (!AllowSwing()) {
        fExSetupScoreLib->SetSwing8th(false);
        fExSetupScoreLib->SetSwing16th(false);
    }
}

bool tVMExSetupScoreLib::AllowSwing() const
{
    using enum tTimeSignatureIndex;
    if (!fExSetupScoreLib)
        return false;
    // True if nothing remains after taking out the three metres: 3/4 with 4/4 passes, while any
    // other metre beside them fails the test. An empty set passes too.
    return (fExSetupScoreLib->TimeSignatures() - tTimeSignatureIndexSet{ts3_4, ts4_4, ts5_4}).IsEmpty();
}

int tVMExSetupScoreLib::GetScoreRefTempo(const tLessonScoreReference& aReference) const
{
    if (!fExSetupScoreLib)
        return 0;
    // A fixed tempo comes from the setup and applies to whichever score is played; otherwise each
    // score brings its own.
    switch (fExSetupScoreLib->TempoSource()) {
    case tTempoSourceFileV7::tsFixed: return fExSetupScoreLib->TempoFixed();
    case tTempoSourceFileV7::tsScoreLib:
        if (!aReference.Score()) {
            Fail("_WARNINTERNAL_tVMExSetupScoreLib.GetScoreRefTempo: tsScoreLib aScoreReference.Score not assigned");
            return 90;
        }
        return aReference.Score()->Tempo();
    }
    // PlayScoreReference takes 0 as a request for the score's own tempo.
    Fail("_WARNINTERNAL_tVMExSetupScoreLib.GetScoreRefTempo: Unknown TempoSource");
    return 0;
}

const tLessonScoreRefList* tVMExSetupScoreLib::GetScoreReferenceList() const
{
    // Points into the setup, so fetch it again after another setup was assigned.
    return fExSetupScoreLib ? &fExSetupScoreLib->ScoreReferenceList() : nullptr;
}

QString tVMExSetupScoreLib::GetMasterListSettingStr(tExSetupSettingID aSettingID) const
{
    if (!fExSetupScoreLib)
        return {};
    const tScoreLibExSetup& lSetup = *fExSetupScoreLib;
    switch (aSettingID) {
    case ecsTempo:
        // The stored tempo number has no effect while the scores bring their own, so a text
        // replaces it. In other cases the base shows the number.
        if (lSetup.UsesScoreLibrary() && lSetup.TempoSource() == tTempoSourceFileV7::tsScoreLib)
            return Text(text::TempoOfScore);
        break;
    case ecsLibraryQuestionList: {
        const int lCount = lSetup.ScoreReferenceListCount(false);
        // The title needs both counts to be 1: a single question may also come from a longer list,
        // and then no title can be named. The score itself may be missing as well.
        if (lCount == 1 && lSetup.ScoreReferenceList().Count() == 1 && lSetup.ScoreReferenceList()[0].Score())
            return Text(text::OneQuestionInLesson) + " - \"" + lSetup.ScoreReferenceList()[0].Score()->Title() + "\"";
        if (lCount == 1)
            return Text(text::OneQuestionInLesson);
        QString lText = Text(text::QuestionsInLesson, lCount);
        // The order means nothing for a single question, so it is mentioned from two on.
        if (lCount >= 2 && lSetup.RandomOrder())
            lText += OSFormat(" (%s)", Text(text::RandomOrder));
        return lText;
    }
    case ecsLibraryOptions: return lSetup.ShowAllVoices() ? Text(text::AllVoicesShown) : QString();
    case ecsGRPMusicalMaterial: return tEnumString::MelodySource(lSetup.GetMelodySource());
    case ecsTimeSignature: return tTimeSignatureList::ListTimeSignaturesString(lSetup.TimeSignatures());
    case ecsGRPTimingModifiers: return CheckedCaptions({ecsTies, ecsSwing8, ecsSwing16});
    default: break;
    }
    return tVMExSetupBase::GetMasterListSettingStr(aSettingID);
}

void tVMExSetupScoreLib::PlayExample(tExSetupSettingID aSettingID, int aEnumValue)
{
    if (aSettingID == ecsLibraryQuestionList && fExSetupScoreLib) {
        // For this setting aEnumValue is the position in the lesson's score list and must lie
        // within it.
        const tLessonScoreReference& lReference = fExSetupScoreLib->ScoreReferenceList()[aEnumValue];
        PlayScoreReference(lReference, GetScoreRefTempo(lReference));
        return;
    }
    tVMExSetupBase::PlayExample(aSettingID, aEnumValue);
}

void tVMExSetupRhythm::ExerciseSetupAssigned()
{
    // Runs first, as it sets the pointer and the selections that the shared methods work with.
    tVMExSetupScoreLib::ExerciseSetupAssigned();
    fExSetupRhythm = fExerciseSetup ? fExerciseSetup->AsRhythm() : nullptr;
}

QString tVMExSetupRhythm::GetMasterListSettingStr(tExSetupSettingID aSettingID) const
{
    if (!fExSetupRhythm)
        return {};
    switch (aSettingID) {
    // Takes the place of the shared text for this row: rhythms tell about the conversion and not
    // about the voices shown.
    case ecsLibraryOptions:
        return fExSetupRhythm->GetSettingChecked(ecsLibraryConvToRhythm) ? Text(text::PercussiveModeForced) : QString();
    case ecsEvaluationLevel: return EnumText(*fExSetupRhythm, ecsEvaluationLevel);
    // The count is shown as a number, whereas the level above has named values.
    case ecsErrorCount: return QString::number(fExSetupRhythm->GetSettingInteger(ecsErrorCount));
    default: return tVMExSetupScoreLib::GetMasterListSettingStr(aSettingID);
    }
}

void tVMExSetupMelody::ExerciseSetupAssigned()
{
    tVMExSetupScoreLib::ExerciseSetupAssigned();
    fExSetupMelody = fExerciseSetup ? fExerciseSetup->AsMelody() : nullptr;
}

QString tVMExSetupMelody::GetMasterListSettingStr(tExSetupSettingID aSettingID) const
{
    if (!fExSetupMelody)
        return {};
    const tMelodyExSetup& lSetup = *fExSetupMelody;
    switch (aSettingID) {
    case ecsGRPMelodyGenerator:
        // For a scale the row names the scale itself, which says more than the type. The names
        // carry the placeholder {b} for a flat sign, and plain text gets a simple b.
        if (lSetup.GeneratedPitchType() == tMelodyGeneratedTypeFileV6::mgtScale)
            return EnumText(lSetup, ecsScale).replace("{b}", "b");
        return EnumText(lSetup, ecsGRPMelodyGenerator);
    case ecsScale: return EnumText(lSetup, ecsScale).replace("{b}", "b");
    case ecsLargestInterval:
    case ecsAmbit: return EnumText(lSetup, aSettingID);
    case ecsFirstLastTone: return EnumText(lSetup, ecsFirstLastTone);
    default: return tVMExSetupScoreLib::GetMasterListSettingStr(aSettingID);
    }
}

bool tVMExSetupMelody::CanPlayExample(tExSetupSettingID aSettingID, int /*aEnumValue*/) const
{
    // The pitch range and the tonic are played by the base; the other settings have their cases in
    // PlayExample below.
    return aSettingID == ecsPitchRange || aSettingID == ecsGRPMelodyGenerator || aSettingID == ecsLargestInterval
           || aSettingID == ecsAmbit || aSettingID == ecsPlayTonic || aSettingID == ecsScale;
}

void tVMExSetupMelody::PlayExample(tExSetupSettingID aSettingID, int aEnumValue)
{
    if (!fExSetupMelody) {
        tVMExSetupScoreLib::PlayExample(aSettingID, aEnumValue);
        return;
    }
    const auto& lScales = gToneLibrary->GetToneDefinitionList(tToneDefinitionType::tdtScale);
    switch (aSettingID) {
    case ecsGRPMelodyGenerator:
        // Value 0 plays the predefined scale stored in the setup and 2 the custom one. Other
        // values are silent and do not reach the base, which would report them.
        if (aEnumValue == 0 && lScales)
            PlayDefinedTones(*lScales, fExSetupMelody->PredefinedScaleID(), nullptr);
        else if (aEnumValue == 2)
            PlayDefinedTones(fExSetupMelody->CustomScale(), tToneDefinitionType::tdtScale, nullptr);
        return;
    case ecsScale:
        // Here aEnumValue is the id of a scale in the library.
        if (lScales)
            PlayDefinedTones(*lScales, aEnumValue, nullptr);
        return;
    case ecsLargestInterval:
    case ecsAmbit: {
        // Width in semitones for the values 1 to 7, played upwards from 60: value 3 gives 60 and
        // 65, value 7 the octave 60 and 72.
        static constexpr std::array cSemitones{2, 4, 5, 7, 9, 11, 12};
        // Value 0 sets no limit of its own, so the two ends of the setup's tone range are heard.
        if (aEnumValue == 0) {
            const tPitchRangeFileV6 lRange = fExSetupMelody->GetToneRange();
            PlayMidiTones({lRange.Lo, lRange.Hi});
        } else if (aEnumValue >= 1 && aEnumValue <= 7)
            PlayMidiTones({60, 60 + cSemitones[static_cast<std::size_t>(aEnumValue - 1)]});
        return;
    }
    default: tVMExSetupScoreLib::PlayExample(aSettingID, aEnumValue);
    }
}

// The screen's model

tVMExSetupBase* tVMExSetupMain::GetVMExSetup(tExerciseSetupType aType)
{
    switch (aType) {
    case tExerciseSetupType::xstChord: return &fVMExSetupChord;
    case tExerciseSetupType::xstRhythm: return &fVMExSetupRhythm;
    case tExerciseSetupType::xstMelody: return &fVMExSetupMelody;
    // Callers must expect null, which is also the answer while no setup is shown.
    default: return nullptr;
    }
}

bool tVMExSetupMain::PrepareToShow(const tExSetupPtr& aExSetup, tExSetupShowMode aShowMode)
{
    // Set before the test for course mode, so the active type changes even if the answer is false.
    fActiveExSetupType = aExSetup ? aExSetup->ExerciseSetupType() : tExerciseSetupType::xstNone;
    if (gVelKernel && gVelKernel->InCourseMode())
        return false;
    // Updates the caller's setup before the model copies it, so that the copy has the right
    // visible settings. A lesson opened in the course editor is left alone.
    if (aExSetup && aShowMode != tExSetupShowMode::exmCourseEditor)
        aExSetup->UpdateVisibleSettings(tLessonVersion::lv71);
    // Pauses an exercise under way but keeps its answers; BeginClicked resumes it or resets it.
    if (gVelKernel && gVelKernel->Exercises().Selected())
        gVelKernel->Exercises().SetSelectedState(tExerciseState::esSelectedPaused);
    if (tVMExSetupBase* lVM = ActiveVMExSetup())
        lVM->PrepareToShow(aExSetup, aShowMode);
    return true;
}

QString tVMExSetupMain::GetTitleStr() const
{
    // ActiveVMExSetup is not const, hence the cast; the model is only read here.
    const tVMExSetupBase* lVM = const_cast<tVMExSetupMain*>(this)->ActiveVMExSetup();
    return lVM ? gProgStr.ExerciseName(lVM->ExerciseID()) : QString();
}

QImage tVMExSetupMain::CourseImage() const
{
    return gAssetContainer ? tCourseIconAssets::CourseImage(0, ccCustomized) : QImage();
}

tExSetupBeginResult tVMExSetupMain::BeginClicked(bool& aLeaveSetup)
{
    // Stops a running example first, even if the exercise cannot begin afterwards.
    if (gMidiPlayer)
        gMidiPlayer->ClearAll();
    tVMExSetupBase* lVM = ActiveVMExSetup();
    // Only the first guess: a changed setup turns this to true below, and an empty score list to
    // false.
    aLeaveSetup = lVM && lVM->ShowMode() == tExSetupShowMode::exmCustomNew;
    if (!lVM || !lVM->ExerciseSetup())
        return tExSetupBeginResult::ebrUnknownValidation;
    const tExSetupPtr& lSetup = lVM->ExerciseSetup();

    // A choice of answers that was emptied is repaired before anything is asked.
    if (lSetup->ExerciseSetupType() == tExerciseSetupType::xstChord) {
        tChordExSetup& lChord = *lSetup->AsChord();
        // Noted before VerifySelectedChords, which may fill the list again and then find nothing
        // wrong. The verification stands first in the condition below, so it runs even when nobody
        // listens to OnChoiceRepaired.
        const bool lWasEmpty = lChord.CheckedIDlist().empty();
        if ((!lChord.VerifySelectedChords() || lWasEmpty) && OnChoiceRepaired)
            OnChoiceRepaired(lSetup);
    }

    tExSetupBeginResult lResult = tExSetupBeginResult::ebrStarted;
    switch (lSetup->ValidateData()) {
    case tExSetupValidationResult::evrOk: break;
    case tExSetupValidationResult::evrScoreListEmpty: lResult = tExSetupBeginResult::ebrScoreListEmpty; break;
    default:
        Fail("tVMExSetupMain.BeginClicked: Unknown value of ValidateData:%d", static_cast<int>(lSetup->ValidateData()));
        lResult = tExSetupBeginResult::ebrUnknownValidation;
    }
    // Without a kernel there is no exercise to start, and only the validation counts.
    if (!gVelKernel)
        return lResult;
    tExerciseList& lExercises = gVelKernel->Exercises();
    // A setup equal to that of the selected exercise skips this block, so the paused exercise goes
    // on with its answers. A changed one, or an exercise without a setup, starts afresh.
    if (lResult == tExSetupBeginResult::ebrStarted && lExercises.Selected()
        && !(lExercises.Selected()->ExerciseSetup() && lExercises.Selected()->ExerciseSetup()->IsEqual(*lSetup))) {
        // The answers given so far, and the time they took, are a result of the setup that they were given under.
        gVelKernel->CheckSaveResults(true, true);
        // Must come after CheckSaveResults, as the reset discards the answers that are to be
        // saved, and before the new setup is applied.
        lExercises.Selected()->ResetExercise();
        gVelKernel->ApplySelectedExSetupPreset();
        aLeaveSetup = true;
    }
    // With no scores the user has to stay on the screen to choose some. Otherwise the exercise
    // becomes active, unless the microphone wizard is shown; then it is not activated here.
    if (lResult == tExSetupBeginResult::ebrScoreListEmpty)
        aLeaveSetup = false;
    else if (lExercises.Selected() && !gVelKernel->CheckShowMicWizard())
        lExercises.SetSelectedState(tExerciseState::esSelectedActive);

    // Marks the lesson's setup as customized for this exercise. The user is saved only if
    // SetExSetupSourceCustomized answers true.
    if (tLoginUser* lUser = LoginUser();
        lUser && lExercises.Selected()
        && lUser->CourseMode.SetExSetupSourceCustomized(tSetModuleAndLessonMode::smmBegin, lExercises.SelectedExID()))
        gVelKernel->SaveLoginUser(true, false, false, "tVMExSetupMain.BeginClicked");
    return lResult;
}

} // namespace velkora
