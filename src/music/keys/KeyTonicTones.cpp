/*
 * Builds the tones that establish the key and decides which of them are seen and highlighted. The
 * shown list holds a tonic chord; the played list is laid out in time by a writer that starts on a
 * bar line and moves its position past what it has added. Notes are created hidden and carry tonic
 * options, from which ApplyTonicOptions derives their visible state. ShowTonicTones lights the
 * played notes beat by beat, so they have to be built first. They take their stave from the shown
 * list, which therefore has to be current before the played one is built.
 */
#include "music/keys/Key.h"

#include "foundation/core/Check.h"
#include "foundation/core/Lists.h"
#include "music/metre/TimeSignature.h"
#include "music/notes/Note.h"

namespace velkora {

using enum tNoteOption;
using enum tTimesignTonictoneValueIndex;
using enum tTonicType;

namespace {

/// A tone by its place above or below the tonic.
struct tTonicTone {
    int Semitones;
    int Degree;
};
using tTonicChord = std::vector<tTonicTone>;

constexpr tTonicTone cRoot{0, 0};
constexpr tTonicTone cFifth{7, 4};
constexpr tTonicTone cOctave{12, 0};

tTonicChord TonicChord(bool aIsMinor)
{
    return {cRoot, {aIsMinor ? 3 : 4, 2}, cFifth, cOctave};
}

tTonicChord SubdominantChord(bool aIsMinor)
{
    return {{-7, 3}, {5, 3}, {aIsMinor ? 8 : 9, 5}, {12, 7}};
}

// Takes no mode, because the chord's third is 11 semitones above the tonic in minor too: A minor
// gets a G# here, not the G of its signature.
tTonicChord DominantSeventhChord()
{
    return {{-5, 4}, {2, 1}, {5, 3}, {11, 6}};
}

/// The note stays hidden until its tonic options are applied.
tNotePtr CreateTonicNote(const tKey& aKey, tTonicTone aTone, tNoteOptions aTonicOptions)
{
    tNotePtr lNote = tNote::Create();
    lNote->SetTone(aKey.ScaleRootMidiTone() + aTone.Semitones);
    lNote->SetNoteValue(tNoteValue::nvWhole);
    lNote->SetOption(opVisible, false);
    lNote->SetTonicToneOptions(aTonicOptions);
    lNote->SetScaleDegree(aTone.Degree);
    // Has to follow the tone and the degree, since the spelling is worked out from both.
    aKey.CalculateAccidental(*lNote);
    return lNote;
}

/// Writes the notes of a tonic type one after the other, from a bar line on.
class tTonicWriter {
public:
    tTonicWriter(tKey& aKey, bool aIsMinor, const tTimeSignature& aMetre, int aBarNum)
        : fKey(aKey)
        , fIsMinor(aIsMinor)
        , fMetre(aMetre)
        , fPosition(aBarNum * aMetre.BarLength())
    {
    }

    /// Answers the number of the bar after the notes.
    int Write()
    {
        switch (fKey.TonicType()) {
        case tncNone: break;
        case tncRootTones: WriteRootTones(); break;
        case tncCadence: WriteCadence(); break;
        case tncChord: AddChord(TonicChord(fIsMinor), ttvRootChord); break;
        case tncAscDesc: WriteFiveTonesUpAndDown(); break;
        case tncAscendingChord: WriteAscendingChord(); break;
        case tncScale: WriteScale(); break;
        }
        return fMetre.GetBarNum(fPosition);
    }

private:
    /// The tones of a chord show only while they sound; those of a line stay, and light up in turn.
    static constexpr tNoteOptions cChordOptions{opSelected};
    static constexpr tNoteOptions cLineOptions{opVisible, opSelected};

    void WriteRootTones()
    {
        AddLineTone(cRoot, fMetre.GetTonicToneLength(ttvRootTone1));
        AddLineTone(cOctave, fMetre.GetTonicToneLength(ttvRootTone2));
    }

    void WriteCadence()
    {
        AddChord(TonicChord(fIsMinor), ttvCadenceChord1);
        AddChord(SubdominantChord(fIsMinor), ttvCadenceChord2);
        AddChord(DominantSeventhChord(), ttvCadenceChord3);
        AddChord(TonicChord(fIsMinor), ttvCadenceChord4);
    }

    void WriteFiveTonesUpAndDown()
    {
        // These are indexes into the scale tones, so the scale needs at least five of them.
        constexpr std::array cDegrees = {0, 1, 2, 3, 4, 3, 2, 1, 0};
        const std::vector<int> lLengths = fMetre.GetScale5ToneLengths(CountOf(cDegrees));
        for (int lIndex = 0; lIndex < CountOf(cDegrees); ++lIndex)
            AddLineTone(ScaleTone(cDegrees[lIndex]), lLengths[lIndex]);
    }

