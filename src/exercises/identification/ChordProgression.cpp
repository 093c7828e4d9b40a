#include "exercises/identification/ChordProgression.h"

#include "exercises/TextIds.h"
#include "exercises/evaluators/QuestionListEvaluator.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/platform/System.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "music/keys/TonesNaming.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tControlledSetting;
using enum tVoiceRole;

namespace {

constexpr int cGrandStaffAnswerStave = 2;

void BuildChordVoice(tVoiceChordProg& aVoice, int aStave)
{
    aVoice.BeginUpdate();
    aVoice.SetStaffDestStave(aStave);
    aVoice.SetModifyOnly(true);
    aVoice.EndUpdate();
}

} // namespace

tExcChordProgression::tExcChordProgression()
    : tExcMultipleChoice(Define(tExerciseID::excChordProg, tExcDefine::Evaluator<tAEChordProgression>()),
                         {tExerciseProperty::epMultipleChoiceExercise, tExerciseProperty::epUsesSmallSolfegeKeyboard})
{
    fWantedManager = tManagerID::mIdChordProg;
    fStaffZoomIndex = tStaffZoomIndex::zixTwoGrandStaff;
    fStaffClefSetting = tCleffSettingV6::csGrandStaff;
    fHasResultVoice = IsSmallScreen();
}

tVoiceListChordProg* tExcChordProgression::GetChordVoiceList() const
{
    if (!VoiceList())
        return nullptr;
    auto* lList = VoiceListAs<tVoiceListChordProg>();
    Check(lList, "_WARNINTERNAL_tExcChordProgression.GetVoiceList: fVoiceList wrong type");
    return lList;
}

// The score

std::unique_ptr<tVoiceListQuestion> tExcChordProgression::CreateVoicelist()
{
    return std::make_unique<tVoiceListChordProg>();
}

void tExcChordProgression::ConfigVoicelist()
{
    constexpr int cBarMarginLeft = 500;
    constexpr int cBarMarginRight = 200;
    tVoiceListChordProg* lList = GetChordVoiceList();
    if (!lList)
        return;
    tSheetParams& lSheet = lList->SheetParams();
    if (fStaffClefSetting == tCleffSettingV6::csGrandStaff)
        lSheet.Staves().AddGrandStaff();
    else
        lSheet.Staves().AddStave(tClefType::ctG);
    lSheet.SetOption(tSheetParamsOption::soUseArrowCursor, true);
    lSheet.SetOption(tSheetParamsOption::soShowTimeSignatures, false);
    lSheet.SetBarMarginLeftScaled(cBarMarginLeft);
    lSheet.SetBarMarginRightScaled(cBarMarginRight);
    if (IsSmallScreen()) {
        tRect lMargins = lSheet.SystemMarginsScaled();
        lMargins.Top = 0;
        lMargins.Bottom = 0;
        lSheet.SetSystemMarginsScaled(lMargins);
    }
    lSheet.SetShortestNoteValue(tNoteValue::nvWhole);

    const std::shared_ptr<tVoiceEdit> lAnswer = CreateAddAnswerVoice(*lList);
    CreateAddQuestionVoice(*lList, lAnswer.get());
    if (fHasResultVoice)
        CreateAddResultVoice(*lList, lAnswer.get());

    lList->SolfegeSettings().SetOption(tSolfegeOption::soPrefRomanTonenaming, true);
    lList->SetEditVoiceOption(tEditVoiceOption::soShowScaleDegrees, true);
    lList->TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    lList->PlayType().SetDoubleTempoOnArpeggio(true);
    lList->SetPlayChoice(tPlayMethodFileV6::pcHarmonic);
}

std::shared_ptr<tVoiceEdit> tExcChordProgression::CreateAddAnswerVoice(tVoiceListQuestion& aVoiceList)
{
    auto lVoice = std::make_shared<tVoiceChordProg>(vrAnswer, "EditVoice(tExcChordProgression)");
    BuildChordVoice(*lVoice, 0);
    lVoice->AllowedTools().Accidentals = false;
    lVoice->AllowedTools().Eraser = false;
    aVoiceList.Add(lVoice);
    if (auto* lEditList = dynamic_cast<tVoiceListEdit*>(&aVoiceList))
        lEditList->SetEditVoice(lVoice.get());
    return lVoice;
}

