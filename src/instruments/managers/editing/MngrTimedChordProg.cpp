/*
 * Enters and plays a chord progression by wrapping chord behaviour around the timed cursor's input
 * steps. A press gives the hover tone the selected chord's quality, the release writes it or
 * clears the root, and a new quality rewrites the selected chord in place. What is heard is the
 * harmony voice that belongs to the chord voice, in the bar of the selected chord. The hover tone,
 * drag state and selected item are shared with the base classes, so the order of each override's
 * own work and its base call matters.
 */
#include "instruments/managers/editing/MngrTimedChordProg.h"

#include "foundation/core/Check.h"
#include "instruments/base/InstBase.h"
#include "music/notes/Note.h"
#include "score/choice/MultipleChoice.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListEdit.h"
#include "score/voice/UpdateScope.h"
#include "sound/player/MidiPlayer.h"

#include <QScopeGuard>

namespace velkora {

using enum tInstrumentType;

namespace {

bool HasQuality(const tNote& aChord)
{
    return aChord.ChordQuality() != tChordQuality::cqNone;
}

// A quality without a root, or a root without a quality, still counts as unfinished, and the
// cursor may move on to such a place.
bool IsComplete(const tNote& aChord)
{
    return HasQuality(aChord) && aChord.Tone() > 0;
}

} // namespace

tMngrTimedChordProg::tMngrTimedChordProg(QObject* aParent)
    : tMngrTimedCursor(tMidiMode::mmChordProg, aParent)
{
}

// Entering chords

void tMngrTimedChordProg::SetHoverTone(const tNote& aNote, const tInstBase& aInstrument)
{
    // A root that is dragged takes the chord's quality along.
    const tNotePtr lRoot = tNote::Create(aNote);
    // The quality is read from the present hover tone, so this has to happen before the base call
    // receives the new root.
    if (IsPressed(DragState()))
        lRoot->SetChordQuality(HoverTone()->ChordQuality());
    tMngrTimedCursor::SetHoverTone(*lRoot, aInstrument);
}

void tMngrTimedChordProg::DoInstrumentMouseDown(tInstBase& aSender, const tNote& aNote, bool aPlayOnly)
{
    if (aSender.IsStaff())
        return;
    // The quality goes onto the hover tone before the base call sets the drag state, because
    // SetHoverTone carries it along from there for as long as the press lasts.
    if (const auto lVoice = GetEditVoice(); lVoice && lVoice->SelectedItem())
        HoverTone()->SetChordQuality(lVoice->SelectedItem()->ChordQuality());
    tMngrTimedCursor::DoInstrumentMouseDown(aSender, aNote, aPlayOnly);
}

void tMngrTimedChordProg::DoInstrumentMouseUp(tInstBase& aSender, const tNote* aNote, bool aPlayOnly)
{
    if (aSender.IsStaff())
        return;
    // The base release writes only while fDragDoToggle is false, so just one of the two writes. On
    // a limited instrument, pressing 48 on a chord with tone 48 clears its root here, while
    // pressing 50 lets the base write 50.
    if (fDragDoToggle && InsertionOfRelease(aPlayOnly) == tToneInsertion::tiToggleOne)
        ClearSelectedRoot();
    tMngrTimedCursor::DoInstrumentMouseUp(aSender, aNote, aPlayOnly);
}

/// The chord's place stays, as a greyed rest with its quality.
void tMngrTimedChordProg::ClearSelectedRoot()
{
    const tNotePtr lPlace = tNote::Create(*HoverTone());
    lPlace->SetIsARest(true);
    lPlace->SetOption(tNoteOption::opGrayed, true);
    NoteInsert(*lPlace);
}

// Playing comes before the cursor step, because it plays the selected item and would otherwise
// sound the next chord.
void tMngrTimedChordProg::SetChordQuality(tInstBase& aSender, const tChordQualityInfo& aInfo)
{
    const auto lVoice = CheckedEditVoice("tMngrTimedChordProg.SetChordQuality");
    if (!lVoice
        || !Check(dynamic_cast<tVoiceChordProg*>(lVoice.get()),
                  "_WARNINTERNAL_tMngrTimedChordProg.SetChordQuality: EditVoice not tVoiceChordProg"))
        return;

    if (IsInputAtCursorAllowed() && lVoice->SelectedItem()) {
        ChangeSelectedChord(*lVoice, aInfo);
        NotifyExercise(tManagerEvent::meChordQualityChange);
        // This event is one of those that refill the limited voice, so it has to follow the change
        // of the chord.
        NotifyAllInstruments(tInstEvent::ieChordQualityUpdate);
        PlaySelectedChordOn(aSender, *lVoice);
    }
    // A MIDI chord is complete only when its keys go up.
    if (aSender.InstrumentType() != instMidiInput && MoveCursorAfterInsert())
        MoveInputCursorAfterNoteInsert(aSender);
}

// Changes a copy and inserts it over the selected item, which the caller must have checked to
// exist. A RootTone of 0 or less brings a quality alone, and the chord then keeps its root, rest
// and greyed state.
void tMngrTimedChordProg::ChangeSelectedChord(tVoiceEdit& aVoice, const tChordQualityInfo& aInfo)
{
    const tNotePtr lChord = tNote::Create(*aVoice.SelectedItem());
    lChord->SetChordQuality(aInfo.ChordQuality);
    if (aInfo.RootTone > 0) {
        // The place may be a greyed rest left by ClearSelectedRoot, so a new root has to take back
        // both flags.
        lChord->SetIsARest(false);
        lChord->SetIsPercussive(false);
        lChord->SetOption(tNoteOption::opGrayed, false);
        lChord->SetQuestionRelation(tQuestionRelation::qrSelected);
        lChord->SetTone(aInfo.RootTone);
        // The spelling depends on the tone, so it comes after SetTone.
        SpellInKey(*lChord);
    }
    aVoice.SetInputCursor(aVoice.SelectedItemIndex(), false);
    NoteInsert(*lChord);
}

void tMngrTimedChordProg::MoveInputCursorAfterNoteInsert(const tInstBase& aSender)
{
    const auto lVoice = GetEditVoice();
    if (const tNotePtr lChord = lVoice ? lVoice->SelectedItem() : nullptr) {
        // Staying here lets the next root land on the same chord as the quality just given.
        if (HasQuality(*lChord) && lChord->Tone() == cNoTone)
            return; // Its root is still to come.
        const int lNextIndex = lVoice->SelectedItemIndex() + 1;
        // With a complete chord at index 2 and a quality without a root at index 3, the cursor
        // goes to 3. If index 3 is complete too, or does not exist, the base rule decides.
        if (IsComplete(*lChord) && lVoice->HasIndex(lNextIndex) && !IsComplete((*lVoice)[lNextIndex])) {
            MoveInputCursor(1);
            return;
        }
    }
    tMngrTimedCursor::MoveInputCursorAfterNoteInsert(aSender);
}

void tMngrTimedChordProg::DoInstrumentMidiNoteOn(tInstBase& aSender, const tMidiInputInfo& aInfo)
{
    {
        // The former setting is captured before it is switched off, and the guard restores it at
        // the end of this block, even when the base handler throws.
        const QScopeGuard lRestore([this, lPlayTones = PlayTones()] { SetPlayTones(lPlayTones); });
        SetPlayTones(false);
        tMngrTimedCursor::DoInstrumentMidiNoteOn(aSender, aInfo);
    }
    // The keys themselves stay silent, so their chord is heard as its bar whatever tone playing says; the harmony
    // voice stays audible from then on.
    const auto lVoice = GetEditVoice();
    auto* lChords = dynamic_cast<tVoiceChordQuality*>(lVoice.get());
    // PlayBarOf dereferences the player, the harmony voice, the voice list and the selected item,
    // so all of them are checked first.
    if (!lChords || !gMidiPlayer || !lChords->HarmonyVoice() || !Voices() || !lVoice->SelectedItem())
        return;
    lChords->HarmonyVoice()->SetMute(false);
    gMidiPlayer->SetDefaultMainProfile(GetMainProfileID(aSender));
    PlayBarOf(*lChords);
}

void tMngrTimedChordProg::DoInstrumentMidiNoteOff(tInstBase&, const tMidiInputInfo& aInfo)
{
    const auto lVoice = GetEditVoice();
    // Releases that leave a NoteOnCount of 2 or 1 do nothing, and the one that leaves 0 moves the
    // cursor. On the last chord it stays.
    if (aInfo.NoteOnCount == 0 && IsInputAtCursorAllowed() && lVoice->SelectedItem()
        && lVoice->SelectedItem() != lVoice->Last())
        MoveInputCursor(1);
}

// Playing chords

void tMngrTimedChordProg::DoInstrumentStaffCursorUpdate(tInstBase& aSender, const tInputCursorInfo& aInfo)
{
    // The base call goes first, so that the selected item is the one at the new cursor place.
    tMngrTimedCursor::DoInstrumentStaffCursorUpdate(aSender, aInfo);
    const tVoiceStaffPtr lVoice = Voices() ? Voices()->GetVoiceIndexVoice(aInfo.VoiceIndex) : nullptr;
    if (lVoice && lVoice->Visible())
        PlaySelectedChordOn(aSender, *lVoice);
}

void tMngrTimedChordProg::PlaySelectedChordOn(const tInstBase& aSender, tVoiceStaff& aVoice)
{
    if (!TonePlayer() || !Voices() || !aVoice.SelectedItem())
        return;
    TonePlayer()->SetDefaultMainProfile(GetMainProfileID(aSender));
    PlaySelectedItem(aVoice);
}

/// Each chord has a bar of the harmony voice to itself.
void tMngrTimedChordProg::PlaySelectedItem(tVoiceStaff& aVoice)
{
    const auto* lChords = dynamic_cast<const tVoiceChordQuality*>(&aVoice);
    if (!lChords)
        return;
    tVoiceHarmony& lHarmony = *lChords->HarmonyVoice();
    // The voice is audible just for this call and then gets its former mute state back, unlike
    // after a MIDI chord.
    const QScopeGuard lRestore([&lHarmony, lMute = lHarmony.Mute()] { lHarmony.SetMute(lMute); });
    lHarmony.SetMute(false);
    PlayBarOf(*lChords);
}

// A selected chord in bar 5 plays the bars 5 to 5. Callers must make sure of the selected item and
// the voice list.
void tMngrTimedChordProg::PlayBarOf(const tVoiceChordQuality& aChords) const
{
    const int lBarNum = aChords.SelectedItem()->BarNum();
    gMidiPlayer->PlayVoiceBarsOnly(*aChords.HarmonyVoice(), &Voices()->PlayType(), lBarNum, lBarNum);
}

// Builds a temporary chord voice from the option, gives it the settings of the answer voice so
// that both are voiced alike, and plays its harmony voice.
void tMngrTimedChordProg::PlayVoice(const tMultipleChoiceOption& aOption)
{
    if (!Voices())
        return;
    tVoiceChordQuality lChords(tVoiceRole::vrNone, "ChordQualityVoice(MultipleChoice)");
    {
        // The scope closes before playing starts, so the key, time signature and chords are all in
        // place by then.
        const tUpdateScope lUpdate(lChords);
        if (const auto lAnswer = std::dynamic_pointer_cast<tVoiceChordQuality>(GetEditVoice())) {
            lChords.SetToneToMatch(lAnswer->ToneToMatch());
            lChords.SetDeepRoot(lAnswer->DeepRoot());
            lChords.SetRemove5th(lAnswer->Remove5th());
            lChords.SetVoicing(lAnswer->Voicing());
        }
        for (tVoiceStaff* lVoice : std::initializer_list<tVoiceStaff*>{&lChords, lChords.HarmonyVoice().get()}) {
            lVoice->SetKey(&Voices()->Key());
            lVoice->SetTimeSignature(&Voices()->TimeSignature());
        }
        aOption.Elements.ConvertToVoice(lChords);
    }
    PlayOutsideExercise(*lChords.HarmonyVoice());
}

} // namespace velkora