    /// The tones enter one by one and end together.
    void WriteAscendingChord()
    {
        constexpr std::array cEntries = {ttvAscendingChordTone1, ttvAscendingChordTone2, ttvAscendingChordTone3,
                                         ttvAscendingChordTone4};
        // Each tone lasts from its entry to the end of the figure. With four lengths of 6 the sum
        // is 24, and the tones get 24, 18, 12 and 6.
        int lTicksLeft = 0;
        for (const auto lEntry : cEntries)
            lTicksLeft += fMetre.GetTonicToneLength(lEntry);

        const tTonicChord lChord = TonicChord(fIsMinor);
        for (int lIndex = 0; lIndex < CountOf(cEntries); ++lIndex) {
            const int lUntilNext = fMetre.GetTonicToneLength(cEntries[lIndex]);
            AddNote(lChord[lIndex], lTicksLeft, cLineOptions);
            Advance(lUntilNext);
            lTicksLeft -= lUntilNext;
        }
    }

    void WriteScale()
    {
        const int lCount = fKey.ScaleTones().TonesCount();
        const std::vector<int> lLengths = fMetre.GetScaleToneLengths(lCount);
        for (int lIndex = 0; lIndex < lCount; ++lIndex)
            AddLineTone(ScaleTone(lIndex), lLengths[lIndex]);
    }

    /// Only a scale of seven tones and the octave has a letter for each; the G of C pentatonic is no kind of F.
    tTonicTone ScaleTone(int aIndex) const
    {
        const std::vector<tBasicNote>& lTones = fKey.ScaleTones().Tones();
        // Measured from the scale's first tone, so that the result can be added to the tonic
        // whatever number the scale starts on.
        const int lSemitones = At(lTones, aIndex).Tone - At(lTones, 0).Tone;
        const bool lUsesEachLetter = CountOf(lTones) == cStepsPerOctave + 1;
        return {lSemitones, lUsesEachLetter ? aIndex : fKey.GetScaleDegree(fKey.ScaleRootMidiTone() + lSemitones)};
    }

    void AddChord(const tTonicChord& aChord, tTimesignTonictoneValueIndex aLengthIndex)
    {
        const int lLength = fMetre.GetTonicToneLength(aLengthIndex);
        // The notes of a chord share one start, so the position moves only once, after the loop.
        for (const tTonicTone lTone : aChord)
            AddNote(lTone, lLength, cChordOptions);
        Advance(lLength);
    }

    void AddLineTone(tTonicTone aTone, int aLength)
    {
        AddNote(aTone, aLength, cLineOptions);
        Advance(aLength);
    }

    void AddNote(tTonicTone aTone, int aLength, tNoteOptions aOptions)
    {
        const tNotePtr lNote = CreateTonicNote(fKey, aTone, aOptions);
        lNote->SetPosition(fMetre.GetNotePosition(fPosition));
        lNote->SetPlayedLength(fMetre.GetNoteLength(aLength));
        // The played notes go on the stave of the shown chord. If no chord is shown, the stave is
        // left as the note was created.
        if (!fKey.TonicTonesShown().IsEmpty())
            lNote->SetDestStave(fKey.TonicTonesShown()[0].DestStave());
        fKey.TonicTonesPlayed().Add(lNote);
    }

    // Uses the same conversion as the played length in AddNote, so that a line's next tone starts
    // where the last one ends.
    void Advance(int aLength) { fPosition += fMetre.GetNoteLength(aLength); }

