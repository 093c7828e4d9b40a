#include "exercises/identification/ExcQuestionList.h"

#include "exercises/TextIds.h"
#include "exercises/evaluators/QuestionListEvaluator.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "music/keys/TonesNaming.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"
#include "setup/model/ExSetupBaseLegacy.h"

namespace velkora {

using enum tControlledSetting;
using enum tExerciseID;

namespace {

tExerciseProperties WithDefinedChords(tExerciseProperties aProperties)
{
    aProperties.Include(tExerciseProperty::epUsesDefinedChords);
    return aProperties;
}

tExerciseProperties WithOptions(tExerciseProperties aProperties)
{
    aProperties.Include(tExerciseProperty::epMultipleChoiceExercise);
    aProperties.Include(tExerciseProperty::epUsesPlayStyle);
    return aProperties;
}

/// A first tone this close to either end of the MIDI range is moved an octave inwards before it is spelled from.
constexpr int cLowestReference = 12;
constexpr int cHighestReference = 110;

} // namespace

tExcQuestionList::tExcQuestionList(const tExcDefine& aDefine, tExerciseProperties aProperties)
    : tExcTonesId(aDefine, WithDefinedChords(aProperties))
{
    fWantedManager = tManagerID::mIdUntimedCursor;
    if (Check(QuestionGenerator(), "_WARNINTERNAL_tExcQuestionList.Create: QuestionGenerator not assigned")) {
        fVGQuestionList = GeneratorAs<tVGQuestionList>();
        Check(fVGQuestionList, "_WARNINTERNAL_tExcQuestionList.Create: QuestionGenerator wrong type");
    }
    if (Check(AnswerEvaluator(), "_WARNINTERNAL_tExcQuestionList.Create: AnswerEvaluator not assigned")) {
        auto* lEvaluator = EvaluatorAs<tAEQuestionList>();
        if (Check(lEvaluator, "_WARNINTERNAL_tExcQuestionList.Create: AnswerEvaluator wrong type") && fVGQuestionList)
            lEvaluator->SetDefinedChords(&fVGQuestionList->DefinedChords());
    }
}

tExcDefine tExcQuestionList::Define(tExerciseID aExerciseID, tExcDefine::tEvaluatorFactory aEvaluator)
{
    tExcDefine lDefine;
    lDefine.ExerciseID = aExerciseID;
    lDefine.AnswerEvaluatorType = std::move(aEvaluator);
    lDefine.FlowType = tExcDefine::Flow<tExcNonRealTimeFlow>();
    return lDefine;
}

void tExcQuestionList::ShowAsBlockChords()
{
    constexpr int cBarMarginLeft = 800;
    constexpr int cBarMarginRight = 50;
    if (const auto lEdit = EditVoice())
        lEdit->SetStaffBlockChords(true);
    if (const tVoiceStaffPtr lQuestion = GetQuestionVoice())
        lQuestion->SetStaffBlockChords(true);
    if (const tVoiceStaffPtr lResult = GetRelatedResultVoice())
        lResult->SetStaffBlockChords(true);
    if (tVoiceListQuestion* lList = VoiceList()) {
        lList->SheetParams().SetShortestNoteValue(tNoteValue::nvHalf);
        lList->SheetParams().SetBarMarginLeftScaled(cBarMarginLeft);
        lList->SheetParams().SetBarMarginRightScaled(cBarMarginRight);
    }
}

tChordExSetup* tExcQuestionList::ExerciseSetupChord() const
{
    return ExerciseSetup() ? ExerciseSetup()->AsChord() : nullptr;
}

void tExcQuestionList::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    tSheetParams& lSheet = aVoiceList.SheetParams();
    lSheet.SetOption(tSheetParamsOption::soShowKeySignatures, true);
    if (IsSmallScreen()) {
        constexpr int cSmallScreenTop = 80;
        constexpr int cSmallScreenBottom = 40;
        tRect lMargins = lSheet.SystemMarginsScaled();
        lMargins.Top = cSmallScreenTop;
        lMargins.Bottom = cSmallScreenBottom;
        lSheet.SetSystemMarginsScaled(lMargins);
    }
    lSheet.Staves().ResetToClef(fStaffClefSetting);
    CreateAddQuestionVoice(aVoiceList, aVoiceList.AnswerVoiceFirst().get());
}

