/*
 * Asks for one tone to be sung or played against a given root, and judges the answer as a pair of
 * tones. While the question is open, the asking play items sound the root alone. When the answer
 * ends, a missing root is added to it, so that the inherited evaluation has two tones to compare.
 * The info texts name the root and the interval and follow the direction, which is read from the
 * question voice.
 */
#include "exercises/identification/IntervalSinging.h"

#include "exercises/TextIds.h"
#include "exercises/evaluators/QuestionListEvaluator.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "instruments/managers/editing/MngrEditVoice.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/identification/QuestionList.h"
#include "setup/model/ChordExSetup.h"
#include "sound/player/MidiPlayer.h"

namespace velkora {

using enum tControlledSetting;
using enum tPlayItem;

tExcIntervalSinging::tExcIntervalSinging()
    : tExcQuestionList(Define(tExerciseID::excIntvalSing, tExcDefine::Evaluator<tAEQuestionList>()),
                       {tExerciseProperty::epUsesPlayStyle})
{
    fUseAdaptiveAccidentals = true;
}

void tExcIntervalSinging::UpdateExerciseFromExSetup()
{
    // The root is played first and alone; the student supplies the other tone.
    if (tChordExSetup* lSetup = ExerciseSetupChord()) {
        // The code below takes tone 0 of the question for the root and tone 1 for the asked one,
        // so voicing and play method are fixed before the inherited update runs.
        lSetup->SetChordVoicing(tChordVoicingFileV6::cvRoot);
        lSetup->SetPlayMethodSet({tPlayMethodFileV6::pcAscending});
    }
    tExcQuestionList::UpdateExerciseFromExSetup();
}

void tExcIntervalSinging::ConfigVoicelist()
{
    tExcQuestionList::ConfigVoicelist();
    CheckEditVoiceIndex("tExcIntervalSinging.ConfigVoicelist", false, true);
    ShowAsBlockChords();
    if (const auto lEdit = EditVoice()) {
        lEdit->SetInputCursorVisible(false);
        // A full answer is the root and the sung tone.
        lEdit->SetMaxTones(2);
        // The order of entry tells the root from the sung tone.
        lEdit->SetSorted(false);
        lEdit->AllowedTools().Accidentals = true;
    }
}

void tExcIntervalSinging::MakeQuestion()
{
    tExcQuestionList::MakeQuestion();
    // The direction is read from the question itself: the play method is set to ascending for this
    // exercise, so it cannot tell that the asked tone lies below the root.
    if (VoiceList() && ExerciseSetupChord())
        VoiceList()->Key().SetTwoOctaveNumbering(ExerciseSetupChord()->GetQuestionRootIsStepI()
                                                 && !QuestionIsDescending());
}

// Without a voice list or a selected question the result is false.
bool tExcIntervalSinging::QuestionIsDescending() const
{
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr;
    return lQuestion && tVGQuestionList::GetQuestionIsDescending(*lQuestion);
}

void tExcIntervalSinging::AddContentsToMidiPlayer(tPlayItem aItem)
{
    // The correct answer counts as asking too, because it would give away the tone while the
    // question is open. Once the question is answered, the same item takes the inherited route.
    const bool lAsks = aItem == piQuestionAsk || aItem == piQuestionAskRepeat || aItem == piQuestionCorrectAnswer;
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr;
    tMidiPlayer* lPlayer = Player();
    if (!lAsks || Answered() || !lQuestion || !lPlayer) {
        tExcQuestionList::AddContentsToMidiPlayer(aItem);
        return;
    }
    // Only the root sounds: the tone to be sung must not be heard before the answer.
    lQuestion->SetMute(false);
    // The range from 0 to 0 keeps playback to the first tone, the root.
    lPlayer->AddSingleVoice(*lQuestion, &VoiceList()->PlayType(), nullptr, 0, 0);
}

// The answer

tNotePtr tExcIntervalSinging::GetMissingRootTone()
{
    CheckEditVoiceIndex("tExcIntervalSinging.GetMissingRootTone", false, true);
    const auto lEdit = EditVoice();
    const tVoiceStaffPtr lQuestion = GetQuestionVoice();
    // A root is supplied only for a single tone that the student entered: a preselected tone on
    // its own, an empty answer or a full pair is left as it is. The question needs two tones
    // because its second one is read below.
    if (!lEdit || !lQuestion || lEdit->Count() != 1 || lEdit->GetNonPreSelectedCount() != 1 || lQuestion->Count() < 2)
        return nullptr;
    Check(VGQuestionList() && VGQuestionList()->RootToneIndex() >= 0,
          "_ERR_tExcIntervalSinging.GetMissingRootTone: RootToneIndex<0");
    tNotePtr lRoot = tNote::Create((*lQuestion)[0]);
    // The distance from the asked tone to the sung one is rounded to whole octaves, and the root
    // moves along. With root 60 and asked tone 67, a sung 55 gives -12 / 12 = -1 and a root of 48,
    // which makes 7 semitones again. A sung 54 gives -13 / 12, also -1, and the pair stays wrong
    // with 6 semitones. Division in double matters: integers would cut 11 / 12 to 0 instead of
    // rounding it to 1.
    const int lOctaves = Round(((*lEdit)[0].Tone() - (*lQuestion)[1].Tone()) / double(cSemitonesPerOctave));
    lRoot->SetTone(lRoot->Tone() + cSemitonesPerOctave * lOctaves);
    return lRoot;
}

// Completes the answer before it is scored. The pending entry has to end first, since
// GetMissingRootTone counts the tones, and the root has to be in place before the inherited
// evaluation runs. A question that is already answered gets no root, so a repeated call inserts
// none.
void tExcIntervalSinging::EvaluateAnswer()
{
    Guarded("tExcIntervalSinging.EvaluateAnswer", [&] {
        CheckEditVoiceIndex("tExcIntervalSinging.EvaluateAnswer", false, true);
        // A tone that is still being entered stands in the answer as a preview; only the answer as it ends tells
        // whether the root is missing.
        if (tMngrEditVoice* lManager = GetManager(); lManager && !Answered())
            lManager->ForceEndDrag(true);
        const auto lEdit = EditVoice();
        // The root goes in at index 0, ahead of the sung tone, because the voice is unsorted and
        // its order tells the two apart.
        if (const tNotePtr lRoot = Answered() ? nullptr : GetMissingRootTone(); lRoot && lEdit)
            lEdit->InsertNote(0, lRoot);
        tExcQuestionList::EvaluateAnswer();
    });
}

// Settings

void tExcIntervalSinging::ControlSettingChanged(tControlledSetting aSetting, bool aUpdateGUI)
{
    tExcQuestionList::ControlSettingChanged(aSetting, aUpdateGUI);
    CheckEditVoiceIndex("tExcIntervalSinging.ControlSettingChanged", false, true);
    // Only the auto-answer setting decides whether the staff may be cleared, so other changes end
    // here.
    if (aSetting != lsAutoAnswer)
        return;
    // Evaluated as soon as the tones are there, the staff must not be cleared in between.
    if (const auto lEdit = EditVoice())
        lEdit->AllowedTools().ClearStaff = ControlSettings().AutoEvaluateType() != tAutoAnswerFileV6::aaToneCount;
    if (tMngrEditVoice* lManager = GetManager())
        lManager->ResetNotetoolbarSettings(nullptr, tNoteValue::nvNotSet);
}

// Texts

QString tExcIntervalSinging::GetRootToneName() const
{
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr;
    // An index that the question voice lacks gives an empty name, on which GetQuestionInfoText
    // falls back to the name of the exercise.
    const int lIndex = VGQuestionList() ? VGQuestionList()->RootToneIndex() : -1;
    if (!lQuestion || !lQuestion->HasIndex(lIndex))
        return {};
    const tNote& lRoot = (*lQuestion)[lIndex];
    // The texts that name it are plain, so a flat is a letter there.
    return VoiceList()->Key().GetToneName(lRoot.Tone(), lRoot.AbsoluteAccidental().Value(), false);
}

QString tExcIntervalSinging::GetIntervalInSentence() const
{
    const tVoiceStaffPtr lQuestion = VoiceList() ? VoiceList()->QuestionVoiceSelected() : nullptr;
    const tDefinedTonesData* lInterval = VGQuestionList() ? VGQuestionList()->QuestionChord() : nullptr;
    if (!lQuestion || lQuestion->Count() < 2 || !lInterval)
        return {};
    constexpr int cLargestNamed = 36;
    // The distance has no sign, so 67 down to 60 is named like 60 up to 67, both 7 semitones.
    // GetQuestionInfoText puts the direction into words.
    const int lSemitones = std::abs((*lQuestion)[1].Tone() - (*lQuestion)[0].Tone());
    // The empty name makes GetQuestionInfoText choose the sentence for a unison.
    if (lSemitones == 0)
        return {};
    // A name of the teacher's own is kept as written; a built-in one loses its capital inside the sentence.
    const QString lName = lInterval->NamePlainText();
    // Above 36 semitones the built-in names are not consulted, and the interval's own name is used
    // as it stands.
    if (lSemitones <= cLargestNamed && lName == gProgStr.IntervalName(lSemitones, true))
        return gProgStr.IntervalName(lSemitones, true, true);
    return lName;
}

QString tExcIntervalSinging::GetQuestionInfoText() const
{
    const QString lRoot = GetRootToneName();
    if (lRoot.isEmpty())
        return gProgStr.ExerciseName(tExerciseID::excIntvalSing);
    const bool lSings = ControlSettings().GetChecked(lsWave);
    const QString lInterval = GetIntervalInSentence();
    if (lInterval.isEmpty())
        return Text(lSings ? text::SingUnison : text::EnterUnison, lRoot);
    const bool lDown = QuestionIsDescending();
    // Two choices give four texts: a falling question with the setting on takes SingDown, a rising
    // one with it off EnterUp.
    const int lText = lSings ? (lDown ? text::SingDown : text::SingUp) : (lDown ? text::EnterDown : text::EnterUp);
    return Text(lText, lInterval, lRoot);
}

QString tExcIntervalSinging::GetQuestionExtraText()
{
    QString lText = Text(text::PressToHear, gProgStr[text::PlayQuestion]);
    // The line about the given root goes above the hint, so the text has two lines when the first
    // tone is shown and one when it is not.
    if (ControlSettings().GetChecked(lsShowFirstTone))
        lText = Text(text::RootIsGiven, GetRootToneName()) + '\n' + lText;
    return lText;
}

QString tExcIntervalSinging::GetQuestionPlayText() const
{
    QString lText = Text(text::ListenToRoot, GetRootToneName());
    if (ControlSettings().GetChecked(lsShowFirstTone))
        lText = Text(text::RootIsGiven, GetRootToneName()) + '\n' + lText;
    return lText;
}

} // namespace velkora