    tKey& fKey;
    bool fIsMinor;
    const tTimeSignature& fMetre;
    int fPosition;
};

bool SoundsAt(const tNote& aNote, int aPosition, int aBarLength)
{
    // The end is exclusive: on the beat where one tone stops and the next begins, only the next
    // one counts as sounding.
    const int lStart = aNote.Position().AbsolutePosition(aBarLength);
    return lStart <= aPosition && aPosition < lStart + aNote.PlayedLength();
}

void ApplyTonicOptions(tNote& aNote, bool aIsSounding)
{
    // The tonic options say what a note may do, its own options what it does now. A chord note has
    // only opSelected, so it appears while it sounds and then vanishes. A line note also has
    // opVisible and stays. A shown note has only opVisible and is not highlighted.
    const bool lSelected = aIsSounding && aNote.TonicToneOptions().Contains(opSelected);
    aNote.SetOption(opSelected, lSelected);
    aNote.SetOption(opVisible, lSelected || aNote.TonicToneOptions().Contains(opVisible));
}

} // namespace

void tKey::SetTonicType(tTonicType aTonicType)
{
    // Setting the same type again leaves the scale root and the tonic tones untouched.
    if (aTonicType == fTonicType)
        return;
    fTonicType = aTonicType;
    ReplaceScaleRoot();
}

void tKey::UpdateTonicTonesShown()
{
    // Cleared before the type is tested, so that tncNone leaves no earlier chord behind.
    fTonicTonesShown.Clear();
    if (fTonicType == tncNone)
        return;
    for (const tTonicTone lTone : TonicChord(HasMinorThird())) {
        const tNotePtr lNote = CreateTonicNote(*this, lTone, {opVisible});
        lNote->SetPosition(tNotePosition());
        fTonicTonesShown.Add(lNote);
    }
    // CreateTonicNote hides its notes, so without this call the chord would not be seen.
    UpdateTonicTonesShownOptions();
}

void tKey::UpdateTonicTonesPlayed(const tTimeSignature& aTimeSignature, int& aBarNum)
{
    // Both early exits leave the list empty and aBarNum unchanged.
    fTonicTonesPlayed.Clear();
    // Without a root the notes would be a cluster at the very bottom of the range.
    if (fTonicType == tncNone
        || !Check(fScaleRootMidiTone >= 0, "_WARNINTERNAL_tKey.UpdateTonicTonesPlayed: ScaleRootMidiTone not set"))
        return;
    // ScaleTone reads the first scale tone, so an empty scale has to be filled before the writer
    // runs. A scale that is already there is kept, as it may belong to the exercise.
    if (IsAnyOf(fTonicType, tncAscDesc, tncScale) && fScaleTones.TonesCount() == 0)
        LoadScaleTones();
    aBarNum = tTonicWriter(*this, HasMinorThird(), aTimeSignature, aBarNum).Write();
    // The new notes fit the present root, so TonicTones may hand out the played list again.
    fIsPlayingTonicTonesRootToneChanged = false;
}

void tKey::UpdateTonicTonesPlayedBarNum(int aBarNumOffset)
{
    if (fTonicType == tncNone)
        return;
    // The offset is added to the present bar numbers, so repeated calls add up.
    for (const tNotePtr& lNote : fTonicTonesPlayed)
        lNote->SetBarNum(lNote->BarNum() + aBarNumOffset);
}

void tKey::ShowTonicTones(bool aIsPlayingTonicTones, int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar)
{
    fIsPlayingTonicTones = aIsPlayingTonicTones;
    if (aIsPlayingTonicTones) {
        UpdateTonicTonesPlayedOptions(aBarNum, aBarLength, aBeatInBar, aBeatsInBar);
    } else {
        fIsPlayingTonicTonesRootToneChanged = false;
        UpdateTonicTonesShownOptions();
    }
}

void tKey::UpdateTonicTonesShownOptions()
{
    for (const tNotePtr& lNote : fTonicTonesShown)
        ApplyTonicOptions(*lNote, true);
}

void tKey::UpdateTonicTonesPlayedOptions(int aBarNum, int aBarLength, int aBeatInBar, int aBeatsInBar)
{
    // ShowTonicTones passes -1 for values it was not given. If one of these three is missing, no
    // note counts as sounding: chords are hidden, and lines stay without a highlight.
    const bool lKnowsBeat = Check(
        !IsAnyOf(-1, aBarLength, aBeatInBar, aBeatsInBar),
        "_WARNINTERNAL_tKey.UpdateTonicTonesPlayedOptions: aBarNum:%2d aBarLength:%6d aBeatInBar:%d aBeatsInBar:%d",
        aBarNum, aBarLength, aBeatInBar, aBeatsInBar);
    const int lPosition =
        lKnowsBeat ? aBarLength * aBarNum + tNotePosition::BeatsToNotePosition(aBeatInBar, aBeatsInBar, aBarLength)
                   : -1;

    // Relies on the notes being in playing order. While the second of the nine tones sounds, the
    // eighth has the same pitch and is hidden. When the eighth sounds, the second has already been
    // passed and stays visible.
    int lSelectedTone = cNoTone;
    for (const tNotePtr& lNote : fTonicTonesPlayed) {
        ApplyTonicOptions(*lNote, lKnowsBeat && SoundsAt(*lNote, lPosition, aBarLength));
        if (lNote->GetOption(opSelected))
            lSelectedTone = lNote->Tone();
        else if (fTonicType == tncAscDesc && lNote->Tone() == lSelectedTone)
            lNote->SetOption(opVisible, false); // The way down is drawn over the way up, and would hide its highlight.
    }
}

tPitchRangeFileV6 tKey::ExtendToneRangeWithTonicTones(tPitchRangeFileV6 aRange) const
{
    if (fTonicTonesShown.Count() < 2)
        return aRange;
    // A major tonic on 60 has the tones 60, 64, 67 and 72, so a range of 62..70 grows to 60..72.
    for (const tNotePtr& lNote : fTonicTonesShown) {
        const auto lTone = static_cast<std::int8_t>(lNote->Tone());
        aRange.ExtendWithRange({lTone, lTone});
    }
    return aRange;
}

} // namespace velkora
