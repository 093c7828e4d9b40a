/*
 * Fills answer options from voices and writes them back, marks them as selected, correct or wrong,
 * and sorts them into named groups. Marking goes by OptionID, and each marking call reports
 * whether anything really changed. Grouping reads the IDs of intervals but the notes of chords, so
 * the options must be complete before DetectGroups is called.
 */
#include "score/choice/MultipleChoice.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "foundation/texts/Texts.h"
#include "score/TextIds.h"
#include "score/voice/UpdateScope.h"
#include "score/voice/VoiceStandAlone.h"

namespace velkora {
namespace {

using enum tGroupId;
using enum tMultipleChoiceLayout;
using enum tQuestionRelation;
using enum tToneDefinitionType;

struct tChordSize {
    int MinTones;
    int MaxTones;
    int NameID;

    bool Fits(const tMultipleChoiceOption& aOption) const
    {
        return InRange(CountOf(aOption.Elements), MinTones, MaxTones);
    }
};

// The ranges do not overlap, so an option fits one entry at most. Their order is also the order of
// the groups.
constexpr tChordSize cChordSizes[] = {
    {3, 3, text::GroupThreeTones}, {4, 4, text::GroupFourTones}, {5, 9, text::GroupManyTones}};

bool ChangeRelation(tMultipleChoiceOption& aOption, tQuestionRelation aRelation)
{
    // Stores the new relation and compares the old one with it in a single step.
    return std::exchange(aOption.QuestionRelation, aRelation) != aRelation;
}

} // namespace

tMultipleChoiceOptElem tMultipleChoiceOptElem::FromBasicNote(tBasicNote aBasicNote)
{
    return {aBasicNote.Tone, aBasicNote.Accidental, aBasicNote.ChordQuality};
}

tBasicNote tMultipleChoiceOptElem::AsBasicNote() const
{
    return {.Tone = static_cast<std::int8_t>(MidiTone), .Accidental = Accidental, .ChordQuality = ChordQuality};
}

void tMultipleChoiceElemList::AddFromVoice(const tVoiceStaff& aVoice, int aFromIndex, int aToIndex)
{
    // The end index is inclusive. An empty voice gives -1 here, so the loop does not run.
    const int lLast = aToIndex < 0 ? aVoice.Count() - 1 : aToIndex;
    for (int lIndex = std::max(aFromIndex, 0); lIndex <= lLast; ++lIndex)
        push_back(tMultipleChoiceOptElem::FromBasicNote(aVoice[lIndex].AsBasicNote()));
}

void tMultipleChoiceElemList::ConvertToVoice(tVoiceStaff& aVoice) const
{
    // This has to come before the check, which a stand-alone voice with a rhythm would otherwise
    // fail.
    if (auto* lStandAlone = dynamic_cast<tVoiceStandAlone*>(&aVoice))
        lStandAlone->OwnTimeSignature().SetTimeSignatureIndex(tTimeSignatureIndex::tsNoTime);
    Check(!aVoice.HasRhythm(), "tMultipleChoiceElemList.ConvertToVoice: Expected tsNoTime here");

    const tUpdateScope lUpdate(aVoice);
    for (const tMultipleChoiceOptElem& lElement : *this) {
        tNotePtr lNote = tNote::Create(lElement.MidiTone, lElement.Accidental);
        lNote->SetChordQuality(lElement.ChordQuality);
        lNote->SetNoteValue(tNoteValue::nvWhole);
        aVoice.AddMonophonicNote(std::move(lNote));
    }
}

void tMultipleChoiceOption::AddFromVoice(const tVoiceStaff& aVoice, int aFromIndex, int aToIndex)
{
    Elements.AddFromVoice(aVoice, aFromIndex, aToIndex);
    // The range applies to the forward notes only; the backward voice is taken whole.
    if (aVoice.BackwardVoice())
        BackwardPlaying.emplace().AddFromVoice(*aVoice.BackwardVoice());
}

void tMultipleChoiceOption::Assign(const tMultipleChoiceOption& aMultipleChoiceOption)
{
    Title = aMultipleChoiceOption.Title;
    OptionID = aMultipleChoiceOption.OptionID;
    GroupId = aMultipleChoiceOption.GroupId;
    QuestionRelation = aMultipleChoiceOption.QuestionRelation;
    Elements = aMultipleChoiceOption.Elements;
}

void tMultipleChoiceOption::SetKeyboardShortCut(Qt::Key aKey, QChar aKeyChar, Qt::KeyboardModifiers aShift)
{
    KeyboardShortcut = {aKey, aKeyChar, aShift};
}

tMultipleChoiceOption& tMultipleChoiceOptionList::Add(tMultipleChoiceOption aOption)
{
    return fOptions.emplace_back(std::move(aOption));
}

tMultipleChoiceOption& tMultipleChoiceOptionList::GetClearedItem(int aIndex, bool& aIsNew)
{
    // A new option goes to the end whatever the index: asking for 7 in a list of 3 gives item 3. A
    // reused one keeps its title, ID, group, backward notes and shortcut until the caller
    // overwrites them.
    aIsNew = !IsValidIndex(fOptions, aIndex);
    tMultipleChoiceOption& lOption = aIsNew ? Add() : Item(aIndex);
    lOption.Elements.clear();
    lOption.QuestionRelation = qrNotSelected;
    return lOption;
}

void tMultipleChoiceOptionList::Assign(const tMultipleChoiceOptionList& aMultipleChoiceOptionList)
{
    // Clearing first would empty the source when a list is assigned to itself.
    if (&aMultipleChoiceOptionList == this)
        return;
    Clear();
    for (const tMultipleChoiceOption& lOption : aMultipleChoiceOptionList)
        Add().Assign(lOption);
    fLayout = aMultipleChoiceOptionList.fLayout;
    fGroupNameArray = aMultipleChoiceOptionList.fGroupNameArray;
}

bool tMultipleChoiceOptionList::SetSelectedID(int aSelectedID)
{
    bool lChanged = false;
    // The |= evaluates its right side even after a change was found, so the loop updates every
    // option. A short-circuiting || would stop at the first. An ID that matches nothing unselects
    // the whole list.
    for (tMultipleChoiceOption& lOption : fOptions)
        lChanged |= ChangeRelation(lOption, lOption.OptionID == aSelectedID ? qrSelected : qrNotSelected);
    return lChanged;
}

bool tMultipleChoiceOptionList::SetCorrectWrongID(int aCorrectID, int aWrongID)
{
    bool lChanged = false;
    // When both IDs are the same, the option counts as correct, since that comparison comes first.
    for (tMultipleChoiceOption& lOption : fOptions)
        if (IsAnyOf(lOption.OptionID, aCorrectID, aWrongID))
            lChanged |= ChangeRelation(lOption, lOption.OptionID == aCorrectID ? qrCorrect : qrWrong);
    return lChanged;
}

void tMultipleChoiceOptionList::DetectGroups(tToneDefinitionType aContentType)
{
    // Drops the layout of an earlier question. Group names and the options' group IDs are not
    // reset here.
    fLayout = mlDefault;
    if (aContentType == tdtInterval)
        GroupByOctave();
    else if (IsAnyOf(aContentType, tdtChord, tdtChordInversion))
        GroupByToneCount();
}

void tMultipleChoiceOptionList::GroupByOctave()
{
    fLayout = mlPiano;
    // The ID of an interval counts semitones: 7 / 12 gives the first group, 12 / 12 the second,
    // and 50 / 12 = 4 lies past the last ordinal and falls back to giFour.
    for (tMultipleChoiceOption& lOption : fOptions)
        lOption.GroupId = EnumFromOrdinal(lOption.OptionID / cSemitonesPerOctave, giFour).value_or(giFour);
    for (const tGroupId lGroup : EnumRange(giOne, giFour))
        SetGroupName(lGroup, gProgStr.OctaveNames(Ordinal(lGroup)));
}

void tMultipleChoiceOptionList::GroupByToneCount()
{
    // Collects only the sizes that occur, so that no group is empty.
    std::vector<tChordSize> lSizes;
    for (const tChordSize& lSize : cChordSizes)
        if (std::ranges::any_of(fOptions, [&](const tMultipleChoiceOption& aOption) { return lSize.Fits(aOption); }))
            lSizes.push_back(lSize);
    // A single size needs no groups; the layout stays at its default.
    if (lSizes.size() < 2)
        return;

    fLayout = mlGroups;
    // Groups are numbered by their place among the sizes found. With chords of three and five
    // tones only, the five-tone chords form the second group, not the third.
    for (int lGroup = 0; lGroup < CountOf(lSizes); ++lGroup)
        SetGroupName(static_cast<tGroupId>(lGroup), Text(lSizes[lGroup].NameID));
    for (tMultipleChoiceOption& lOption : fOptions) {
        if (const int lGroup = IndexWhere(lSizes, [&](const tChordSize& aSize) { return aSize.Fits(lOption); });
            lGroup >= 0)
            lOption.GroupId = static_cast<tGroupId>(lGroup);
        // There are three sizes at most, so the index never reaches giFour. Only an option that
        // fits no size can still carry it from before.
        Check(lOption.GroupId != giFour, "Wrong group id");
    }
}

} // namespace velkora
