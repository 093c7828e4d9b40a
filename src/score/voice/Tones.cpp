// The tones of a staff voice: their range and names, and moving them.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "music/keys/Key.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

namespace {

/// Maps the tone of every pitched note, and the root of every slash chord.
template <class tMapping>
void MapTones(tVoiceStaff& aVoice, tMapping aMapping)
{
    const tUpdateScope lUpdate(aVoice);
    for (const tNotePtr& lNote : aVoice) {
        // A rest has no tone to map; shifting its marker value would turn it into a pitch.
        if (lNote->Tone() == cNoTone)
            continue;
        lNote->SetTone(aMapping(lNote->Tone()));
        if (lNote->IsSlashChord())
            lNote->SetChordRootTone(aMapping(lNote->ChordRootTone()));
    }
}

void Respell(tNote& aNote, const tKey& aKey)
{
    aKey.CalculateAccidental(aNote);
    Check(aNote.ScaleDegree() >= 0, "_WARNINTERNAL_tVoiceStaff.Transpose: lNote.ScaleDegree<0");
    if (aNote.IsSlashChord()) {
        // The key works on whole notes, so the chord root is wrapped in a temporary one, and just
        // its accidental is carried back.
        const tNotePtr lRoot = tNote::Create(aNote.ChordRootTone());
        lRoot->SetScaleDegree(aNote.ChordRootScaleDegree());
        aKey.CalculateAccidental(*lRoot);
        aNote.SetChordRootAccidental(lRoot->AbsoluteAccidental());
    }
}

} // namespace

void tVoiceStaff::Transpose(int aSemiTones)
{
    // Keeps the bracket of MapTones nested in this one, so that the voice is laid out after the
    // respelling and not between the two passes.
    const tUpdateScope lUpdate(*this);
    MapTones(*this, [&](int aTone) { return aTone + aSemiTones; });
    // Runs once the tones have moved, since spelling depends on the new tone. Without a key the
    // tones move but the accidentals stay as they were.
    for (const tNotePtr& lNote : *this)
        if (fKey && lNote->Tone() != cNoTone)
            Respell(*lNote, *fKey);
}

void tVoiceStaff::TransposeOctaves(int aOctaveOffset)
{
    // No respelling follows, since a shift by whole octaves leaves the note names as they are.
    MapTones(*this, [&](int aTone) { return aTone + aOctaveOffset * cSemitonesPerOctave; });
}

void tVoiceStaff::TransposeToOctave(int aLowestMidiTone)
{
    // Folds each note by itself into the octave above the lowest tone: with 60, a 75 becomes 63.
    // The melody's shape may change, as 71 followed by 72 becomes 71 followed by 60.
    MapTones(*this, [&](int aTone) { return aLowestMidiTone + Mod(aTone - aLowestMidiTone, cSemitonesPerOctave); });
}

void tVoiceStaff::ConvertToPitchOnly()
{
    const tUpdateScope lUpdate(*this);
    // Goes backwards, so that deleting a rest does not shift the notes still to be visited.
    for (int lIndex = Count() - 1; lIndex >= 0; --lIndex) {
        tNote& lNote = (*this)[lIndex];
        if (lNote.IsARest()) {
            Delete(lIndex);
        } else {
            lNote.SetRhythmProperties(tNoteValue::nvWhole, tNoteType::ntNormal, false);
            lNote.SetIsBeamed(false);
            lNote.NoteLinks().ClearLinks();
        }
    }
    // Rests have gone and the lengths have changed, so the old positions no longer hold.
    SetAbsolutePositions();
}

void tVoiceStaff::FillBackwardVoice(bool aQuestionIsReversed, tVoiceStaff* aBackwardVoice)
{
    // Without a target the voice uses one of its own, made at the first call and reused later.
    if (!aBackwardVoice) {
        if (!fBackwardVoice)
            fBackwardVoice = std::make_shared<tVoiceStaff>(tVoiceRole::vrNone, "BackwardVoice");
        fBackwardVoice->SetTimeSignature(fTimeSignature);
        aBackwardVoice = fBackwardVoice.get();
    }
    aBackwardVoice->Assign(*this);
    // A voice too short to be a scale stays a plain copy.
    if (Count() < cStepsPerOctave)
        return;

    // The sixth and seventh degrees are raised on the way up and natural on the way down.
    constexpr std::array cDegreesInRisingScale = {5, 6};
    // A falling scale starts at the top, so its seventh and sixth degrees stand at 1 and 2.
    constexpr std::array cDegreesInFallingScale = {1, 2};
    for (const int lIndex : aQuestionIsReversed ? cDegreesInFallingScale : cDegreesInRisingScale) {
        tNote& lNote = (*aBackwardVoice)[lIndex];
        // The copy keeps the question's order and differs in these two tones. A rising 69 71 72 74
        // 76 78 80 81 turns 78 and 80 into 77 and 79; a falling question has them raised instead.
        lNote.SetTone(lNote.Tone() + (aQuestionIsReversed ? 1 : -1));
    }
}

std::optional<tToneSpan> tVoiceStaff::GetHighestAndLowestNotationTone() const
{
    return GetHighAndLowNotationToneOfVoice(*this);
}

// The sounding tone decides whether a note counts, but the span is made of written tones. Without
// any pitched note the result is empty, not a span of zeros.
std::optional<tToneSpan> tVoiceStaff::GetHighAndLowNotationToneOfVoice(const tNoteList& aVoice)
{
    std::optional<tToneSpan> lSpan;
    for (const tNotePtr& lNote : aVoice) {
        if (lNote->Tone() > 0) {
            const int lTone = lNote->NotationMidiTone();
            lSpan =
                lSpan ? tToneSpan{std::min(lSpan->Low, lTone), std::max(lSpan->High, lTone)} : tToneSpan{lTone, lTone};
        }
    }
    return lSpan;
}

QString tVoiceStaff::GetToneNameList() const
{
    QStringList lNames;
    Guarded([this] { return OSFormat("tVoiceStaff.GetToneNameList: count:%d", Count()); },
            [&] {
                for (const tNotePtr& lNote : *this)
                    if (fKey && !lNote->IsARest())
                        lNames += fKey->GetToneName(lNote->Tone(), lNote->AbsoluteAccidental().Value(), false);
            });
    return lNames.join("   ");
}

tNoteValue tVoiceStaff::GetShortestNoteValue() const
{
    tNoteValue lShortest = tNoteValue::nvWhole;
    // Relies on shorter values comparing as lower. Rests count too, and an empty voice answers
    // nvWhole.
    for (const tNotePtr& lNote : *this)
        lShortest = std::min(lShortest, lNote->NoteValue());
    Check(lShortest != tNoteValue::nvNotSet, "_WARNINTERNAL_tVoiceStaff.GetShortestNoteValue: result is nvNotSet");
    return lShortest;
}

} // namespace velkora