void tExcQuestionList::UpdateExerciseFromExSetup()
{
    tExcTonesId::UpdateExerciseFromExSetup();
    if (fVGQuestionList)
        fVGQuestionList->SetLooseDistribution(IsCustomizedExercise());
    tVoiceListQuestion* lList = VoiceList();
    if (!Check(lList, "_WARNINTERNAL_tExcQuestionList.UpdateExerciseFromExSetup: VoiceList not assigned"))
        return;
    Guarded("tExcQuestionList.UpdateExerciseFromExSetup", [&] {
        const tChordExSetup* lSetup = ExerciseSetupChord();
        if (!lSetup)
            return;
        tPlayType& lPlayType = lList->PlayType();
        lPlayType.SetAscOrder(lSetup->GetPlayMethodOption(tPlayMethodFileV6::pcAscending));
        lPlayType.SetDescOrder(lSetup->GetPlayMethodOption(tPlayMethodFileV6::pcDescending));
        lPlayType.SetRandomFirstIsRoot(lSetup->GetOption(tChordExSetupOption::olRandomFirstIsRoot));
    });
}

void tExcQuestionList::UpdateGuiFromExSetup()
{
    tExcTonesId::UpdateGuiFromExSetup();
    tMngrEditVoice* lManager = GetManager();
    if (Check(lManager, "_WARNINTERNAL_tExcQuestionList.UpdateGuiFromExSetup: InstrumentManager not assigned"))
        lManager->ResetNotetoolbarSettings(nullptr, tNoteValue::nvNotSet);
}

void tExcQuestionList::NewQuestion()
{
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (lSetup && !lSetup->CheckedIDlist().empty())
        tExcTonesId::NewQuestion();
}

void tExcQuestionList::MakeQuestion()
{
    fUserAnswerChordID = -1;
    fResultCounted = false;
    tExcTonesId::MakeQuestion();
    if (fUseAdaptiveAccidentals && ControlSettings().GetChecked(lsShowFirstTone))
        UpdateCustomAccidentals();
    CheckEditVoiceIndex("tExcQuestionList.MakeQuestion", false, true);
    if (const auto lEdit = EditVoice(); lEdit && fVGQuestionList)
        lEdit->SetSortDescending(fVGQuestionList->QuestionReversed());
}

void tExcQuestionList::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    Guarded("tExcQuestionList.MakeExample", [&] {
        tExcTonesId::MakeExample(aVoiceList, aExampleIndex);
        ConfigAVoicelist(aVoiceList);
        if (VoiceList())
            aVoiceList.PlayType().Assign(VoiceList()->PlayType());
        if (!fVGQuestionList)
            return;
        const bool lWasExample = fVGQuestionList->ExampleMode();
        fVGQuestionList->SetExampleMode(true);
        fVGQuestionList->SetSelectedIndex(aExampleIndex);
        if (const tVoiceStaffPtr lQuestion = aVoiceList.QuestionVoiceSelected()) {
            lQuestion->SetVisible(true);
            fVGQuestionList->GenerateNew(*lQuestion, aVoiceList);
        }
        fVGQuestionList->SetExampleMode(lWasExample);
    });
}

// The answer

tToneDefinitionID tExcQuestionList::IdentifyTonesInEditVoice()
{
    CheckEditVoiceIndex("tExcQuestionList.IdentifyTonesInEditVoice", false, true);
    const auto lEdit = EditVoice();
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (!lEdit || !fVGQuestionList || !lSetup)
        return {};
    return fVGQuestionList->DefinedChords().GetMatchIdOfVoice(
        *lEdit, fVGQuestionList->QuestionChordID(), fVGQuestionList->QuestionReversed(), lSetup->CheckedIDlist());
}

void tExcQuestionList::DoEditVoiceChanged()
{
    const tToneDefinitionID lMatch = IdentifyTonesInEditVoice();
    fUserAnswerChordID = lMatch.ChordID;
    fUserAnswerVariant = lMatch.VariantIndex;
    tExcTonesId::DoEditVoiceChanged();
    if (fUseAdaptiveAccidentals)
        UpdateCustomAccidentals();
}

void tExcQuestionList::EvaluateAnswer()
{
    if (auto* lEvaluator = EvaluatorAs<tAEQuestionList>(); lEvaluator && fVGQuestionList) {
        lEvaluator->SetAnyOctave(true);
        lEvaluator->SetQuestionChordID(fVGQuestionList->QuestionChordID());
        lEvaluator->SetQuestionChordVariant(fVGQuestionList->QuestionChordVariant());
        lEvaluator->SetQuestionReversed(fVGQuestionList->QuestionReversed());
    }
    tExcTonesId::EvaluateAnswer();
    if (Answered() && !fResultCounted)
        CountResult();
}

