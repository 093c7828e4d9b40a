/*
 * Derives a sounding voice from a line of chord symbols and keeps the two in step. The flow is one
 * way: CalculateStaffProperties settles the symbols, then UpdateHarmonyVoice empties the harmony
 * voice and refills it from them, so a change made directly to a harmony note is lost at the next
 * rebuild. Update brackets, attack offset and mute reach the harmony voice through overrides here.
 * The chord progression voice at the end also mirrors its visibility and stave.
 */
#include "score/chords/VoiceChordQuality.h"

#include "music/keys/Key.h"
#include "music/keys/TonesNaming.h"
#include "score/voice/UpdateScope.h"

#include <QStringList>

namespace velkora {

using enum tNoteEvaluation;

tVoiceChordQuality::tVoiceChordQuality(tVoiceRole aVoiceRole, const QString& aVoiceName)
    : tVoiceEdit(aVoiceRole, aVoiceName)
    , fHarmonyVoice(std::make_shared<tVoiceHarmony>(tVoiceRole::vrHarmony, aVoiceName + " - HarmonyVoice"))
{
    SetInputCursorVisible(true);
    // The base version is named because this class's own SetMute acts on the harmony voice: it
    // would silence the chords and leave the symbols' voice unmuted.
    tVoiceEdit::SetMute(true);
    SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
    SetHiddenNotes(true);
}

tVoiceStaffPtr tVoiceChordQuality::CreateEmpty() const
{
    return std::make_shared<tVoiceChordQuality>(VoiceRole(), VoiceName());
}

void tVoiceChordQuality::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    // The settings arrive after the notes. The bracket makes the harmony voice follow both, as its
    // closing rebuilds the tones with the new voicing.
    const tUpdateScope lUpdate(*this);
    tVoiceEdit::Assign(aVoice, aAssignMethod);
    if (const auto* lSource = dynamic_cast<const tVoiceChordQuality*>(&aVoice)) {
        SetDeepRoot(lSource->DeepRoot());
        SetRemove5th(lSource->Remove5th());
        SetVoicing(lSource->Voicing());
    }
}

void tVoiceChordQuality::BeginUpdate()
{
    tVoiceEdit::BeginUpdate();
    fHarmonyVoice->BeginUpdate();
}

void tVoiceChordQuality::EndUpdate()
{
    // Closes in the reverse order of BeginUpdate, so the harmony voice's bracket lies inside the
    // symbols' own.
    fHarmonyVoice->EndUpdate();
    tVoiceEdit::EndUpdate();
}

void tVoiceChordQuality::CalculateStaffProperties()
{
    // Harmony notes are copies of the symbols and take over their positions, so the symbols must
    // be settled before the rebuild.
    UpdateNotePositions();
    SetBarProperties();
    UpdateHarmonyVoice();
}

void tVoiceChordQuality::SetMute(bool aValue)
{
    fHarmonyVoice->SetMute(aValue);
}

void tVoiceChordQuality::SetMidiAttackOffset(int aValue)
{
    tVoiceEdit::SetMidiAttackOffset(aValue);
    fHarmonyVoice->SetMidiAttackOffset(aValue);
}

QString tVoiceChordQuality::GetToneNameList() const
{
    // Without a key the list stays empty. With one, rests get an entry too.
    QStringList lNames;
    if (Key())
        for (const tNotePtr& lSymbol : *this)
            lNames << gTonesNaming->GetChordName(*lSymbol, *Key(), false);
    return lNames.join(" - ");
}

void tVoiceChordQuality::UpdateHarmonyVoice()
{
    // The tones are spelled from the degree of their root.
    for (const tNotePtr& lSymbol : *this)
        if (Key() && (lSymbol->ScaleDegree() < 0 || lSymbol->ChordRootScaleDegree() < 0))
            CalculateScaleDegrees(*Key(), *lSymbol);

    const tUpdateScope lUpdate(*fHarmonyVoice);
    fHarmonyVoice->Clear();
    // The loop below pairs symbols and chords by index, so VoiceChords must return an entry for
    // each symbol, rests included.
    const std::vector<tVoicedChord> lChords = VoiceChords(*this, fSettings);
    for (int lIndex = 0; lIndex < Count(); ++lIndex)
        AddChordToHarmony((*this)[lIndex], lChords[lIndex]);
}

