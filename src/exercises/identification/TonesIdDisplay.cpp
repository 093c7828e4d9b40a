/*
 * Shows and hides the result of an answered question and supplies the default info texts of an
 * open one. SetShowAnswer hands the edit voice to SetShowAnswerVoice, which takes one of four
 * ways: hide, correct, wrong as a block or wrong as a melody. These work on the same answer,
 * question and result voices and on the stave labels of the sheet. The texts are virtual, so an
 * exercise can replace one and keep the others.
 */
#include "exercises/TextIds.h"
#include "exercises/identification/ExcTonesId.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/texts/Texts.h"
#include "music/labels/Label.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {

using enum tControlledSetting;
using enum tLabelStyle;

namespace {

// Puts the caption below the first note, at its left. An empty voice has no note to carry it and
// is left alone.
void LabelFirstNote(tVoiceStaff& aVoice, const QString& aCaption, tLabelStyle aStyle)
{
    if (aVoice.IsEmpty())
        return;
    tLabelNote& lLabel =
        aVoice[0].SetNoteLabel(aCaption, aStyle, tVerticalAlignment::vaBottom, tHorizontalAlignment::haLeft);
    lLabel.SetAlignOnStave(true);
}

} // namespace

// Showing the answer

void tExcTonesId::SetShowAnswer(bool aValue)
{
    // Only showing needs an answered question; hiding is allowed at any time.
    if (aValue && !Check(Answered(), "_WARNINTERNAL_tExcTonesId.SetShowAnswer: not Answered"))
        return;
    Guarded("tExcTonesId.SetShowAnswer", [&] {
        if (const auto lEdit = EditVoice())
            SetShowAnswerVoice(aValue, *lEdit);
        // Runs after the voices have been switched, and also when there is no edit voice.
        SetLimitedVoice();
    });
}

bool tExcTonesId::ShowsAnswerAsBlock(const tVoiceStaff* aQuestionVoice, const tVoiceStaff* aResultVoice) const
{
    // For a progression a result voice is enough, whatever the question's own layout. Other
    // exercises follow the question voice; without one the result is false, and
    // ShowWrongAnswerAsMelody then does nothing.
    if (ExerciseID() == tExerciseID::excChordProg)
        return aResultVoice != nullptr;
    return aQuestionVoice && aQuestionVoice->StaffBlockChords();
}

void tExcTonesId::SetShowAnswerVoice(bool aValue, tVoiceStaff& aVoice)
{
    auto* lAnswer = dynamic_cast<tVoiceEdit*>(&aVoice);
    if (!lAnswer || !VoiceList())
        return;
    const tVoiceStaffPtr lQuestion = GetQuestionVoice(lAnswer);
    const tVoiceStaffPtr lResult = GetRelatedResultVoice(lAnswer);
    // Hiding is decided first because it needs no verdict. A correct answer is shown in the same
    // way for every layout, so only a wrong one asks whether it is a block.
    if (!aValue)
        HideAnswer(*lAnswer, lQuestion.get(), lResult.get());
    else if (GetCorrectAnswer(lAnswer))
        ShowCorrectAnswer(*lAnswer, lQuestion.get(), lResult.get());
    else if (ShowsAnswerAsBlock(lQuestion.get(), lResult.get()))
        ShowWrongAnswerAsBlock(*lAnswer, lQuestion.get(), lResult.get());
    else
        ShowWrongAnswerAsMelody(*lAnswer, lQuestion.get(), lResult.get());
}

void tExcTonesId::ShowCorrectAnswer(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice, tVoiceStaff* aResultVoice)
{
    VoiceList()->SheetParams().SetStaveLabel(aAnswerVoice.StaffDestStave(), GetQuestionName(true, true), lsCorrect);
    if (aResultVoice && aQuestionVoice) {
        // Cleared first, so that showing the answer twice does not put the question in twice.
        aResultVoice->Clear();
        aResultVoice->AddVoice(*aQuestionVoice);
    }
}

void tExcTonesId::ShowWrongAnswerAsBlock(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice,
                                         tVoiceStaff* aResultVoice)
{
    if (!aResultVoice || !aQuestionVoice)
        return;
    aResultVoice->BeginUpdate();
    aResultVoice->CombineVoices(aAnswerVoice, *aQuestionVoice, GetUseranswerName(false, true, true),
                                GetQuestionName(true, true));
    aResultVoice->EndUpdate();
    // The result voice already holds the answer next to the correct chord, so it takes the place
    // of the edit voice.
    aAnswerVoice.SetVisible(false);
    aResultVoice->SetVisible(true);
}

