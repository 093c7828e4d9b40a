/*
 * Copies the chosen range of a library score's included voices into an exercise score, then fits
 * staves, key, pitch and lengths to the setup. The voices are written first, and while that
 * happens the writer records which staves are in use, which voices are asked about and which one
 * holds a bass line; the later steps depend on these records. Nothing resets them, so a writer is
 * good for one call of Write.
 */
#include "setup/generators/scores/ExcerptWriter.h"

#include "foundation/core/Check.h"
#include "foundation/core/Random.h"
#include "library/references/LessonScoreReference.h"
#include "library/scores/LibScore.h"
#include "music/labels/Label.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/UpdateScope.h"
#include "setup/model/ScoreLibExSetup.h"

namespace velkora {

using enum tRootNKeyFileV7;
using enum tVoiceRole;

namespace {

constexpr int cWidestOctaveShift = 7 * cSemitonesPerOctave;
constexpr int cTritone = 6;
constexpr int cLowestBassTone = 43;

/// The shorter way from one key to the other.
int KeyShift(const tKey& aTo, const tKey& aFrom)
{
    const int lShift = aTo.KeyRootAbsoluteTone() - aFrom.KeyRootAbsoluteTone();
    // A difference of 9 semitones becomes -3 and one of -7 becomes 5, while a tritone of 6 either
    // way is left as it is.
    return std::abs(lShift) > cTritone ? lShift - Sign(lShift) * cSemitonesPerOctave : lShift;
}

} // namespace

std::vector<int> GetTransposeCandidates(tPitchRangeFileV6 aTones, tPitchRangeFileV6 aRange, int aKeyShift)
{
    // Without tones there is nothing to fit into the range, so only the change of key remains.
    if (!aTones.IsSet())
        return {aKeyShift};
    // Counts the semitones that stick out above the range plus those below it; zero means that the
    // tones fit.
    const auto lOverflow = [&](int aShift) {
        return std::max(aTones.Hi + aShift - aRange.Hi, 0) + std::max(aRange.Lo - aTones.Lo - aShift, 0);
    };
    std::vector<int> lShifts;
    for (int lOctaves = -cWidestOctaveShift; lOctaves <= cWidestOctaveShift; lOctaves += cSemitonesPerOctave)
        lShifts.push_back(aKeyShift + lOctaves);
    // Tones 60 to 72 in a range of 48 to 84 with no key shift leave -12, 0 and 12. The best shift
    // is exempt from the removal, which is what keeps the result from being empty; among equals it
    // is the lowest, as the list runs upwards.
    const int lBest = std::ranges::min(lShifts, {}, lOverflow);
    std::erase_if(lShifts, [&](int aShift) { return aShift != lBest && lOverflow(aShift) > 0; });
    return lShifts;
}

tExcerptWriter::tExcerptWriter(const tScoreLibExSetup& aSetup, const tLessonScoreReference& aReference,
                               tVoiceListStaff& aVoiceList)
    : fSetup(aSetup)
    , fReference(aReference)
    , fSource(aReference.Score()->VoiceList())
    , fVoiceList(aVoiceList)
{
}

void tExcerptWriter::Write(const tQuestionVoiceOf& aQuestionVoiceOf, bool aMakeMonophonic)
{
    fVoiceList.TimeSignature().SetTimeSignatureIndex(fSource.TimeSignature().Index());
    fVoiceList.SetSwingOptions(fSource.Swing8th(), fSource.Swing16th());
    // The voices keep their staves' numbers until the unused staves are dropped.
    fVoiceList.SheetParams().Staves().Assign(fSource.SheetParams().Staves());

    const tStaffVoiceArray lSources = fSource.RealVoices();
    for (int lIndex = 0; lIndex < std::min(CountOf(lSources), cMaxScoreRefVoicesOnDisk); ++lIndex) {
        if (!fReference.GetVoiceIsIncluded(lIndex))
            continue;
        const tVoiceStaffPtr lQuestion = aQuestionVoiceOf(lIndex);
        if (lQuestion)
            AddQuestionVoice(lQuestion, *lSources[lIndex], aMakeMonophonic);
        // A chord voice that is asked about is written twice: as the question voice with its bass
        // line, and as a lead sheet voice in the role of the answer.
        if (!lQuestion || IsChordVoice(*lSources[lIndex]))
            AddOtherVoice(*lSources[lIndex], lQuestion != nullptr);
    }
    // Transpose and UpdateStaves read the first question voice, so they must not be reached
    // without one.
    if (!Check(!fQuestionVoices.empty(),
               "_WARNINTERNAL_tVGMelodyScoreLib.GenerateQuestion: QuestionVoice not assigned"))
        return;

    CopyPageLabel();
    CreateStaves();
    ChooseKey();
    Transpose();
    fVoiceList.SheetParams().SetShortestNoteValue(fVoices.GetShortestNoteValue());
    SyncVoiceLengths();
    UpdateStaves();
}

/// The voice's bracket is left open: the generator's bracket of the whole score closes it.
void tExcerptWriter::AddScoreVoice(const tVoiceStaffPtr& aVoice, tVoiceStaff& aSource)
{
    // A question voice may be in the score already; it is then neither added nor bracketed a
    // second time.
    if (fVoiceList.IndexOf(aVoice.get()) < 0) {
        aVoice->BeginUpdate();
        fVoiceList.Add(aVoice);
    }
    fVoices.push_back(aVoice);
    const tNotePosition lStart = fReference.PositionStart();
    const tNotePosition lEnd = fReference.PositionEnd();
    aVoice->AssignRange(aSource, lStart, lEnd, tAssignMode::amConvert);
    fVoiceList.GenericItemList().AssignRange(*aVoice, fSource.GenericItemList(), aSource, lStart, lEnd,
                                             tAssignMode::amConvert);
    if (!IsChordVoice(aSource))
        aVoice->SetMidiProfile(tVoiceMidiProfile::vmpPrimary);
}

void tExcerptWriter::AddQuestionVoice(const tVoiceStaffPtr& aVoice, tVoiceStaff& aSource, bool aMakeMonophonic)
{
    AddScoreVoice(aVoice, aSource);
    fQuestionVoices.push_back(aVoice);
    if (aMakeMonophonic && aVoice->IsPolyphonic())
        aVoice->ConvertPolyToMonophonic();
    // The stave of a bass line is not marked as used, because CreateStaves gives it a new one of
    // its own.
    if (IsChordVoice(aSource))
        fBassVoice = aVoice;
    else
        MarkStave(*aVoice);
}

void tExcerptWriter::AddOtherVoice(tVoiceStaff& aSource, bool aIsEvaluated)
{
    tVoiceStaffPtr lVoice;
    if (aIsEvaluated)
        lVoice = std::make_shared<tVoiceChordLeadSheet>(vrAnswer, "Evaluated(LeadSheetVoice)");
    else if (IsChordVoice(aSource))
        lVoice = std::make_shared<tVoiceChordLeadSheet>(vrAccompany, "Accompany(LeadSheetVoice)");
    else
        lVoice = std::make_shared<tVoiceStaff>(vrAccompany, "Accompany");
    AddScoreVoice(lVoice, aSource);
    // Evaluated chord symbols are shown even when the accompaniment is hidden. Their stave is then
    // not marked, and CreateStaves moves them to that of the bass line.
    lVoice->SetVisible(fSetup.ShowAllVoices() || aIsEvaluated);
    if (fSetup.ShowAllVoices())
        MarkStave(*lVoice);
}

void tExcerptWriter::MarkStave(const tVoiceStaff& aVoice)
{
    // A number outside the set, negative ones included, marks nothing.
    if (InRange(aVoice.StaffDestStave(), 0, static_cast<int>(fStavesUsed.size()) - 1))
        fStavesUsed.set(aVoice.StaffDestStave());
}

void tExcerptWriter::CopyPageLabel()
{
    const tLabelPage* lLabel = fSource.SheetParams().PageLabel();
    fVoiceList.SheetParams().SetPageLabel(lLabel ? lLabel->Caption() : QString());
}

void tExcerptWriter::CreateStaves()
{
    fVoiceList.CreateStavesInUse(fSource.SheetParams().Staves(), fStavesUsed);
    if (!fBassVoice)
        return;
    // The new stave comes after the unused ones are dropped, since that step works from the
    // source's staves, which do not include it.
    fBassVoice->SetStaffDestStave(fVoiceList.SheetParams().Staves().AddStave(tClefType::ctF));
    if (const tVoiceStaffPtr lSymbols = fVoiceList.LeadSheetVoice(); lSymbols && !fSetup.ShowAllVoices())
        lSymbols->SetStaffDestStave(fBassVoice->StaffDestStave());
}

void tExcerptWriter::ChooseKey()
{
    // Has to happen before Transpose, which measures the distance between the two keys. Once the
    // source's key is copied that distance is zero, so rnkMelody leaves only shifts by whole
    // octaves.
    if (IsAnyOf(fSetup.RootNKey(), rnkMelody, rnkNoTranspose))
        fVoiceList.Key().Assign(fSource.Key());
    // The scale comes from the source whatever root is asked for, so a change of key moves the
    // excerpt without altering its scale.
    fVoiceList.Key().SetScale(fSource.Key().Scale());
}

void tExcerptWriter::Transpose()
{
    if (fSetup.RootNKey() == rnkNoTranspose) {
        if (fBassVoice)
            fBassVoice->TransposeToOctave(cLowestBassTone);
        return;
    }
    const int lKeyShift = KeyShift(fVoiceList.Key(), fSource.Key());
    // The range is tested against the first question voice alone. Other question voices take the
    // same shift, which keeps the intervals between them.
    const std::vector<int> lShifts =
        GetTransposeCandidates(fQuestionVoices.front()->GetHighestAndLowestTone(), fSetup.GetToneRange(), lKeyShift);
    // If the key shift is 2 and -10 is drawn, a bass line moves by -10 while its symbols and the
    // accompaniment move by 2. Without a bass line, all written voices move by -10.
    const int lShift = RandomItem(lShifts);
    // A bass line may go to its octave alone; a melody takes its accompaniment along.
    for (const tVoiceStaffPtr& lVoice : fVoices)
        lVoice->Transpose(!fBassVoice || fQuestionVoices.IsInList(lVoice.get()) ? lShift : lKeyShift);
}

/// Among themselves, for the score may hold an answer that is to stay empty.
void tExcerptWriter::SyncVoiceLengths()
{
    // This temporary list shares the voices with the exercise score, so the lengths set here hold
    // there too.
    tVoiceListStaff lWritten(false);
    lWritten.TimeSignature().Assign(fSource.TimeSignature());
    for (const tVoiceStaffPtr& lVoice : fVoices)
        lWritten.Add(lVoice);
    lWritten.SyncVoiceLengths();
}

void tExcerptWriter::UpdateStaves()
{
    fVoiceList.SetAllAutoCalcNotesStave(false);
    fVoiceList.UpdateStavesContentsInfo(!fBassVoice || fSetup.ShowAllVoices());
    // Notes left at their own pitch keep the clefs taken over from the library score; a new clef
    // is chosen only where transposing was allowed.
    if (fSetup.RootNKey() != rnkNoTranspose)
        fVoiceList.AutoSetClefOfStaves(fSetup.ToneRangeClef(), fQuestionVoices.front()->StaffDestStave());
}

} // namespace velkora