tVoiceStaffPtr tExcChordProgression::CreateAddQuestionVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice)
{
    auto lVoice = std::make_shared<tVoiceChordProg>(vrQuestion, "QuestionVoice(tExcChordProgression)");
    BuildChordVoice(*lVoice, 0);
    aVoiceList.Add(lVoice);
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedVoices(*lVoice);
    return lVoice;
}

tVoiceStaffPtr tExcChordProgression::CreateAddResultVoice(tVoiceListQuestion& aVoiceList, tVoiceEdit* aAnswerVoice)
{
    auto lVoice = std::make_shared<tVoiceChordProg>(vrResult, "ResultVoice(tExcChordProgression)");
    BuildChordVoice(*lVoice, 0);
    aVoiceList.Add(lVoice);
    lVoice->SetVisible(false);
    lVoice->SetMute(true);
    if (aAnswerVoice)
        aAnswerVoice->SetRelatedResultVoices(*lVoice);
    return lVoice;
}

// The setup

void tExcChordProgression::UpdateExerciseFromExSetup()
{
    Guarded("tExcChordProgression.UpdateExerciseFromExSetup", [&] {
        if (tChordExSetup* lSetup = ExerciseSetupChord())
            lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
        tExcMultipleChoice::UpdateExerciseFromExSetup();
        CheckEditVoiceIndex("tExcChordProgression.UpdateExerciseFromExSetup", false, true);
        if (const auto lEdit = EditVoice())
            lEdit->AllowedTools().NoteValues = {};
        UpdateChordQualitySet();
        const auto lEdit = EditVoice();
        ConfigChordVoice(lEdit.get());
        ConfigChordVoice(GetQuestionVoice(lEdit.get()).get());
        if (fHasResultVoice)
            ConfigChordVoice(GetRelatedResultVoice(lEdit.get()).get());
    });
}

void tExcChordProgression::UpdateChordQualitySet()
{
    tVoiceListChordProg* lList = GetChordVoiceList();
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (!lList || !lSetup || !VGQuestionList())
        return;
    // The quality buttons offer what the checked progressions use.
    tChordQualitySet lQualities;
    for (const int lID : lSetup->CheckedIDlist())
        if (const tDefinedTonesData* lItem = VGQuestionList()->DefinedChords().GetItemByID(lID))
            for (const tBasicNote& lChord : lItem->GetChordVariant(0).Tones())
                lQualities.Include(lChord.ChordQuality);
    lList->SetChordQualitySet(lQualities);
}

void tExcChordProgression::ConfigChordVoice(tVoiceStaff* aVoice)
{
    if (!Check(aVoice, "_WARNINTERNAL_tExcChordProgression.ConfigChordVoice: %s not assigned", QString()))
        return;
    auto* lChords = dynamic_cast<tVoiceChordQuality*>(aVoice);
    if (!Check(lChords, "_WARNINTERNAL_tExcChordProgression.ConfigChordVoice: %s wrong type", aVoice->VoiceName()))
        return;
    const tChordExSetup* lSetup = ExerciseSetupChord();
    if (!lSetup)
        return;
    lChords->SetDeepRoot(lSetup->GetOption(tChordExSetupOption::olChordProg_AddDeepRoot));
    lChords->SetRemove5th(lSetup->GetOption(tChordExSetupOption::olChordProg_Remove5th));
    lChords->SetVoicing(lSetup->ChordProg_Voicing());
}

void tExcChordProgression::UpdateGuiFromExSetup()
{
    tExcMultipleChoice::UpdateGuiFromExSetup();
    if (tMngrBase* lManager = InstrumentManager())
        lManager->RegenerateChordQualityInstrument();
    CheckEditVoiceIndex("tExcChordProgression.UpdateGuiFromExSetup", false, true);
    const auto lEdit = EditVoice();
    if (Check(lEdit, "_WARNINTERNAL_tExcChordProgression.UpdateGuiFromExSetup: EditVoice not assigned"))
        lEdit->SetInputCursorVisible(false);
}

// The question cycle

void tExcChordProgression::ResetExercise()
{
    CheckEditVoiceIndex("tExcChordProgression.ResetExercise", true, false);
    tExcMultipleChoice::ResetExercise();
}

void tExcChordProgression::NewQuestion()
{
    if (!Check(VoiceList(), "_WARNINTERNAL_tExcChordProgression.NewQuestion: VoiceList not assigned"))
        return;
    CheckEditVoiceIndex("tExcChordProgression.NewQuestion", true, false);
    const auto lEdit = EditVoice();
    if (Check(lEdit, "_WARNINTERNAL_tExcChordProgression.NewQuestion: EditVoice not assigned")) {
        lEdit->SetInputCursorVisible(true);
        lEdit->SetInputCursor(0, false);
    }
    tExcMultipleChoice::NewQuestion();
}

