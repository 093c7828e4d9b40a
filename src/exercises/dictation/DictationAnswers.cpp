/*
 * Gives a dictation its answer voices and later shows or hides the solution in the sheet.
 * CreateAnswerVoices pairs each question voice with a new answer voice on the same stave, and the
 * later steps find the partner through that link. Showing a wrong answer inserts a stave below the
 * answer and puts the question voice on it, while a right answer just gets a label; hiding
 * reverses this. Inserting or removing a stave shifts the indexes below it, so the voices' stave
 * numbers are corrected in the same step.
 */
#include "exercises/TextIds.h"
#include "exercises/dictation/ExcDictation.h"
#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "music/labels/Label.h"
#include "score/edit/VoiceEditRhythm.h"
#include "score/lists/VoiceListEdit.h"
#include "setup/generators/melody/MelodyExercise.h"
#include "setup/generators/rhythm/RhythmExercise.h"
#include "setup/model/RhythmGenerateExSetup.h"

namespace velkora {

namespace {

/// The answer of a library question sounds a little softer than the question.
constexpr int cLibraryAnswerAttackOffset = -20;

void SetFirstLabel(tStave& aStave, int aTextID, tLabelStyle aStyle)
{
    tLabelStave& lLabel = aStave.EnsureStaveLabel(tStaveVoiceType::svtNormal);
    lLabel.SetCaption(Text(aTextID));
    lLabel.SetStyle(aStyle);
    lLabel.SetVisible(true);
}

// Walks the enum's ordinals upwards, so it relies on the values from nv32nd to nvWhole being
// declared from short to long. Anything below nv32nd is raised to it first; passing nvWhole gives
// a set with that single value.
tNoteValueSet ValuesFrom(tNoteValue aShortest)
{
    tNoteValueSet lValues;
    for (auto lValue = Ordinal(std::max(aShortest, tNoteValue::nv32nd)); lValue <= Ordinal(tNoteValue::nvWhole);
         ++lValue)
        lValues.Include(static_cast<tNoteValue>(lValue));
    return lValues;
}

} // namespace

// Making the answer voices

void tExcDictation::CreateAnswerVoices()
{
    // Dereferenced directly, so the voice list must already exist as a tVoiceListEdit when this is
    // called.
    tVoiceListEdit& lVoiceList = *VoiceListAs<tVoiceListEdit>();
    tSystem& lStaves = lVoiceList.SheetParams().Staves();
    for (const tVoiceStaffPtr& lQuestion : lVoiceList.QuestionVoices()) {
        const std::shared_ptr<tVoiceEdit> lAnswer = CreateAnswerVoice();
        lAnswer->SetRelatedVoices(*lQuestion);
        // Inserting at the question's own index places the answer just before its question in the
        // list.
        lVoiceList.Insert(lVoiceList.IndexOf(lQuestion.get()), lAnswer);
        // CreateAnswerVoice leaves the voice on stave 0; here it joins its question. Equal stave
        // numbers are what HideQuestion later takes as the sign that no extra stave was inserted.
        lAnswer->SetStaffDestStave(lQuestion->StaffDestStave());
        if (IsRhythmDictation() && lStaves.HasIndex(lAnswer->StaffDestStave()))
            lStaves[lAnswer->StaffDestStave()].SetClefType(tClefType::ctPercussionLine);
        FixBarCount(*lAnswer);
        if (IsMelodicDictation() && GetHasRhythm())
            lAnswer->UpdateLeadingRests();
        if (IsMelodicDictation() && ControlSettings().GetAvailable(tControlledSetting::lsShowFirstTone))
            lAnswer->SetFirstTone(lVoiceList.PlayType(), lQuestion.get());
        // With several question voices, the first answer becomes the edit voice if none was set
        // yet, and the following ones leave that choice alone.
        if (!lVoiceList.EditVoice())
            lVoiceList.SetEditVoice(lAnswer.get());
        lAnswer->SetMidiAttackOffset(IsScoreLibraryExercise() ? cLibraryAnswerAttackOffset
                                                              : lQuestion->MidiAttackOffset());
    }
}

// The concrete class matters later: FixBarCount acts on a tVoiceEditRhythm and silently skips the
// pitch-only voice made in the other branch.
std::shared_ptr<tVoiceEdit> tExcDictation::CreateAnswerVoice() const
{
    const bool lWithRhythm = GetHasRhythm();
    std::shared_ptr<tVoiceEdit> lVoice;
    if (lWithRhythm)
        lVoice = std::make_shared<tVoiceEditRhythm>(tVoiceRole::vrAnswer, "AnswerRhythmVoice(tExcDictation)");
    else
        lVoice = std::make_shared<tVoiceEdit>(tVoiceRole::vrAnswer, "AnswerPitchOnlyVoice(tExcDictation)");
    lVoice->SetNewNotationInputMode(true);
    lVoice->SetInputCursorIsBeforeAllowed(!lWithRhythm);
    lVoice->SetStaffDestStave(0);
    lVoice->SetVisible(true);
    if (IsMelodicDictation()) {
        lVoice->SetInputCursorVisible(true);
        lVoice->SetInputCursorIndex(0);
        // The notes must stay in the order they were entered; ShowQuestionBelow checks that this
        // setting still holds.
        lVoice->SetSorted(false);
        lVoice->SetStaffBlockChords(false);
        lVoice->SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
    } else {
        lVoice->SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
        lVoice->SetMidiProfile(tVoiceMidiProfile::vmpClap);
    }
    // False asks for the full set-up, including the eraser, undo and play cursor, because a new
    // voice has no earlier tools to keep.
    SetAnswerVoiceAllowedTools(*lVoice, false);
    lVoice->SetSelectedItemEnabled(GetExerciseProperty(tExerciseProperty::epUsesSelectedItem) && lWithRhythm);
    return lVoice;
}

// With aKeepTools true, the general tools stay as they are and just the note values and note types
// are worked out again.
void tExcDictation::SetAnswerVoiceAllowedTools(tVoiceEdit& aVoice, bool aKeepTools) const
{
    using enum tNoteType;
    tVoiceAllowedInputTools& lTools = aVoice.AllowedTools();
    if (!aKeepTools) {
        lTools.ClearStaff = true;
        lTools.Eraser = true;
        lTools.PlayCursor = GetExerciseProperty(tExerciseProperty::epUsesPlayCursor);
        lTools.Undo = GetExerciseProperty(tExerciseProperty::epCanUndo);
    }
    // A pitch-only answer is written in whole notes without any note type, so the search for the
    // shortest value below is skipped.
    if (!GetHasRhythm()) {
        lTools.NoteValues = {tNoteValue::nvWhole};
        lTools.NoteTypes = {};
        return;
    }
    const bool lFromLibrary = IsScoreLibraryExercise();
    if (lFromLibrary) {
        lTools.NoteTypes = {ntNormal, ntDotted, ntTriplet, ntQuintuplet, ntSeptuplet};
    } else {
        // A missing setup or one of another class makes the cast give null, which leads to an
        // empty set of note types.
        const auto* lSetup = dynamic_cast<const tRhythmGenerateExSetup*>(ExerciseSetup().get());
        lTools.NoteTypes = lSetup ? lSetup->NoteTypesInUse() : tNoteTypeSet{};
    }
    // The first source that applies decides: the library score's sheet, then a rhythm generator,
    // then a melody generator. If none does, the 32nd stays and the whole range up to nvWhole is
    // offered.
    tNoteValue lShortest = tNoteValue::nv32nd;
    if (lFromLibrary && VoiceList())
        lShortest = VoiceList()->SheetParams().ShortestNoteValue();
    else if (const auto* lRhythm = GeneratorAs<tVGRhythm>())
        lShortest = lRhythm->ShortestNoteValue();
    else if (const auto* lMelody = GeneratorAs<tVGMelody>())
        lShortest = lMelody->ShortestNoteValue();
    lTools.NoteValues = ValuesFrom(lShortest);
}

void tExcDictation::FixBarCount(tVoiceEdit& aVoice) const
{
    if (auto* lVoice = dynamic_cast<tVoiceEditRhythm*>(&aVoice))
        lVoice->SetBarCountFixed(Flow().BarsInQuestion());
}

// The two procedures handled here skip a null voice, and for the tools aValue is passed on as
// aKeepTools. Other procedures go to the base class unchanged, null included.
void tExcDictation::DoIterateVoice(tVoiceEdit* aVoice, tIterateAllVoiceRoleProcedure aProcedure, bool aValue)
{
    switch (aProcedure) {
    case tIterateAllVoiceRoleProcedure::civpSetAllowedTools:
        if (aVoice)
            SetAnswerVoiceAllowedTools(*aVoice, aValue);
        break;
    case tIterateAllVoiceRoleProcedure::civpBarCountFixed:
        if (aVoice)
            FixBarCount(*aVoice);
        break;
    default: tExcBase::DoIterateVoice(aVoice, aProcedure, aValue);
    }
}

// Showing the correct answer

bool tExcDictation::GetCorrectAnswer(const tVoiceStaff* aVoice) const
{
    if (IsMelodicDictation())
        return tExcBase::GetCorrectAnswer(aVoice);
    // A rhythm is judged by the last result of the whole exercise, so aVoice plays no part.
    // Rounding lets 99.6 count as correct, while 99.4 becomes 99 and does not.
    return Round(Stats().LastResult()) == 100;
}

void tExcDictation::SetShowAnswer(bool aValue)
{
    // Showing needs an answered question; hiding passes the check at any time.
    if (!Check(!aValue || Answered(), "_WARNINTERNAL_tExcDictation.SetShowAnswer: not Answered"))
        return;
    Guarded("tExcDictation.SetShowAnswer", [&] {
        DoIterateAllVoiceRole(tVoiceRole::vrAnswer, tIterateAllVoiceRoleProcedure::civpSetShowAnswer, aValue);
        // Runs after the iteration because UpdateIncludeInLimited reads each voice's visibility,
        // which showing or hiding the answer may change.
        if (IsMelodicDictation())
            UpdateIncludeInLimited();
    });
}

void tExcDictation::SetShowAnswerVoice(bool aValue, tVoiceStaff& aVoice)
{
    auto* lAnswer = dynamic_cast<tVoiceEdit*>(&aVoice);
    // Expects the answer voice of a pair, not the question; the question is then reached through
    // the link set in CreateAnswerVoices.
    if (!Check(lAnswer && lAnswer->IsAnswerVoice(),
               "_WARNINTERNAL_tExcDictation.SetShowAnswerVoice: AnswerVoice not assigned"))
        return;
    const tVoiceStaffPtr lQuestion = lAnswer->RelatedQuestionVoice();
    if (!Check(lQuestion, "_WARNINTERNAL_tExcDictation.SetShowAnswerVoice: QuestionVoice not assigned"))
        return;
    Guarded("tExcDictation.SetShowAnswerVoice", [&] {
        // Hiding needs no knowledge of how the answer was shown. When showing, a correct answer
        // keeps the question voice hidden, since it would repeat the same music.
        if (!aValue)
            HideQuestion(*lAnswer, *lQuestion);
        else if (GetCorrectAnswer(lAnswer))
            SetFirstLabel(VoiceList()->SheetParams().Staves()[lAnswer->StaffDestStave()], text::TheCorrectAnswer,
                          tLabelStyle::lsCorrect);
        else
            ShowQuestionBelow(*lAnswer, *lQuestion);
        lAnswer->SetModifyOnly(aValue);
    });
}

// Undoes both ways of showing. For example, with the answer on stave 0, the question on 1 and
// another visible voice on 2, stave 1 is removed, the question returns to 0 and the other voice
// moves to 1.
void tExcDictation::HideQuestion(tVoiceEdit& aAnswerVoice, tVoiceStaff& aQuestionVoice)
{
    tSystem& lStaves = VoiceList()->SheetParams().Staves();
    const int lAnswerStave = aAnswerVoice.StaffDestStave();
    // Read before the question voice is moved, since the loop below compares the other voices with
    // the old position.
    const int lQuestionStave = aQuestionVoice.StaffDestStave();
    if (lStaves.HasIndex(lAnswerStave))
        lStaves[lAnswerStave].RemoveStaveLabel(tStaveVoiceType::svtNormal);
    // Equal stave numbers mean the question never got a stave of its own, so removing one would
    // take away the answer's stave.
    if (lQuestionStave != lAnswerStave && lStaves.HasIndex(lQuestionStave)) {
        lStaves.RemoveStave(lQuestionStave);
        aQuestionVoice.SetStaffDestStave(lAnswerStave);
        // The voices that showing moved down come back up.
        for (const tVoiceStaffPtr& lVoice : *VoiceList())
            if (lVoice.get() != &aQuestionVoice && lVoice->Visible() && lVoice->StaffDestStave() > lQuestionStave)
                lVoice->SetStaffDestStave(lVoice->StaffDestStave() - 1);
    }
    aQuestionVoice.SetVisible(false);
}

// With the answer on stave 0, the new stave gets index 1 and a visible voice that was on 1 moves
// to 2. The question voice is left out of that shift because it is placed on the new stave
// explicitly.
void tExcDictation::ShowQuestionBelow(tVoiceEdit& aAnswerVoice, tVoiceStaff& aQuestionVoice)
{
    tVoiceListQuestion& lVoiceList = *VoiceList();
    tSystem& lStaves = lVoiceList.SheetParams().Staves();
    const int lAnswerStave = aAnswerVoice.StaffDestStave();
    const int lNewStave = lAnswerStave + 1;
    // For a rhythm question without the clap profile, the G clef is provisional and the automatic
    // choice further down replaces it. A melodic question takes over the clef of the answer's
    // stave.
    tClefType lClef = tClefType::ctG;
    if (IsRhythmDictation()) {
        if (aQuestionVoice.MidiProfile() == tVoiceMidiProfile::vmpClap)
            lClef = tClefType::ctPercussionLine;
    } else if (lStaves.HasIndex(lAnswerStave)) {
        lClef = lStaves[lAnswerStave].ClefType();
        Check(!lStaves[lAnswerStave].IsPartOfGrandStaff(),
              "_WARNINTERNAL_tExcDictation.SetShowAnswerVoice: IsPartOfGrandStaff not supported");
    }
    lStaves.InsertStave(lNewStave, lClef, tStaveGroupType::sgtNotGrouped);
    for (const tVoiceStaffPtr& lVoice : lVoiceList)
        if (lVoice.get() != &aQuestionVoice && lVoice->Visible() && lVoice->StaffDestStave() >= lNewStave)
            lVoice->SetStaffDestStave(lVoice->StaffDestStave() + 1);
    aQuestionVoice.SetStaffDestStave(lNewStave);
    // Has to follow the move of the question voice, so that the refreshed stave contents are based
    // on its new position.
    if (IsRhythmDictation() && aQuestionVoice.MidiProfile() != tVoiceMidiProfile::vmpClap) {
        lVoiceList.UpdateStavesContentsInfo(true);
        lVoiceList.AutoSetClefOfStaves(tClefType::ctNoClef);
    }
    aQuestionVoice.SetVisible(true);
    if (IsMelodicDictation())
        Check(!aAnswerVoice.Sorted(), "_WARNINTERNAL_tExcDictation.SetShowAnswerVoice: AnswerVoice is Sorted");
    if (lStaves.HasIndex(lAnswerStave))
        SetFirstLabel(lStaves[lAnswerStave], text::YourAnswer, tLabelStyle::lsWrong);
    SetFirstLabel(lStaves[lNewStave], text::TheCorrectAnswer, tLabelStyle::lsCorrect);
}

// A visible answer voice is included. A visible question voice joins it once the question is
// answered and the answer is not correct; everything else is left out.
void tExcDictation::UpdateIncludeInLimited()
{
    if (!VoiceList())
        return;
    for (const tVoiceStaffPtr& lVoice : *VoiceList()) {
        bool lInclude = lVoice->Visible() && lVoice->IsAnswerVoice();
        if (lVoice->Visible() && lVoice->IsQuestionVoice() && Answered()) {
            // A question voice without a linked answer is passed to the check itself, so the
            // pointer handed over is not null.
            const tVoiceStaffPtr lAnswer = lVoice->RelatedAnswerVoice();
            lInclude = !GetCorrectAnswer(lAnswer ? lAnswer.get() : lVoice.get());
        }
        lVoice->SetIncludeInLimited(lInclude);
    }
}

} // namespace velkora
