#include "score/layout/Passes.h"

#include "music/metre/TimeSignature.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

/// A partial beam at either end of a group must point into the group.
void TurnPartialBeamsInward(const tVoiceStaff& aVoice)
{
    for (const tNotePtr& lNote : aVoice) {
        if (lNote->BeamLeftCount() == 0)
            lNote->SetOption(tNoteOption::opRSnip, true);
        else if (lNote->BeamRightCount() == 0)
            lNote->SetOption(tNoteOption::opRSnip, false);
    }
}

} // namespace

void CalculateBeaming(const tVoiceStaff& aVoice)
{
    const tTimeSignature& lMetre = *aVoice.TimeSignature();
    tNote* lPrevious = nullptr; // The last note of the open group. A beam passes over short rests.

    for (const tNotePtr& lNote : aVoice) {
        const int lStart = lNote->PositionInBar();
        const int lEnd = lStart + lNote->Length();
        lNote->SetIsBeamed(false);

        if (lNote->IsBeamable(false)) {
            lNote->SetOption(tNoteOption::opRSnip, lMetre.GetNoteRsnip(lStart, lEnd));
            if (lPrevious && lPrevious->BarNum() == lNote->BarNum())
                lNote->BeamToPrevNote(lPrevious, lMetre.IsBeginningOfSubGroup(lStart));
            lPrevious = lNote.get();
        }
        if (!lNote->IsBeamable(true) || lMetre.IsBeginningOfGroup(lEnd))
            lPrevious = nullptr;
    }
    TurnPartialBeamsInward(aVoice);
}

void TrimLooseBeams(const tVoiceStaff& aVoice)
{
    // In a chord only one note carries the beam, so there its neighbours in the list say nothing.
    if (aVoice.AutoCalculateBeaming() || aVoice.IsPolyphonic())
        return;

    tNote* lPrevious = nullptr;
    for (const tNotePtr& lNote : aVoice) {
        if (!lNote->IsBeamable(false))
            lNote->SetIsBeamed(false);
        if (lNote->IsARest())
            continue;
        if (!lPrevious || lPrevious->BeamRightCount() == 0)
            lNote->SetBeamLeftCount(0);
        else if (lNote->BeamLeftCount() == 0)
            lPrevious->SetBeamRightCount(0);
        lPrevious = lNote.get();
    }
    if (lPrevious)
        lPrevious->SetBeamRightCount(0);
}

} // namespace velkora