void tExcQuestionList::CountResult()
{
    tDefinedTonesData* lItem =
        fVGQuestionList ? fVGQuestionList->DefinedChords().GetItemByID(fVGQuestionList->QuestionChordID()) : nullptr;
    if (!Check(lItem, "_WARNINTERNAL_tExcQuestionList.EvaluateAnswer: QuestionChord not assigned"))
        return;
    fResultCounted = true;
    ++lItem->QuestionCount;
    if (fCorrectAnswer)
        ++lItem->TrueCount;
    if (fAdaptiveQuestions && !fCorrectAnswer)
        fVGQuestionList->PutQuestionBackInSelectionSet();
    if (const auto* lEvaluator = EvaluatorAs<tAEQuestionList>()) {
        fUserAnswerChordID = lEvaluator->AnswerID();
        fUserAnswerVariant = lEvaluator->AnswerVariant();
    }
}

void tExcQuestionList::SetLimitedVoice()
{
    if (!VoiceList())
        return;
    if (Answered()) {
        VoiceList()->SetLimitedVoice(GetRelatedResultVoice());
        return;
    }
    CheckEditVoiceIndex("tExcQuestionList.SetLimitedVoice", false, true);
    VoiceList()->SetLimitedVoice(EditVoice());
}

// Names

QString tExcQuestionList::GetQuestionName(bool aWithRoot, bool aKeepMarkup) const
{
    const tVoiceStaffPtr lQuestion = GetQuestionVoice();
    if (!fVGQuestionList || !lQuestion)
        return {};
    return fVGQuestionList->GetQuestionName(*lQuestion, aWithRoot, aKeepMarkup);
}

QString tExcQuestionList::GetUseranswerName(bool aCorrectAnswer, bool aWithRoot, bool aKeepMarkup) const
{
    QString lName;
    Guarded("tExcQuestionList.GetUseranswerName", [&] {
        const auto lEdit = EditVoice();
        const auto* lEvaluator = EvaluatorAs<tAEQuestionList>();
        if (!lEdit || !lEvaluator)
            return;
        Check(!aCorrectAnswer, "_WARNINTERNAL_tExcQuestionList.GetUseranswerName: aCorrectAnswer:true");
        lName = lEvaluator->GetUseranswerName(*lEdit, aWithRoot, aKeepMarkup);
    });
    return lName;
}

QString tExcQuestionList::GetSelectedToneNameList(bool aWithFormat)
{
    QString lText = tExcTonesId::GetSelectedToneNameList(aWithFormat);
    const tDefinedTonesData* lItem = fVGQuestionList && fUserAnswerChordID >= 0
                                         ? fVGQuestionList->DefinedChords().GetItemByID(fUserAnswerChordID)
                                         : nullptr;
    if (lItem && ExerciseID() != excChordProg && ExerciseID() != excIntvalSing) {
        lText += "  =  " + lItem->NamePlainText();
        if (Stats().QuestionsAsked() == 1 && !Answered()) {
            lText += '\n' + gProgStr[text::EvaluateWhenComplete];
            aWithFormat = false;
        }
    }
    return aWithFormat ? Text(text::EnteredTones, lText) : lText;
}

// Spelling from the first tone

void tExcQuestionList::UpdateCustomAccidentals()
{
    Guarded("tExcQuestionList.UpdateCustomAccidentals", [&] {
        CheckEditVoiceIndex("tExcQuestionList.UpdateCustomAccidentals", false, true);
        const auto lEdit = EditVoice();
        if (!lEdit || !VoiceList())
            return;
        const tToneNamingFileV6 lNaming =
            gTonesNaming ? gTonesNaming->CurrentToneNaming() : tToneNamingFileV6::tnStandard;
        const bool lSpellsLetters = lNaming == tToneNamingFileV6::tnStandard || lNaming == tToneNamingFileV6::tnFixedDo;
        if (lEdit->Count() == 1 && (lSpellsLetters || ExerciseID() == excIntvalId))
            SpellFromFirstTone((*lEdit)[0]);
        else
            VoiceList()->Key().SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamAllFlat);
    });
}

