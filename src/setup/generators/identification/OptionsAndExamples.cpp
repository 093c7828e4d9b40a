/*
 * Shows definitions as notes, either as multiple-choice options beside a question or as an example
 * in a score of its own. Options take their place from the current question through
 * `PlaceLikeQuestion`, so that they can be compared with it by eye. Examples first reset the score
 * to C major without metre, then work out a placement from the root of the selected definition.
 * Both paths leave the writing of the notes to `GetChordTones`.
 */
#include "setup/generators/identification/QuestionList.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/messages/Messages.h"
#include "score/lists/VoiceListQuestion.h"
#include "score/voice/UpdateScope.h"
#include "score/voice/VoiceStandAlone.h"
#include "setup/model/ChordExSetup.h"

namespace velkora {

using enum tToneDefinitionType;

namespace {

// Limits for the notes of an option, within MIDI's 0 to 127.
constexpr int cLowestOptionTone = 1;
constexpr int cHighestOptionTone = 127;

struct tExampleLayout {
    int BarMarginLeft;
    int BarMarginRight;
    tNoteValue ShortestNoteValue;
};

constexpr tExampleLayout cProgressionLayout{300, 100, tNoteValue::nvWhole};
constexpr tExampleLayout cScaleLayout{0, 0, tNoteValue::nvWhole};
constexpr tExampleLayout cChordLayout{500, 10, tNoteValue::nvHalf};

void PrepareExampleScore(tVoiceListStaff& aVoiceList, tToneDefinitionType aType)
{
    using enum tSheetParamsOption;
    const bool lIsProgression = aType == tdtChordProgression;
    const bool lIsScale = aType == tdtScale;
    tSheetParams& lSheet = aVoiceList.SheetParams();
    lSheet.Staves().ResetToClef(tCleffSettingV6::csG);
    lSheet.SetOption(soShowBarPlaying, lIsProgression || lIsScale);
    lSheet.SetOption(soShowBarlines, lIsProgression);
    lSheet.SetOption(soHorizontalNotation, lIsScale);
    // Intervals and all kinds of single chords share the last layout.
    const tExampleLayout& lLayout = lIsProgression ? cProgressionLayout : lIsScale ? cScaleLayout : cChordLayout;
    lSheet.SetBarMarginLeftScaled(lLayout.BarMarginLeft);
    lSheet.SetBarMarginRightScaled(lLayout.BarMarginRight);
    lSheet.SetShortestNoteValue(lLayout.ShortestNoteValue);

    aVoiceList.Key().SetSignature(0);
    aVoiceList.Key().SetScale(tScaleMode::scmMajor);
    aVoiceList.TimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    aVoiceList.SetSwingOptions(false, false);
    if (aType != tdtIntervalSing)
        aVoiceList.PlayType().SetDoubleTempoOnArpeggio(true);
}

} // namespace

void tVGQuestionList::UpdateMultipleChoice(tVoiceListQuestion& aVoiceList, bool aClearFirst) const
{
    Guarded("tVGQuestionList.UpdateMultipleChoice", [&] {
        tMultipleChoiceOptionList* lOptions = aVoiceList.MultipleChoice();
        Check(lOptions, "tVGQuestionList.UpdateMultipleChoice: MultipleChoice not assigned");
        if (aClearFirst)
            lOptions->Clear();

        // Counts only the definitions that were found, so an unknown id leaves no gap among the
        // options.
        int lIndex = 0;
        for (const int lID : ChordSetup().CheckedIDlist()) {
            const tDefinedTonesData* lItem = fDefinedChords.GetItemByID(lID);
            if (!lItem) {
                OSShowMessage(omtAlert, OSFormat("tVGQuestionList.UpdateMultipleChoiceOption: Item Id:%d included in "
                                                 "exercise, but no tone definition found",
                                                 lID));
                continue;
            }
            bool lIsNew = false;
            tMultipleChoiceOption& lOption = lOptions->GetClearedItem(lIndex++, lIsNew);
            // An option that already exists keeps its title and id and only gets new notes.
            // Options are matched by position, so after a change in the checked ids the caller has
            // to clear first.
            if (lIsNew) {
                lOption.Title = lItem->NamePlainText();
                lOption.OptionID = lID;
            }
            AddMultipleChoiceContent(lOption, aVoiceList.Key(), *lItem);
        }
        if (aClearFirst)
            lOptions->DetectGroups(Type());
    });
}

void tVGQuestionList::AddMultipleChoiceContent(tMultipleChoiceOption& aOption, const tKey& aKey,
                                               const tDefinedTonesData& aItem) const
{
    CheckNotExampleMode("tVGQuestionList.AddMultipleChoiceContent");
    Guarded("tExcMultipleChoice.AddMultipleChoiceContent", [&] {
        // A temporary voice that only carries the notes over to the option.
        tVoiceStandAlone lVoice;
        lVoice.SetAutoCalculateEnabled(false);
        GetChordTones(lVoice, aKey, aItem, PlaceLikeQuestion(aItem));
        aOption.AddFromVoice(lVoice);
    });
}

auto tVGQuestionList::PlaceLikeQuestion(const tDefinedTonesData& aItem) const -> tPlacement
{
    const tDefinedTonesData* lQuestion = QuestionChord();
    // Without a question, or when the tones are chords themselves, there is no tone to align with,
    // and only the height is taken over.
    if (!lQuestion || TonesAreChords())
        return {.NoteHeight = fPlacement.NoteHeight};

    tPlacement lPlacement = fPlacement;
    // This definition may have fewer variants than the question's. The condition then serves as
    // the index: 1 for open voicing if that variant exists, otherwise 0.
    if (lPlacement.Variant >= aItem.VariantCount())
        lPlacement.Variant = ChordSetup().ChordVoicing() == tChordVoicingFileV6::cvOpen && aItem.VariantCount() > 1;

    // Options share the question's first tone. In a descending interval the upper one is heard
    // first, so index 1 is shared.
    const int lSharedIndex = Type() == tdtInterval && fQuestion.PlayChoice == tPlayMethodFileV6::pcDescending ? 1 : 0;
    const tBasicNote& lAsked = lQuestion->Tone(fPlacement.Variant, lSharedIndex);
    const tBasicNote& lOwn = aItem.Tone(lPlacement.Variant, lSharedIndex);
    // Shifts the option until the shared tones coincide. For a descending fifth (0, 7) at 60 and a
    // major third (0, 4), the height becomes 60 + 7 - 4 = 63, and both tops lie on 67. The steps
    // move along, so that the shared tone also keeps its letter.
    lPlacement.NoteHeight += lAsked.Tone - lOwn.Tone;
    lPlacement.StepOffset += lAsked.GetDefinedStep() - lOwn.GetDefinedStep();

    // Whole octaves leave the letters alone, so `StepOffset` needs no correction here. At height
    // 120 a highest tone of 12 would reach 132, and the option drops to 108.
    const tPitchRangeFileV6 lTones = aItem.GetChordVariant(lPlacement.Variant).GetHighestAndLowestTone();
    while (lPlacement.NoteHeight + lTones.Hi > cHighestOptionTone)
        lPlacement.NoteHeight -= cSemitonesPerOctave;
    while (lPlacement.NoteHeight + lTones.Lo < cLowestOptionTone)
        lPlacement.NoteHeight += cSemitonesPerOctave;
    return lPlacement;
}

void tVGQuestionList::MakeExample(tVoiceStaff& aVoice, tVoiceListStaff& aVoiceList) const
{
    // The selection is a place in the checked list, not an id, and `At` throws when it lies
    // outside.
    const tDefinedTonesData& lItem = Item(At(ChordSetup().CheckedIDlist(), fSelectedIndex));
    // Has to run before the scale degrees below are asked for, since it sets the key they refer
    // to.
    PrepareExampleScore(aVoiceList, Type());

    const tUpdateScope lUpdate(aVoice);
    aVoice.SetVoiceName("QuestionVoice tExcQuestionList.MakeExample");
    aVoice.SetStaffDestStave(0);
    aVoice.SetStaffBlockChords(Type() != tdtScale && !TonesAreChords());
    aVoice.SetStaffToneSteps(Type() == tdtScale);
    aVoice.SetVisible(true);
    // Chosen before the placement, which depends on whether the example descends.
    aVoiceList.SetPlayChoice(GetRandomPlayChoice());

    const bool lDescends = aVoiceList.PlayType().PlayChoice() == tPlayMethodFileV6::pcDescending;
    // For a descending interval the upper tone, index 1, counts as the root. Chords and scales
    // ignore this default.
    const int lRootIndex = lItem.GetRootToneIndex(Type(), 0, lDescends ? 1 : 0);
    const int lRootOffset = GetChordRootOffset(lItem, lDescends);
    const tKey& lKey = aVoiceList.Key();
    // With chords as tones the short circuit skips `UpdateQuestionReversed` altogether, and the
    // example is never reversed.
    tPlacement lPlacement{.IsReversed = !TonesAreChords() && UpdateQuestionReversed(aVoice, aVoiceList)};
    // When the root is the first tone, moving the height moves the root, and the spelling follows
    // from where it lands.
    if (lRootIndex == 0) {
        lPlacement.NoteHeight -= lRootOffset;
        lPlacement.StepOffset = lKey.GetScaleDegree(lPlacement.NoteHeight);
    } else {
        // The root lies above the first tone here, so the height stays and the spelling is counted
        // back: the root's scale degree less its own step in the definition. Degree 4 and step 4
        // give 0.
        lPlacement.StepOffset =
            lKey.GetScaleDegree(cMiddleC + lRootOffset) - lItem.Tone(0, lRootIndex).GetDefinedStep();
    }
    GetChordTones(aVoice, lKey, lItem, lPlacement);
}

} // namespace velkora