void tExcChordProgression::MakeQuestion()
{
    tExcMultipleChoice::MakeQuestion();
    Guarded("tExcChordProgression.MakeQuestion", [&] { AddPlaceholderBars(); });
}

void tExcChordProgression::AddPlaceholderBars()
{
    CheckEditVoiceIndex("tExcChordProgression.MakeQuestion", true, true);
    const auto lEdit = EditVoice();
    const tVoiceStaffPtr lQuestion = GetQuestionVoice(lEdit.get());
    if (!lEdit || !lQuestion)
        return;
    lEdit->BeginUpdate();
    Check(lEdit->IsEmpty(),
          "_WARNINTERNAL_tExcChordProgression.MakeQuestion: Inherited MakeQuestion should have cleared the EditVoice");
    // One grey bar for each chord, which the student's chord replaces.
    for (int lIndex = 0; lIndex < lQuestion->Count(); ++lIndex) {
        tNotePtr lRest = lEdit->CreateRest(tNoteValue::nvWhole, tNoteType::ntNormal, {tNoteOption::opGrayed});
        lRest->SetLastIn(tLastIn::liBar);
        lEdit->AddNote(lRest);
    }
    if (auto* lChordQuestion = dynamic_cast<tVoiceChordQuality*>(lQuestion.get());
        lChordQuestion && !lChordQuestion->HarmonyVoice()->IsEmpty())
        if (auto* lChordEdit = dynamic_cast<tVoiceChordQuality*>(lEdit.get()))
            lChordEdit->SetToneToMatch(lChordQuestion->HarmonyVoice()->Last()->Tone());
    lEdit->EndUpdate();
    lEdit->SetInputCursor(0, false);
}

void tExcChordProgression::MakeExample(tVoiceListQuestion& aVoiceList, int aExampleIndex)
{
    tExcMultipleChoice::MakeExample(aVoiceList, aExampleIndex);
    if (aVoiceList.SheetParams().Staves().HasIndex(0))
        aVoiceList.SheetParams().Staves().ChangeToGrandStaff(0);
}

void tExcChordProgression::StopQuestion(bool aByUser, bool aKeepSounding)
{
    CheckEditVoiceIndex("tExcChordProgression.StopQuestion", true, false);
    tExcMultipleChoice::StopQuestion(aByUser, aKeepSounding);
}

void tExcChordProgression::AddContentsToMidiPlayer(tPlayItem aItem)
{
    CheckEditVoiceIndex("tExcChordProgression.AddContentsToMidiPlayer", true, false);
    tExcMultipleChoice::AddContentsToMidiPlayer(aItem);
}

void tExcChordProgression::EvaluateAnswer()
{
    if (!Check(AnswerEvaluator(), "_WARNINTERNAL_tExcChordProgression.EvaluateAnswer: AnswerEvaluator not assigned"))
        return;
    auto* lEvaluator = EvaluatorAs<tAEChordProgression>();
    if (!Check(lEvaluator, "_WARNINTERNAL_tExcChordProgression.EvaluateAnswer: AnswerEvaluator wrong type"))
        return;
    // When the student must build the answer chord by chord, each chord earns its share.
    const bool lPercent = ControlSettings().GetForcedOff(lsMultipleChoice);
    SetExerciseOption(tExerciseOption::eoUsesPercentEvaluation, lPercent);
    lEvaluator->SetSkipFirstTone(ControlSettings().GetChecked(lsShowFirstTone));
    lEvaluator->SetUsePercentEvaluation(lPercent);
    tExcMultipleChoice::EvaluateAnswer();
}

// Showing the answer

void tExcChordProgression::PlaceQuestionForAnswer(bool aShowWrongAnswer)
{
    const tVoiceStaffPtr lQuestion = GetQuestionVoice();
    if (!lQuestion)
        return;
    lQuestion->SetStaffDestStave(0);
    if (!aShowWrongAnswer || fHasResultVoice)
        return;
    CreateStaves();
    lQuestion->SetStaffDestStave(fStaffClefSetting == tCleffSettingV6::csGrandStaff ? cGrandStaffAnswerStave : 1);
}