void tExcTonesId::ShowWrongAnswerAsMelody(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice,
                                          tVoiceStaff* aResultVoice)
{
    if (!aQuestionVoice)
        return;
    aQuestionVoice->SetVisible(true);
    // The result voice is filled here but not made visible. It gets no captions, because the names
    // go on the answer and question voices themselves.
    if (aAnswerVoice.Sorted() && aResultVoice) {
        aResultVoice->SetAutoCalculateEnabled(false);
        aResultVoice->CombineVoices(aAnswerVoice, *aQuestionVoice, {}, {});
    }
    // After an empty answer the question's first note gets no label either; the stave labels below
    // still tell the two apart.
    if (!aAnswerVoice.IsEmpty()) {
        QString lName = GetUseranswerName(false, true, true);
        // GetUseranswerName returns this general text unless it is overridden. The stave label
        // below says the same, so the note shows a question mark instead of repeating it.
        if (lName == gProgStr[text::YourAnswer])
            lName = "?";
        LabelFirstNote(aAnswerVoice, lName, lsWrong);
        LabelFirstNote(*aQuestionVoice, GetQuestionName(true, true), lsCorrect);
    }
    tSheetParams& lSheet = VoiceList()->SheetParams();
    lSheet.SetStaveLabel(aAnswerVoice.StaffDestStave(), gProgStr[text::YourAnswer], lsWrong);
    lSheet.SetStaveLabel(aQuestionVoice->StaffDestStave(), gProgStr[text::TheCorrectAnswer], lsCorrect);
}

void tExcTonesId::HideAnswer(tVoiceEdit& aAnswerVoice, tVoiceStaff* aQuestionVoice, tVoiceStaff* aResultVoice)
{
    tSheetParams& lSheet = VoiceList()->SheetParams();
    if (aResultVoice) {
        aResultVoice->SetVisible(false);
        aResultVoice->Clear();
    }
    lSheet.RemoveStaveLabel(tStaveVoiceType::svtNormal, aAnswerVoice.StaffDestStave());
    if (aQuestionVoice) {
        // The question may be directed to a stave that the sheet no longer has, such as stave 1
        // when only stave 0 is left. There is then no label to remove.
        if (lSheet.Staves().HasIndex(aQuestionVoice->StaffDestStave()))
            lSheet.RemoveStaveLabel(tStaveVoiceType::svtNormal, aQuestionVoice->StaffDestStave());
        aQuestionVoice->SetVisible(false);
    }
}

// Texts

void tExcTonesId::UpdateInfoText()
{
    tExcBase::UpdateInfoText();
    Guarded("tExcTonesId.UpdateInfoText", [&] {
        // Once the question is answered, the text of the inherited update stays.
        if (Answered())
            return;
        SetInfoText(GetQuestionInfoText());
        // While something plays, the second line is left as it is.
        if (Flow().IsPlaying() == tPlayItem::piNothing)
            SetInfoTextSub(GetQuestionExtraText());
    });
}

QString tExcTonesId::GetQuestionInfoText() const
{
    if (Answered())
        return gProgStr.ExerciseName(ExerciseID());
    switch (ExerciseID()) {
    case tExerciseID::excChordId: return gProgStr[text::PromptChord];
    case tExerciseID::excIntvalId: return gProgStr[text::PromptInterval];
    case tExerciseID::excChordInv: return gProgStr[text::PromptInversion];
    case tExerciseID::excScaleId: return gProgStr[text::PromptScale];
    case tExerciseID::excChordProg: return gProgStr[text::PromptProgression];
    // An exercise that is not listed has to override this method, as interval singing does, or
    // this word is displayed.
    default: return "ERROR";
    }
}

QString tExcTonesId::GetQuestionExtraText()
{
    // Called with repair, so a selection that moved to another voice is undone before the answer
    // is read. This is why the method cannot be const.
    CheckEditVoiceIndex("tExcTonesId.GetQuestionExtraText", true, true);
    const auto lEdit = EditVoice();
    if (!lEdit)
        return {};
    // From the first tone that the student enters, the names of the tones replace the hint.
    // Preselected tones do not count.
    if (lEdit->GetNonPreSelectedCount() >= 1)
        return GetSelectedToneNameList(true);
    // True only if multiple choice is the sole instrument. With a keyboard allowed as well, the
    // sets differ and the hint about the first tone is given.
    const bool lOnlyOptions =
        ControlSettings().GetAnswerInstruments() == tAnswerInstruments{tAnswerInstrument::aiMultipleChoice};
    if (!ControlSettings().GetChecked(lsShowFirstTone) || lOnlyOptions)
        return {};
    // Tones that sound together have no first one to hear, so harmonic play has a wording of its
    // own; ascending and descending play share the other.
    const bool lHarmonic = VoiceList()->PlayType().PlayChoice() == tPlayMethodFileV6::pcHarmonic;
    return gProgStr[lHarmonic ? text::FirstToneGivenHarmonic : text::FirstToneGivenMelodic];
}

QString tExcTonesId::GetQuestionPlayText() const
{
    return gProgStr[text::QuestionIsPlaying];
}

QString tExcTonesId::GetSelectedToneNameList(bool /*aWithFormat*/)
{
    const auto lEdit = EditVoice();
    if (!Check(lEdit, "_WARNINTERNAL_tExcTonesId.GetSelectedToneNameList: EditVoice not assigned"))
        return {};
    return lEdit->GetToneNameList();
}

QString tExcTonesId::GetUseranswerName(bool /*aCorrectAnswer*/, bool /*aWithRoot*/, bool /*aKeepMarkup*/) const
{
    return gProgStr[text::YourAnswer];
}

} // namespace velkora
