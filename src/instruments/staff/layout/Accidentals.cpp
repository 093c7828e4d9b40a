#include "instruments/staff/layout/Passes.h"
#include "music/keys/CurrentAccidentals.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

namespace {

bool RepeatsToneOfChord(const tVoiceStaff& aVoice, int aIndex)
{
    if (aIndex == 0)
        return false;
    const tNote& lNote = aVoice[aIndex];
    const tNote& lBefore = aVoice[aIndex - 1];
    return lBefore.Position().IsEqual(lNote.Position()) && lBefore.Tone() == lNote.Tone()
           && lBefore.NotationMidiTone() == lNote.NotationMidiTone();
}

/// From the top down.
std::vector<tNote*> NotesWithAccidentals(const tTimeSlot& aSlot)
{
    std::vector<tNote*> lNotes;
    for (const tChord* lChord : aSlot)
        for (tNote* lNote : lChord->Notes)
            if (!lChord->Voice->HiddenNotes() && lNote->DrawnAccidental().Code() != cNoAccidental)
                lNotes.push_back(lNote);
    std::ranges::sort(lNotes, {}, &tNote::YPos);
    return lNotes;
}

/// An accidental stands clear of the heads near it, and of a stem that passes it.
int LeftEdgeOfHeads(const tTimeSlot& aSlot, const tNote& aNote, const QRectF& aSign)
{
    int lLeft = aNote.NoteRect().Left;
    for (const tChord* lChord : aSlot)
        for (const tNote* lOther : lChord->Notes) {
            const tRect& lRect = lOther->NoteRect();
            if (!lChord->Voice->HiddenNotes() && !lOther->IsARest() && lOther->DestStave() == aNote.DestStave()
                && lRect.Top < aSign.bottom() && lRect.Bottom > aSign.top())
                lLeft = std::min(lLeft, lRect.Left);
        }
    return lLeft;
}

} // namespace

void CalculateDrawnAccidentals(const tEngraving& aEngraving, const tVoiceStaff& aVoice)
{
    if (aVoice.HiddenNotes() || aEngraving.Staves()[aVoice.StaffDestStave()].IsPercussive())
        return;

    const tKey& lKey = aEngraving.Voices.Key();
    const bool lHasBarLines = aEngraving.HasOption(tSheetParamsOption::soShowBarlines);
    tCurrentAccidentals lInForce(lKey);
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        tNote& lNote = aVoice[lIndex];
        if (lNote.Tone() > 0) {
            const int lWritten = lNote.NotationMidiTone();
            lNote.CalculateDrawnAccidental(lInForce.GetCurrent(lWritten), RepeatsToneOfChord(aVoice, lIndex));
            lInForce.SetCurrent(lWritten, lNote.AbsoluteAccidental().Code());
        }
        if (lHasBarLines && lNote.LastIn() != tLastIn::liNone)
            lInForce.ResetToKeySignature(lKey);
    }
}

void ArrangeAccidentals(const tEngraving& aEngraving, const tTimeSlot& aSlot)
{
    const double lHeight = aEngraving.ScaleByGap(cAccidentalHeight) - 1;
    std::vector<QRectF> lPlaced;
    for (tNote* lNote : NotesWithAccidentals(aSlot)) {
        const double lWidth =
            aEngraving.TTF.AccidentalWidth(lNote->DrawnAccidental()) + aEngraving.ScaleByGap(cBetweenAccidentalColumns);
        QRectF lSign(0, lNote->YPos() - lHeight / 2, lWidth, lHeight);
        lSign.moveRight(LeftEdgeOfHeads(aSlot, *lNote, lSign));

        // Those that are placed run from right to left, so that one walk passes them all.
        for (const QRectF& lOther : lPlaced)
            if (lOther.intersects(lSign))
                lSign.moveRight(lOther.left());
        lPlaced.insert(std::ranges::upper_bound(lPlaced, lSign.right(), std::greater(), &QRectF::right), lSign);
        lNote->SetAccidentalOffset(static_cast<float>((lNote->NoteRect().Left - lSign.right()) / aEngraving.Gap()));
    }
}

} // namespace velkora