void tExcChordProgression::SetShowAnswer(bool aValue)
{
    CheckEditVoiceIndex("tExcChordProgression.SetShowAnswer", false, true);
    const bool lShowWrong = aValue && Answered() && !fCorrectAnswer;
    if (aValue && Answered())
        PlaceQuestionForAnswer(lShowWrong);
    tExcMultipleChoice::SetShowAnswer(aValue);
    tVoiceListQuestion* lList = VoiceList();
    if (!lList)
        return;
    if (!aValue)
        lList->SheetParams().Staves().ResetToClef(fStaffClefSetting);

    const auto lEdit = EditVoice();
    const tVoiceStaffPtr lQuestion = GetQuestionVoice(lEdit.get());
    const bool lRoman = gTonesNaming && gTonesNaming->CurrentToneNaming() == tToneNamingFileV6::tnDegreeRoman;
    if (lShowWrong && lEdit && lQuestion) {
        if (!lRoman) {
            lList->SheetParams().SetStaveLabel(lEdit->StaffDestStave(), GetUseranswerName(false, true, true),
                                               tLabelStyle::lsNone);
            lList->SheetParams().SetStaveLabel(lQuestion->StaffDestStave(), GetQuestionName(true, true),
                                               tLabelStyle::lsNone);
        }
        // The staves carry the names, or the chord symbols the numerals: a label under the first chord would only
        // cover the symbols below it.
        for (tVoiceStaff* lVoice : {static_cast<tVoiceStaff*>(lEdit.get()), lQuestion.get()})
            if (!lVoice->IsEmpty())
                (*lVoice)[0].RemoveNoteLabel();
    }
    fStaffZoomIndex = lShowWrong ? tStaffZoomIndex::zixTwoGrandStaff : tStaffZoomIndex::zixTwoSingleLine;
    GUIState().SetIntegerValue(tExcGuiProperty::egpStaffZoom, StaffZoom());
    if (aValue && Answered()) {
        UpdateSelectedVoiceOption();
        UpdateAutoChangeSelectedVoice();
        if (auto lResult = std::dynamic_pointer_cast<tVoiceEdit>(GetRelatedResultVoice(lEdit.get()))) {
            lResult->SetInputCursorVisible(true);
            lResult->SetInputCursor(0, false);
        }
    }
}

void tExcChordProgression::SetLimitedVoice()
{
    tVoiceListQuestion* lList = VoiceList();
    if (!lList)
        return;
    Guarded("tExcChordProgression.SetLimitedVoice", [&] {
        for (const tVoiceStaffPtr& lVoice : *lList)
            lVoice->SetIncludeInLimited(false);
        CheckEditVoiceIndex("tExcChordProgression.SetLimitedVoice", true, true);
        const auto lEdit = EditVoice();
        if (lEdit)
            lEdit->SetIncludeInLimited(true);
        if (const tVoiceStaffPtr lQuestion = GetQuestionVoice(lEdit.get()))
            lQuestion->SetIncludeInLimited(Answered() && !fCorrectAnswer);
    });
}

tVoiceRoleSet tExcChordProgression::GetSelectedVoiceEnabledVoiceRoles() const
{
    if (HasAnsweredQuestion())
        return {vrQuestion, vrAnswer, vrAccompany};
    return {vrAnswer};
}

// Texts

QString tExcChordProgression::GetQuestionExtraText()
{
    CheckEditVoiceIndex("tExcChordProgression.GetQuestionExtraText", false, true);
    const auto lEdit = EditVoice();
    if (!lEdit)
        return {};
    QString lText = ControlSettings().GetChecked(lsMultipleChoice)
                        ? gProgStr[text::ChooseProgression]
                        : gProgStr[text::EnterChordPerBar] + '\n' + gProgStr[text::EnterChordHow];
    bool lHasChord = false;
    for (int lIndex = 0; lIndex < lEdit->Count() && !lHasChord; ++lIndex)
        lHasChord = (*lEdit)[lIndex].ChordQuality() != tChordQuality::cqNone || (*lEdit)[lIndex].Tone() > 0;
    if (lHasChord)
        lText += '\n' + GetSelectedToneNameList(true);
    return lText;
}

QString tExcChordProgression::GetSelectedToneNameList(bool aWithFormat)
{
    const auto lEdit = EditVoice();
    if (!lEdit)
        return {};
    const QString lNames = lEdit->GetToneNameList();
    return aWithFormat && !lNames.isEmpty() ? Text(text::EnteredChords, lNames) : lNames;
}

} // namespace velkora
