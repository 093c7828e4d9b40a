/*
 * Builds the record for a MIDI key message and unpacks event payloads by kind.
 */
#include "instruments/base/InstMessages.h"

#include "music/notes/Note.h"

namespace velkora {

namespace {

template <class tPointer>
tPointer OrNull(const tPointer* aHeld)
{
    // A payload of another kind and a held null both come out as null.
    return aHeld ? *aHeld : nullptr;
}

} // namespace

tMidiInputInfo tMidiInputInfo::Create(bool aIsNoteOn, int aTone, int aVelocity, int aNoteOnCount)
{
    const tNotePtr lNote = tNote::Create(aTone);
    // A softer stroke leaves the accentuation that the new note was created with.
    if (aVelocity >= cLowestVelocityAccentuation)
        lNote->SetAccentuation(aVelocity);
    return {aIsNoteOn, lNote, aNoteOnCount};
}

bool tInstMsgData::IsEmpty() const
{
    // Only a null note counts as empty; a null pitch list, option or key press does not.
    return As<std::monostate>() || (As<tNotePtr>() && !Note());
}

tNotePtr tInstMsgData::Note() const
{
    return OrNull(As<tNotePtr>());
}

const tListOfPitch* tInstMsgData::Pitches() const
{
    return OrNull(As<const tListOfPitch*>());
}

const tMultipleChoiceOption* tInstMsgData::Option() const
{
    return OrNull(As<const tMultipleChoiceOption*>());
}

tHandledKeyboardShortCut* tInstMsgData::ShortCut() const
{
    return OrNull(As<tHandledKeyboardShortCut*>());
}

} // namespace velkora
