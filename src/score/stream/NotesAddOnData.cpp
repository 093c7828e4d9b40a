/*
 * Packs one property of a voice's notes into a byte array and unpacks it again. Both directions
 * find a note's bits by its index times the bits per note and measure the array with the same
 * function, so they must change together. A caller can ask first which properties have a code
 * other than 0 and leave out the rest.
 */
#include "score/stream/NotesAddOnData.h"

#include "music/notes/Note.h"
#include "music/notes/NoteEvaluation.h"
#include "music/notes/NoteList.h"

#include <climits>

namespace velkora {
namespace {

using enum tNotesAddonType;

int BitsPerNote(tNotesAddonType aType)
{
    return aType == naoMarking ? 1 : 4;
}

int DataSize(const tNoteList& aVoice, tNotesAddonType aType)
{
    // Rounds up to whole bytes: three evaluations take (12 + 7) / 8 = 2.
    return (aVoice.Count() * BitsPerNote(aType) + CHAR_BIT - 1) / CHAR_BIT;
}

/// 0 when there is nothing to store.
int GetCode(const tNote& aNote, tNotesAddonType aType)
{
    return aType == naoMarking ? int{aNote.Marked()} : Ordinal(NoteEvaluationToV8(aNote.Evaluation()));
}

bool SetCode(tNote& aNote, tNotesAddonType aType, int aCode)
{
    if (aType == naoMarking)
        aNote.SetMarked(aCode != 0);
    else
        aNote.SetEvaluation(NoteEvaluationFromV8(static_cast<tNoteEvaluationV8>(aCode)));
    // Reading the code back exposes one that the note could not take over unchanged.
    return GetCode(aNote, aType) == aCode;
}

} // namespace

tNotesAddonTypeSet tNotesAddOnData::GetVoiceAddOns(const tNoteList& aVoice)
{
    tNotesAddonTypeSet lTypes;
    for (const tNotesAddonType lType : {naoMarking, naoEvaluation})
        lTypes.Set(lType,
                   std::ranges::any_of(aVoice, [=](const tNotePtr& aNote) { return GetCode(*aNote, lType) != 0; }));
    return lTypes;
}

QByteArray tNotesAddOnData::GetData(const tNoteList& aVoice, tNotesAddonType aType)
{
    QByteArray lData(DataSize(aVoice, aType), 0);
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const int lBit = lIndex * BitsPerNote(aType);
        // No code straddles two bytes, as 1 and 4 both divide 8: the evaluation of note 3 starts
        // at bit 12, so in byte 1, shifted by 4.
        lData[lBit / CHAR_BIT] |= static_cast<char>(GetCode(aVoice[lIndex], aType) << lBit % CHAR_BIT);
    }
    return lData;
}

bool tNotesAddOnData::SetData(const tNoteList& aVoice, tNotesAddonType aType, const QByteArray& aData)
{
    if (aData.size() != DataSize(aVoice, aType))
        return false;
    const int lMask = (1 << BitsPerNote(aType)) - 1;
    bool lAllKnown = true;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const int lBit = lIndex * BitsPerNote(aType);
        // Where char is signed, the shift can bring in ones from the left, which the mask removes.
        lAllKnown &= SetCode(aVoice[lIndex], aType, (aData[lBit / CHAR_BIT] >> lBit % CHAR_BIT) & lMask);
    }
    return lAllKnown;
}

} // namespace velkora