void tVoiceChordQuality::AddChordToHarmony(const tNote& aSymbol, const tVoicedChord& aChord)
{
    // Index that the chord's first tone will get. With 6 notes present, four tones take 6 to 9 and
    // the name goes on note 6, so aChord must hold at least one tone.
    const int lFirst = fHarmonyVoice->Count();
    for (const tVoicedTone& lTone : aChord)
        fHarmonyVoice->AddMonophonicNote(CreateHarmonyNote(aSymbol, lTone, &lTone == &aChord.back()));
    if (!IsLeadSheetChordVoice() && Key())
        (*fHarmonyVoice)[lFirst].SetNoteLabel(gTonesNaming->GetChordName(aSymbol, *Key(), true), tLabelStyle::lsChord);
}

tNotePtr tVoiceChordQuality::CreateHarmonyNote(const tNote& aSymbol, const tVoicedTone& aTone, bool aIsLast) const
{
    // Starting from a copy gives the tone the symbol's position and rhythm. What makes it a
    // symbol, its quality and slash bass, is then cleared.
    tNotePtr lNote = tNote::Create(aSymbol);
    lNote->NoteLinks().ClearLinks();
    lNote->SetChordBassTone(cNoTone);
    lNote->SetChordQuality(tChordQuality::cqNone);
    lNote->SetTone(aTone.Tone);
    lNote->SetIsARest(aTone.Tone < 0);
    lNote->SetScaleDegree(aTone.ScaleDegree);
    lNote->SetDefinedstep(aTone.DefinedStep);
    // Comes after tone, degree and step are set, since the accidental belongs to the new tone and
    // not to the symbol.
    if (aTone.Tone >= 0 && Key())
        Key()->CalculateAccidental(*lNote);

    lNote->SetOptions({tNoteOption::opVisible});
    lNote->SetDestStave(StaffDestStave());
    lNote->SetEvaluation(neNotEvaluated);
    lNote->SetEvaluationOfLength(neNotEvaluated);
    lNote->SetLastInBlockChord(aIsLast);
    // One tone of the block carries the symbol's mark, so it does not appear once per tone.
    lNote->SetLastIn(aIsLast ? aSymbol.LastIn() : tLastIn::liNone);
    return lNote;
}

std::vector<tNotePtr> tVoiceChordQuality::CreateSingleChordNotes(int aIndex) const
{
    std::vector<tNotePtr> lNotes;
    // Tones are matched to their symbol by position, as the harmony voice keeps no index back to
    // it.
    if (HasIndex(aIndex))
        for (const tNotePtr& lNote : *fHarmonyVoice)
            if (lNote->Position().IsEqual((*this)[aIndex].Position()))
                lNotes.push_back(tNote::Create(*lNote));
    return lNotes;
}

void tVoiceChordQuality::ExtendRootTones()
{
    const tUpdateScope lUpdate(*this);
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tNote& lSymbol = (*this)[lIndex];
        if (lSymbol.IsARest())
            continue;
        int lLast = lIndex;
        while (HasIndex(lLast + 1) && (*this)[lLast + 1].IsARest() && (*this)[lLast + 1].BarNum() == lSymbol.BarNum())
            ++lLast;
        // A quarter symbol followed by a quarter rest and a half rest totals a whole note, so both
        // rests go. If the total fits no single value, such as five eighths, the symbol and its
        // rests stay as they are; a shorter stretch is not tried.
        const auto lValue = TicksToNoteValueAndType(GetTotalDuration(lIndex, lLast));
        if (lLast == lIndex || !lValue)
            continue;
        lSymbol.SetRhythmProperties(lValue->Value, lValue->Type, false);
        DeleteRange(lIndex + 1, lLast - lIndex);
    }
}

tVoiceStaffPtr tVoiceChordProg::CreateEmpty() const
{
    return std::make_shared<tVoiceChordProg>(VoiceRole(), VoiceName());
}

void tVoiceChordProg::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    tVoiceChordQuality::Assign(aVoice, aAssignMethod);
    // Puts the harmony voice on whatever stave this voice has once the copy is done.
    HarmonyVoice()->SetStaffDestStave(StaffDestStave());
}

void tVoiceChordProg::SetVisible(bool aValue)
{
    tVoiceChordQuality::SetVisible(aValue);
    HarmonyVoice()->SetVisible(aValue);
}

void tVoiceChordProg::SetStaffDestStave(int aValue)
{
    tVoiceChordQuality::SetStaffDestStave(aValue);
    HarmonyVoice()->SetStaffDestStave(aValue);
}

} // namespace velkora
