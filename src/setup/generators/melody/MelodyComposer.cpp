/*
 * Gives pitches to the notes of a voice that already has its note values, by a weighted random
 * walk over the steps of a scale. Compose collects the notes without rests, assigns chords,
 * chooses a first step and then draws each next step from those that range, ambitus and largest
 * interval allow. fSteps grows by one per note, and its size is the index of the note in hand. If
 * the last tone is limited, the walk runs from the end, so \"previous\" then means later in time.
 */
#include "setup/generators/melody/MelodyComposer.h"

#include "foundation/core/Numbers.h"
#include "music/notes/Note.h"
#include "score/voice/VoiceStaff.h"
#include "setup/generators/WeightedDraw.h"
#include "setup/model/MelodyExSetup.h"

namespace velkora {

using enum tFirstLastToneLimits;
using enum tNoteValue;

namespace {

// Scale degrees, counted from 0.
constexpr int cTonic = 0;
constexpr int cThird = 2;
constexpr int cFifth = 4;
constexpr int cLeadingTone = 6;

constexpr double cFavored = 1.5;
constexpr double cStronglyFavored = 2;

/// Shorter melodies, and chromatic ones, move at random.
constexpr int cFewestNotesToShape = 3;
constexpr int cFewestNotesToEndOnTriad = 5;
constexpr int cWidestQuickLeap = 5;
/// Counting the notes by this span of ticks decides how early the chords must change.
constexpr int cChordPacingTicks = 2688;
constexpr int cChordChangeOdds = 4;

/// A limit counts steps of the major scale, and 0 is the widest.
int LimitInSemitones(int aLimit)
{
    return tDiatonic::StepToSemitones(aLimit == 0 ? tMelodyExSetup::cMaxStoredStepLimit : aLimit);
}

bool IsTriadDegree(int aDegree)
{
    return IsAnyOf(aDegree, cTonic, cThird, cFifth);
}

} // namespace

// The longer of the two notes picks the table, and the distance in steps the entry. Unlisted
// entries are 0, which rules the move out: an eighth beside a sixteenth gives 4 for two steps and
// 0 for five. Distance 0 is also 0, as Weight deals with repeats itself.
int IntervalWeight(tNoteValue aValue, tNoteValue aPreviousValue, int aDistance)
{
    using tByDistance = std::array<int, 15>;
    constexpr tByDistance cAfterLongNotes = {0, 3, 2, 2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1};
    constexpr tByDistance cAfterEighths = {0, 7, 4, 2, 1};
    constexpr tByDistance cAfterShortNotes = {0, 6, 2};
    const tNoteValue lLonger = std::max(aValue, aPreviousValue);
    // The tables share one array type so that the reference can bind to whichever is chosen.
    const auto& lWeights = lLonger > nvEighth    ? cAfterLongNotes
                           : lLonger == nvEighth ? cAfterEighths
                                                 : cAfterShortNotes;
    return IsValidIndex(lWeights, aDistance) ? lWeights[aDistance] : 0;
}

tMelodyComposer::tMelodyComposer(const tMelodyExSetup& aSetup, const tMelodyScale& aScale)
    : fSetup(aSetup)
    , fScale(aScale)
    , fToneRangeLimits(aSetup.GetToneRange())
    , fMaxIntervalSemiTones(LimitInSemitones(aSetup.MaxInterval()))
    , fMaxAmbitSemiTones(LimitInSemitones(aSetup.MaxAmbitus()))
    , fGeneratedBackwards(IsAnyOf(aSetup.FirstLastToneLimits(), fltLastToneRoot, fltLastTone135))
{
}

// Call it once per object, since fNotes and fSteps are not cleared. It gives false if there is
// nothing to pitch or no first step fits; in the latter case the chords have already been
// assigned.
bool tMelodyComposer::Compose(const tVoiceStaff& aVoice)
{
    for (const tNotePtr& lNote : aVoice)
        if (!lNote->IsARest())
            fNotes.push_back(lNote.get());
    if (fNotes.empty() || fScale.TonesCount() == 0)
        return false;
    if (fGeneratedBackwards)
        std::ranges::reverse(fNotes);
    // Must precede the choice of steps, which reads each note's chord from its alteration.
    AssignChords(aVoice);

    const std::optional<int> lFirstStep = ChooseFirstStep();
    if (!lFirstStep)
        return false;
    SetNotePitch(*lFirstStep);
    while (fSteps.size() < fNotes.size())
        SetNotePitch(ChooseNextStep());
    return true;
}

/// From the end, so that the last bar has the last chord. Chords change only at bar lines.
void tMelodyComposer::AssignChords(const tVoiceStaff& aVoice) const
{
    // At least 1, so that without chords each note gets index 0.
    int lChordsLeft = std::max(fScale.ChordCount(), 1);
    int lPlacesLeft = aVoice.Count();
    int lTicks = 0;
    for (int lIndex = aVoice.Count() - 1; lIndex >= 0; --lIndex) {
        tNote& lNote = aVoice[lIndex];
        lNote.SetAlteration(lChordsLeft - 1);
        lTicks += GetLengthTicks(tNoteType::ntNormal, lNote.NoteValue());
        if (lTicks % cChordPacingTicks < cTicksPerQuarter)
            --lPlacesLeft;
        // A change takes effect on the note before this one, so it needs a bar line between them.
        // Without rhythm the last chord holds throughout.
        if (lChordsLeft < 2 || lIndex == 0 || !aVoice.HasRhythm() || aVoice[lIndex - 1].BarNum() == lNote.BarNum())
            continue;
        // With 8 places and 2 chords left the chance is one in 4 + 4 = 8, or one in 1 + 4 = 5 at
        // the last note. Once the places are no more than the chords, the change is forced.
        const int lOdds = (lIndex == aVoice.Count() - 1 ? 1 : cChordChangeOdds) + lPlacesLeft / lChordsLeft;
        if (lChordsLeft >= lPlacesLeft || Random(lOdds) == 1)
            --lChordsLeft;
    }
}

std::optional<int> tMelodyComposer::ChooseFirstStep() const
{
    // Reaches one octave below step 0 and two above, cut to the steps the scale holds. Seven tones
    // give -7 to 13, or -8 to 15 if the scale ends on the octave.
    const int lExtra = fScale.EndsOnOctave() ? 1 : 0;
    const int lLowest = std::max(-fScale.TonesCount() - lExtra, tMelodyScale::cFirstStep);
    const int lHighest = std::min(2 * (fScale.TonesCount() + lExtra) - 1, tMelodyScale::cLastStep);
    const auto lIsCandidate = [&](int aStep) {
        // With chords, the note's chord decides alone and the limits on first and last tone are
        // passed over.
        if (fScale.ChordCount() > 0)
            return fScale.IsChordTone(CurrentNote().Alteration(), aStep);
        return fNotes.size() == 1 || !fSetup.CanChooseLastTone() || (IsAllowedFirstDegree(aStep) && CanMoveOn(aStep));
    };
    std::vector<int> lCandidates;
    for (int lStep = lLowest; lStep <= lHighest; ++lStep)
        if (IsInRange(fScale[lStep].Tone) && lIsCandidate(lStep))
            lCandidates.push_back(lStep);
    return lCandidates.empty() ? std::nullopt : std::optional<int>(RandomItem(lCandidates));
}

bool tMelodyComposer::IsAllowedFirstDegree(int aStep) const
{
    if (IsAnyOf(fSetup.FirstLastToneLimits(), fltFirstToneRoot, fltLastToneRoot))
        return Mod(aStep, fScale.TonesCount()) == 0;
    // By letters and not by steps, for the third tone of a pentatonic scale need not be its third.
    return fScale.TonesCount() <= 2
           || IsTriadDegree(Mod(fScale[aStep].ScaleDegree - fScale[0].ScaleDegree, cStepsPerOctave));
}

// Asks for a neighbouring step within reach, so that the melody does not start where it could
// merely repeat itself.
bool tMelodyComposer::CanMoveOn(int aStep) const
{
    return std::ranges::any_of(std::array{aStep - 1, aStep + 1}, [&](int aNext) {
        return InRange(aNext, tMelodyScale::cFirstStep, tMelodyScale::cLastStep) && IsInRange(fScale[aNext].Tone)
               && std::abs(fScale[aNext].Tone - fScale[aStep].Tone) <= fMaxIntervalSemiTones;
    });
}

bool tMelodyComposer::IsInRange(int aTone) const
{
    return aTone > 0 && InRange(aTone, fToneRangeLimits.Lo, fToneRangeLimits.Hi);
}

bool tMelodyComposer::ToneAllowed(int aTone) const
{
    // The ambitus so far leaves a window: tones 60 to 67 and a limit of 12 allow 55 to 72.
    return IsInRange(aTone) && InRange(aTone, fAmbitus.Hi - fMaxAmbitSemiTones, fAmbitus.Lo + fMaxAmbitSemiTones)
           && std::abs(aTone - PreviousTone()) <= fMaxIntervalSemiTones;
}

int tMelodyComposer::ChooseNextStep() const
{
    std::vector<tCandidate> lCandidates;
    for (int lStep = tMelodyScale::cFirstStep; lStep <= tMelodyScale::cLastStep; ++lStep)
        if (const int lWeight = ToneAllowed(fScale[lStep].Tone) ? Round(Weight(lStep)) : 0; lWeight > 0)
            lCandidates.push_back({lStep, lWeight});
    // Repeating the last step is the way out when no move has weight, so Compose can finish each
    // melody it has begun.
    if (lCandidates.empty())
        return fSteps.back();
    // A melody composed backwards has settled its ending with the first step.
    if (!fGeneratedBackwards && fSteps.size() + 1 == fNotes.size() && CountOf(fNotes) >= cFewestNotesToEndOnTriad)
        KeepTriadDegrees(lCandidates);
    return DrawByWeight(lCandidates).Step;
}

double tMelodyComposer::Weight(int aStep) const
{
    const int lMove = aStep - fSteps.back();
    // These melodies give every move the same weight, save that short notes may not leap more than
    // five steps.
    if (fScale.IsChromatic() || CountOf(fNotes) < cFewestNotesToShape)
        return CurrentNote().NoteValue() <= nv16th && std::abs(lMove) > cWidestQuickLeap ? 0 : 1;

    const bool lIsFirstMove = fSteps.size() == 1;
    const int lLastMove = lIsFirstMove ? 0 : fSteps.back() - fSteps[fSteps.size() - 2];
    double lWeight = IntervalWeight(CurrentNote().NoteValue(), PreviousNote().NoteValue(), std::abs(lMove));
    // A tone may be repeated, but only once.
    if (lMove == 0 && (lIsFirstMove || lLastMove != 0))
        lWeight = 1;
    if (lMove * lLastMove > 0)
        lWeight *= cStronglyFavored;
    // The factors multiply: one step between eighths, onward in the same direction to a chord tone
    // within its bar, gives 7 * 2 * 1.5 = 21, before any leading tone.
    return lWeight * ChordToneWeight(aStep) * LeadingToneWeight(aStep);
}

/// A chord tone matters most where its bar, or its chord, begins.
double tMelodyComposer::ChordToneWeight(int aStep) const
{
    const tNote& lNote = CurrentNote();
    if (!fScale.IsChordTone(lNote.Alteration(), aStep))
        return 1;
    // Finds the neighbour that sounds earlier, which in a reversed list is the next one. Where
    // there is none, the melody begins and the tone counts as the start of a chord.
    const int lEarlier = CountOf(fSteps) + (fGeneratedBackwards ? 1 : -1);
    const bool lContinues = IsValidIndex(fNotes, lEarlier) && fNotes[lEarlier]->Alteration() == lNote.Alteration()
                            && fNotes[lEarlier]->BarNum() == lNote.BarNum();
    return lContinues ? cFavored : cStronglyFavored;
}

double tMelodyComposer::LeadingToneWeight(int aStep) const
{
    const tMelodyScale::tStep& lStep = fScale[aStep];
    const int lSemitones = lStep.Tone - PreviousTone();
    // The previous tone sounds after this one, so -1 means a rise of a semitone into it, on
    // whatever degree.
    if (fGeneratedBackwards)
        return lSemitones == -1 ? cStronglyFavored : 1;
    if (lStep.ScaleDegree == cTonic && lSemitones == 1)
        return cStronglyFavored;
    const bool lLeadsUp = lStep.ScaleDegree == cLeadingTone && aStep < tMelodyScale::cLastStep
                          && fScale[aStep + 1].Tone == lStep.Tone + 1;
    // The leading tone gains nothing when reached from a semitone above, as that would be stepping
    // down from the tonic.
    return lLeadsUp && lSemitones != -1 ? cFavored : 1;
}

void tMelodyComposer::KeepTriadDegrees(std::vector<tCandidate>& aCandidates) const
{
    const auto lIsOnTriad = [this](const tCandidate& aItem) { return IsTriadDegree(fScale[aItem.Step].ScaleDegree); };
    // If no candidate lies on the triad all of them stay, so the draw has something to choose
    // from.
    if (std::ranges::any_of(aCandidates, lIsOnTriad))
        std::erase_if(aCandidates, std::not_fn(lIsOnTriad));
}

void tMelodyComposer::SetNotePitch(int aStep)
{
    tNote& lNote = *fNotes[fSteps.size()];
    lNote.SetTone(fScale[aStep].Tone);
    lNote.SetScaleDegree(fScale[aStep].ScaleDegree);
    const auto lTone = static_cast<std::int8_t>(fScale[aStep].Tone);
    // The first tone replaces Lo, because a minimum could not rise above the starting value.
    fAmbitus = {fSteps.empty() ? lTone : std::min(fAmbitus.Lo, lTone), std::max(fAmbitus.Hi, lTone)};
    // Comes last, as the lines above need the old size to find the note and to recognise the first
    // tone.
    fSteps.push_back(aStep);
}

} // namespace velkora
