/*
 * Creates, copies, compares and hashes notes, and keeps their labels and pixel layout. The other
 * Create overloads go through the first, so a note starts from the defaults in the class and is
 * owned by a shared pointer. Copying is split into pitch, rhythm, place and appearance, and Assign
 * runs all four before it takes the links. A field added to the class must be added to one of
 * these by hand, or the target of a copy keeps its old value.
 */
#include "music/notes/Note.h"

#include "foundation/core/Lists.h"
#include "music/labels/Label.h"

namespace velkora {

tNotePtr tNote::Create()
{
    // make_shared needs a public constructor. The private tCreateKey, whose own constructor is
    // explicit, keeps other code from calling it with {} and making a note that no shared pointer
    // owns.
    return std::make_shared<tNote>(tCreateKey());
}

tNotePtr tNote::Create(const tNote& aNote)
{
    tNotePtr lNote = Create();
    lNote->Assign(aNote);
    return lNote;
}

tNotePtr tNote::Create(int aTone, int aAccidental, int aOnString, tNoteEvaluation aEvaluation)
{
    tNotePtr lNote = Create();
    lNote->SetAbsoluteAccidental(aAccidental);
    lNote->SetDrawnAccidental(aAccidental);
    lNote->SetTone(aTone);
    lNote->SetOnString(aOnString);
    lNote->SetEvaluation(aEvaluation);
    return lNote;
}

tNote::tNote(tCreateKey) {}

tNote::~tNote()
{
    fNoteLinks.ClearLinks();
}

void tNote::Assign(const tNote& aNote)
{
    if (&aNote == this)
        return;
    AssignPitch(aNote);
    AssignRhythm(aNote);
    AssignPlace(aNote);
    AssignAppearance(aNote);
    fNoteLinks.Assign(aNote.fNoteLinks);
}

void tNote::AssignPitch(const tNote& aNote)
{
    fTone = aNote.fTone;
    fIsARest = aNote.fIsARest;
    fIsPercussive = aNote.fIsPercussive;
    fOnString = aNote.fOnString;
    fAbsoluteAccidental = aNote.fAbsoluteAccidental;
    fDrawnAccidental = aNote.fDrawnAccidental;
    fDefinedstep = aNote.fDefinedstep;
    fScaleDegree = aNote.fScaleDegree;
    fAlteration = aNote.fAlteration;
    fChordQuality = aNote.fChordQuality;
    fChordRootTone = aNote.fChordRootTone;
    fChordRootAccidental = aNote.fChordRootAccidental;
    fChordRootScaleDegree = aNote.fChordRootScaleDegree;
}

void tNote::AssignRhythm(const tNote& aNote)
{
    fNoteValue = aNote.fNoteValue;
    fNoteType = aNote.fNoteType;
    fNoteValueEx = aNote.fNoteValueEx;
    fNoteTypeEx = aNote.fNoteTypeEx;
    fPosInTuplet = aNote.fPosInTuplet;
    fAccentuation = aNote.fAccentuation;
    fPlayedLength = aNote.fPlayedLength;
    fPlayedOffset = aNote.fPlayedOffset;
    fPlayedPositionTime = aNote.fPlayedPositionTime;
}

void tNote::AssignPlace(const tNote& aNote)
{
    fNoteIndex = aNote.fNoteIndex;
    fVoiceIndex = aNote.fVoiceIndex;
    fDestStave = aNote.fDestStave;
    fPosition.SetPosition(aNote.fPosition);
    fLastIn = aNote.fLastIn;
    fLastInBlockChord = aNote.fLastInBlockChord;
}

void tNote::AssignAppearance(const tNote& aNote)
{
    fStemDirection = aNote.fStemDirection;
    fTieDirection = aNote.fTieDirection;
    fBeamLeftCount = aNote.fBeamLeftCount;
    fBeamRightCount = aNote.fBeamRightCount;
    fOptions = aNote.fOptions;
    fQuestionRelation = aNote.fQuestionRelation;
    fEvaluation = aNote.fEvaluation;
    fEvaluationOfLength = aNote.fEvaluationOfLength;
    fXPos = aNote.fXPos;
    fYPos = aNote.fYPos;
    fNoteRect = aNote.fNoteRect;
    fAccidentalOffset = aNote.fAccidentalOffset;
}

bool tNote::IsEqual(const tNote& aNote) const
{
    return fNoteValue == aNote.fNoteValue && fNoteType == aNote.fNoteType && fIsARest == aNote.fIsARest
           && fPosition.IsEqual(aNote.fPosition) && fNoteLinks.IsEqual(aNote.fNoteLinks);
}

// From bit 0 up: the tone in 7 bits, then note value, note type and accidental in 3 bits each,
// then one bit per flag. The tone is raised to 0 because the -1 of a rest would set all 32 bits. A
// note value of ordinal 3 adds 3 << 7 = 384; an ordinal above 7 would lose its high bits to the
// mask.
uint32_t tNote::As32bitBinary() const
{
    const auto lThreeBits = [](int aValue) { return static_cast<uint32_t>(aValue) & 0b111; };
    return static_cast<uint32_t>(std::max(Tone(), 0)) | lThreeBits(Ordinal(fNoteValue)) << 7
           | lThreeBits(Ordinal(fNoteType)) << 10 | lThreeBits(AbsoluteAccidental().Value() - cDoubleSharp) << 13
           | uint32_t{fIsARest} << 16 | uint32_t{IsTiedBackward()} << 17 | uint32_t{fLastInBlockChord} << 18;
}

bool tNote::WithinBars(std::span<const int> aBarList) const
{
    return IsIn(aBarList, BarNum());
}

tNoteHeadStyle tNote::HeadStyle() const
{
    return fHeadStyle == tNoteHeadStyle::nhsNotSet ? tNoteHeadStyle::nhsNormal : fHeadStyle;
}

tLabelNote& tNote::SetNoteLabel(const QString& aCaption, tLabelStyle aStyle, tVerticalAlignment aVerticalAlignment,
                                tHorizontalAlignment aHorizontalAlignment)
{
    // An existing label is reused, so a pointer from NoteLabel() stays valid until RemoveNoteLabel
    // or the end of the note.
    tLabelNote& lLabel = EnsureNoteLabel();
    lLabel.SetCaption(aCaption);
    lLabel.SetStyle(aStyle);
    lLabel.SetVerticalPosition(aVerticalAlignment);
    lLabel.SetHorizontalPosition(aHorizontalAlignment);
    lLabel.SetFramed(true);
    lLabel.SetVisible(true);
    return lLabel;
}

tLabelNote& tNote::EnsureNoteLabel()
{
    if (!fNoteLabel)
        fNoteLabel = std::make_unique<tLabelNote>();
    return *fNoteLabel;
}

void tNote::RemoveNoteLabel()
{
    fNoteLabel.reset();
}

tPoint tNote::StemOrigin() const
{
    // The offset is relative to the head, so OffsetNote need not change it.
    return tPoint(fXPos, fYPos) + fStemOriginOffset;
}

void tNote::OffsetNote(int aDeltaX)
{
    fXPos += aDeltaX;
    NoteRectOffset(aDeltaX, 0);
    ClickRectOffset(aDeltaX, 0);
    // Centres on the new fXPos, so this must follow the addition above. Moving a note from 100 by
    // 5 centres its label on 105.
    if (fNoteLabel)
        fNoteLabel->CenterOn(fXPos);
}

void tNote::NoteRectOffset(int aDeltaX, int aDeltaY)
{
    fNoteRect = fNoteRect.Translated(aDeltaX, aDeltaY);
}

void tNote::ClickRectOffset(int aDeltaX, int aDeltaY)
{
    fClickRect = fClickRect.Translated(aDeltaX, aDeltaY);
}

} // namespace velkora
