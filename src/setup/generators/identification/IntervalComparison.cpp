/*
 * Draws two different intervals from the checked ones, finds a height for each, and writes them
 * into the voice as four whole notes. The order in `GenerateQuestion` matters: the intervals give
 * the sizes, and sizes and way of playing give the heights. The chosen places and heights stay in
 * members, so the next draw can avoid a repeat and `UpdateMultipleChoice` can name the intervals.
 * A height is the tone number of an interval's lower note.
 */
#include "setup/generators/identification/IntervalComparison.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/Random.h"
#include "foundation/messages/Messages.h"
#include "foundation/texts/Texts.h"
#include "music/notes/Note.h"
#include "score/lists/VoiceListQuestion.h"
#include "setup/TextIds.h"
#include "setup/model/ChordExSetup.h"
#include "setup/tones/ToneDefinitionList.h"

namespace velkora {

namespace {

// MIDI numbers of the outermost keys of an 88-key piano.
constexpr int cLowestPianoTone = 21;
constexpr int cHighestPianoTone = 108;
constexpr int cMostRedraws = 16;
constexpr int cNotesInQuestion = 4;

// Expects two tones, the lower one first.
int SizeOf(const tChordDefinitionStatic& aInterval)
{
    return aInterval.Tones[1].Tone - aInterval.Tones[0].Tone;
}

int LetterOf(int aTone)
{
    return tDiatonic::NoteToStep(aTone, tScaleMode::scmMajor, true);
}

/// One shift cannot serve both ends of a wide range.
int FoldOntoPiano(int aHeight, int aSize)
{
    // Moves by whole octaves, down before up, so the lower limit has the last word. Height 104
    // with size 7 would reach 111, and becomes 92 with its top at 99.
    while (aHeight + aSize > cHighestPianoTone)
        aHeight -= cSemitonesPerOctave;
    while (aHeight < cLowestPianoTone)
        aHeight += cSemitonesPerOctave;
    return aHeight;
}

void AddIntervalNotes(tVoiceStaff& aVoice, const tChordDefinitionStatic& aInterval, int aHeight, bool aSpellFromTop)
{
    // When two intervals share their top, both must spell it with the same letter, so the lower
    // letter is counted down from there. A top on step 0 and an interval of 4 steps give -4. `Mod`
    // turns that into step 3 for the lower note, and the upper one returns to 0.
    const int lLowerLetter =
        aSpellFromTop ? LetterOf(aHeight + SizeOf(aInterval)) - aInterval.Tones[1].GetDefinedStep() : LetterOf(aHeight);
    for (const int lIndex : {0, 1}) {
        const tNotePtr lNote = tNote::Create(aHeight + aInterval.Tones[lIndex].Tone);
        lNote->SetDefinedstep(aInterval.Tones[lIndex].GetDefinedStep());
        lNote->SetScaleDegree(Mod(lLowerLetter + lNote->Definedstep(), cStepsPerOctave));
        lNote->SetNoteValue(tNoteValue::nvWhole);
        // The lower note carries the interval's name. The upper one closes both the block chord
        // and the bar, which keeps the two intervals apart.
        if (lIndex == 0) {
            lNote->SetNoteLabel(aInterval.Name);
        } else {
            lNote->SetLastInBlockChord(true);
            lNote->SetLastIn(tLastIn::liBar);
        }
        aVoice.AddMonophonicNote(lNote);
    }
}

} // namespace

void tVGIntervalComparison::LoadDefinitions()
{
    fDefinedChords.clear();
    for (const int lID : ChordSetup().CheckedIDlist()) {
        tChordDefinitionStatic& lInterval = fDefinedChords.emplace_back(DefinitionList()->GetDefinedByIDStatic(lID));
        // Stored tones are counted from middle C: 60 and 67 become 0 and 7, ready to be added to a
        // height. Only the first `TonesCount` entries are in use.
        for (tBasicNote& lTone : std::span(lInterval.Tones).first(lInterval.TonesCount))
            lTone = lTone.Transposed(-cMiddleC);
    }
}

tChordDefinitionStatic tVGIntervalComparison::DefinedChord(int aIndex) const
{
    // The index is -1 before the first question, which yields an empty definition.
    return IsValidIndex(fDefinedChords, aIndex) ? fDefinedChords[aIndex] : tChordDefinitionStatic();
}

void tVGIntervalComparison::ChooseTwoIntervals()
{
    const int lCount = CountOf(fDefinedChords);
    const int lFirst = Random(lCount);
    // A repeated first interval is drawn once more, which makes repeats rarer but does not exclude
    // them. With two intervals the pair is the same anyway.
    fQuestionChord1Index = lFirst == fQuestionChord1Index && lCount > 2 ? Random(lCount) : lFirst;
    // Steps 1 to `lCount - 1` places onwards, so the second never equals the first: of 5, from
    // place 3 with a lot of 2, it is (3 + 1 + 2) % 5 = 1. Needs at least two intervals.
    fQuestionChord2Index = (fQuestionChord1Index + 1 + Random(lCount - 1)) % lCount;
}

int tVGIntervalComparison::GetOctaveShift(int aSize) const
{
    // An excess of 1 to 11 semitones gives one octave, 12 already two. A range starting at 15 lies
    // 6 below the piano and moves up by 12.
    const auto lOctavesFor = [](int aExcess) { return (aExcess / cSemitonesPerOctave + 1) * cSemitonesPerOctave; };
    const tPitchRangeFileV6 lRange = Setup().GetToneRange();
    // A range that starts too low is moved up without a look at its top. `FoldOntoPiano` later
    // brings back single heights that end up too high.
    if (lRange.Lo < cLowestPianoTone)
        return lOctavesFor(cLowestPianoTone - lRange.Lo);
    return lRange.Hi + aSize > cHighestPianoTone ? -lOctavesFor(lRange.Hi + aSize - cHighestPianoTone) : 0;
}

int tVGIntervalComparison::DrawHeight(int aOctaveShift) const
{
    const tPitchRangeFileV6 lRange = Setup().GetToneRange();
    return lRange.Lo + Random(lRange.Hi - lRange.Lo) + aOctaveShift;
}

auto tVGIntervalComparison::DrawSeparateHeights(int aSize1, int aSize2) const -> tHeights
{
    tHeights lHeights;
    // One differing height is enough to accept a draw. The limit ends the loop when the range
    // allows no other pair, and the last draw then stands.
    for (int lDraw = 0; lDraw < cMostRedraws; ++lDraw) {
        lHeights = {FoldOntoPiano(DrawHeight(GetOctaveShift(aSize1)), aSize1),
                    FoldOntoPiano(DrawHeight(GetOctaveShift(aSize2)), aSize2)};
        if (lHeights.First != fLastHeights.First || lHeights.Second != fLastHeights.Second)
            break;
    }
    return lHeights;
}

auto tVGIntervalComparison::DrawCommonHeights(int aSize1, int aSize2, tPlayMethodFileV6 aPlayChoice) const -> tHeights
{
    using enum tCommonToneOptionsFileV6;
    // Both intervals start from one height, so the larger has to fit.
    const int lLargerSize = std::max(aSize1, aSize2);
    int lHeight = DrawHeight(GetOctaveShift(lLargerSize));
    if (lHeight == fLastHeights.First)
        lHeight = DrawHeight(GetOctaveShift(lLargerSize));
    lHeight = FoldOntoPiano(lHeight, lLargerSize);

    const tCommonToneOptionsFileV6 lType = ChordSetup().CommonToneType();
    const bool lSharesFirstHeard = lType != ctolFirstLastTone || Random(2) == 1;
    // The tone heard first is the top when descending and otherwise the bottom. The top is
    // therefore shared for first and descending, or for last and not descending.
    tHeights lHeights{lHeight, lHeight, lSharesFirstHeard == (aPlayChoice == tPlayMethodFileV6::pcDescending)};
    if (lHeights.ShareTop) {
        // Lifts the smaller interval until the tops meet: sizes 4 and 7 at height 60 become 63 and
        // 60, both ending on 67.
        lHeights.First += lLargerSize - aSize1;
        lHeights.Second += lLargerSize - aSize2;
    }
    if (lType == ctolNearbyTones) {
        // Moves the second interval by at least one semitone, up or down. The tops no longer meet,
        // so the spelling from a common top is switched off as well.
        const int lDistance = Random(ChordSetup().CommonToneSemitones()) + 1;
        lHeights.Second += Random(2) == 0 ? -lDistance : lDistance;
        lHeights.ShareTop = false;
    }
    return lHeights;
}

void tVGIntervalComparison::GenerateQuestion(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList)
{
    CheckNotExampleMode("tVGIntervalComparison.GenerateQuestion");
    // Stands before the draw, which cannot work with fewer than two intervals.
    if (fDefinedChords.size() < 2) {
        OSShowMessage(omtAlert, Text(text::TwoIntervalsNeeded));
        return;
    }
    ChooseTwoIntervals();
    const int lSize1 = SizeOf(QuestionChord1());
    const int lSize2 = SizeOf(QuestionChord2());
    fLargestInterval = lSize1 > lSize2 ? tOptionIndex::biButtonA : tOptionIndex::biButtonB;

    // Drawn before the heights, because `DrawCommonHeights` has to know which tone is heard first.
    const tPlayMethodFileV6 lPlayChoice = GetRandomPlayChoice();
    aVoiceList.SetPlayChoice(lPlayChoice);
    fLastHeights = ChordSetup().GetOption(tChordExSetupOption::olCommonTone)
                       ? DrawCommonHeights(lSize1, lSize2, lPlayChoice)
                       : DrawSeparateHeights(lSize1, lSize2);

    aVoice.Clear();
    AddIntervalNotes(aVoice, QuestionChord1(), fLastHeights.First, fLastHeights.ShareTop);
    AddIntervalNotes(aVoice, QuestionChord2(), fLastHeights.Second, fLastHeights.ShareTop);
    // Runs once all four notes are in the voice with their scale degrees.
    aVoiceList.Key().CalculateAccidentals(aVoice);
    aVoiceList.Key().SimplifyAccidentals(aVoice);
}

void tVGIntervalComparison::UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aWithNames) const
{
    tMultipleChoiceOptionList* lOptions = aVoiceList.MultipleChoice();
    if (!Check(lOptions, "_WARNINTERNAL_tVGIntervalComparison.UpdateMultipleChoice: MultipleChoice not assigned"))
        return;
    while (lOptions->Count() < 2) {
        lOptions->SetLayout(tMultipleChoiceLayout::mlDefault);
        // `Count` is read before the option is added, so the ids become 0 and 1.
        lOptions->Add({.OptionID = lOptions->Count()});
    }
    const tVoiceStaffPtr lVoice = aVoiceList.QuestionVoiceSelected();
    const int lNoteCount = lVoice ? lVoice->Count() : 0;
    Check(IsAnyOf(lNoteCount, 0, cNotesInQuestion),
          "_WARNINTERNAL_tVGIntervalComparison.UpdateMultipleChoice: Count:%d Expected 0 or 4 tones", lNoteCount);

    for (const int lIndex : {0, 1}) {
        tMultipleChoiceOption& lOption = lOptions->Item(lIndex);
        if (aWithNames) {
            lOption.Title = (lIndex == 0 ? QuestionChord1() : QuestionChord2()).NamePlainText();
        } else {
            lOption.Title = lIndex == 0 ? "A" : "B";
            lOption.SetKeyboardShortCut({}, lOption.Title.front().toLower(), Qt::NoModifier);
        }
        // Without this, each further call would add the notes again. Option 0 takes notes 0 and 1,
        // option 1 takes 2 and 3. With any other number of notes both stay empty.
        lOption.Elements.clear();
        if (lNoteCount == cNotesInQuestion)
            lOption.AddFromVoice(*lVoice, 2 * lIndex, 2 * lIndex + 1);
    }
}

} // namespace velkora