void tExcQuestionList::SpellFromFirstTone(const tNote& aFirstTone)
{
    tKey& lKey = VoiceList()->Key();
    lKey.SetPreferredAccidentalMethod(tPreferredAccidentalMethod::pamCustom);
    lKey.ResetCustomAccidentals(tPreferredAccidentalMethod::pamAllFlat, aFirstTone.Tone());
    int lReference = aFirstTone.Tone();
    if (lReference <= cLowestReference)
        lReference += cSemitonesPerOctave;
    else if (lReference > cHighestReference)
        lReference -= cSemitonesPerOctave;
    lKey.SetCustomAccidentalAbsolute(lReference, aFirstTone.AbsoluteAccidental().Value());
    if (!fVGQuestionList)
        return;
    const tDefinedTonesDataList& lIntervals = fVGQuestionList->DefinedChords();
    for (int lSemitones = 1; lSemitones < cSemitonesPerOctave && lSemitones < lIntervals.Count(); ++lSemitones) {
        const tChordDefinitionBase& lInterval = lIntervals.GetItemByIndex(lSemitones).GetChordVariant(0);
        if (lInterval.Tones().size() < 2)
            continue;
        const int lStep = lInterval.Tones()[1].GetDefinedStep();
        for (const int lDirection : {1, -1}) {
            const tNotePtr lWork = tNote::Create(lReference + lDirection * lSemitones);
            lWork->SetScaleDegree(aFirstTone.ScaleDegree() + lDirection * lStep);
            lKey.CalculateAccidental(*lWork);
            lKey.SetCustomAccidentalAbsolute(lWork->Tone(), lWork->AbsoluteAccidental().Value());
        }
    }
}

// tExcMultipleChoice

tExcMultipleChoice::tExcMultipleChoice(const tExcDefine& aDefine, tExerciseProperties aProperties)
    : tExcQuestionList(aDefine, WithOptions(aProperties))
{
}

void tExcMultipleChoice::ConfigAVoicelist(tVoiceListQuestion& aVoiceList)
{
    tExcQuestionList::ConfigAVoicelist(aVoiceList);
    aVoiceList.PlayType().SetDoubleTempoOnArpeggio(true);
}

void tExcMultipleChoice::UpdateExerciseFromExSetup()
{
    tExcQuestionList::UpdateExerciseFromExSetup();
    tVGQuestionList* lGenerator = VGQuestionList();
    if (!lGenerator || !VoiceList() || !ExerciseSetupChord())
        return;
    // The options are those of the questions, also when the setup comes while the lesson's examples are shown.
    const bool lWasExample = lGenerator->ExampleMode();
    lGenerator->SetExampleMode(false);
    lGenerator->UpdateMultipleChoice(*VoiceList(), true);
    lGenerator->SetExampleMode(lWasExample);
}

void tExcMultipleChoice::UpdateGuiFromExSetup()
{
    tExcQuestionList::UpdateGuiFromExSetup();
    if (tMngrBase* lManager = InstrumentManager())
        lManager->RegenerateMultipleChoiceInstrument();
}

void tExcMultipleChoice::MakeQuestion()
{
    tExcQuestionList::MakeQuestion();
    if (VGQuestionList() && VoiceList())
        VGQuestionList()->UpdateMultipleChoice(*VoiceList(), false);
}

void tExcMultipleChoice::DoEditVoiceChanged()
{
    tExcQuestionList::DoEditVoiceChanged();
    if (Answered() || !VoiceList() || !VoiceList()->MultipleChoice())
        return;
    if (VoiceList()->MultipleChoice()->SetSelectedID(fUserAnswerChordID))
        RefreshInstruments(false);
}

void tExcMultipleChoice::SetShowAnswer(bool aValue)
{
    tExcQuestionList::SetShowAnswer(aValue);
    tVoiceListQuestion* lList = VoiceList();
    if (lList && lList->MultipleChoice() && aValue && VGQuestionList() && !EvaluationForcedOff())
        lList->MultipleChoice()->SetCorrectWrongID(VGQuestionList()->QuestionChordID(), fUserAnswerChordID);
}

void tExcMultipleChoice::ResetExercise()
{
    tExcQuestionList::ResetExercise();
    if (VoiceList() && VoiceList()->MultipleChoice())
        VoiceList()->MultipleChoice()->SetSelectedID(-1);
}

} // namespace velkora
