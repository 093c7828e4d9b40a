// When a staff voice lays itself out, and in which order.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "music/sheet/Stave.h"
#include "score/layout/Passes.h"

namespace velkora {

void tVoiceStaff::BeginUpdate()
{
    ++fBeginUpdateCount;
}

void tVoiceStaff::EndUpdate()
{
    // The count stops at zero, so an unmatched call cannot drive it negative and upset a later
    // pair.
    fBeginUpdateCount = std::max(fBeginUpdateCount - 1, 0);
    if (AutoCalculateEnabled())
        CalculateStaffProperties();
}

void tVoiceStaff::SetAutoCalculateEnabled(bool aValue)
{
    // Only a change from off to on lays the voice out, to catch up with what happened meanwhile.
    // Setting the same value again does nothing.
    if (std::exchange(fAutoCalculateEnabled, aValue) != aValue && aValue)
        CalculateStaffProperties();
}

void tVoiceStaff::Notify(const tNotePtr& aNote, tListNotification aAction)
{
    tVoiceBase::Notify(aNote, aAction);
    if (AutoCalculateEnabled())
        CalculateStaffProperties();
}

void tVoiceStaff::SetVisible(bool aValue)
{
    // CalculateStaffProperties passes over beams and stems while the voice is invisible, so they
    // are made up for here.
    if (std::exchange(fVisible, aValue) != aValue && aValue && AutoCalculateEnabled() && fSystem && HasRhythm())
        CalculateBeamsAndStems();
}

tStemDirectionSetting tVoiceStaff::StemDirectionSetting() const
{
    using enum tStemDirectionSetting;
    // The stored setting stays as it is, so automatic directions return once the voice has pitch
    // again.
    return fStemDirectionSetting == sdAutoFromPitch && HasStave() && !HasPitch() ? sdAlwaysUp : fStemDirectionSetting;
}

void tVoiceStaff::SetStemDirectionSetting(tStemDirectionSetting aValue)
{
    fStemDirectionSetting = aValue;
    if (AutoCalculateEnabled())
        CalculateStaffProperties();
}

void tVoiceStaff::SetSwing8th(bool aValue)
{
    // The override matters when swing is turned off: without it SetPlayedNoteLengths would return
    // early and leave the swung lengths on the notes.
    if (std::exchange(fSwing8th, aValue) != aValue)
        SetPlayedNoteLengths(true);
}

void tVoiceStaff::SetSwing16th(bool aValue)
{
    if (std::exchange(fSwing16th, aValue) != aValue)
        SetPlayedNoteLengths(true);
}

void tVoiceStaff::CalculateStaffProperties()
{
    // A voice may be filled before it joins a score; it is laid out when its time signature arrives.
    if (!fTimeSignature || IsEmpty())
        return;

    Guarded("tVoiceStaff.CalculateStaffProperties", [this](int& aStep) {
        // Positions come first, since beaming, swing and accents all read a note's place in the
        // bar.
        UpdateNotePositions();
        ++aStep;
        SetBarProperties();
        // Without rhythm the layout ends here, and beams, stems, played lengths and accents stay
        // untouched.
        if (!HasRhythm())
            return;
        ++aStep;
        if (fVisible)
            CalculateBeamsAndStems();
        ++aStep;
        SetPlayedNoteLengths(false);
        ++aStep;
        SetPickupRests();
        ++aStep;
        if (fAllowAccentuationCalc)
            CalculateAccentuation(*this);
    });
}

void tVoiceStaff::SetBarProperties()
{
    using enum tLastIn;
    for (int lIndex = 0; lIndex < Count(); ++lIndex) {
        tNote& lNote = (*this)[lIndex];
        const int lPosition = GetNoteAbsolutePosition(lNote);
        Check(lPosition >= 0, "_WARNINTERNAL_tVoiceStaff.SetBarProperties: Note:%d Position:%d", lIndex, lPosition);
        lNote.SetOption(tNoteOption::opFillsBar, lNote.Length() == BarLength());

        // A forced double bar line survives every layout, while the other marks are worked out
        // afresh.
        if (lNote.LastIn() == liDoubleLineBarForced)
            continue;
        // The last note has no successor to compare with. Notes in bars 1, 1 and 2 get liNone,
        // liBar and liDoubleLineBar.
        if (lIndex == Count() - 1)
            lNote.SetLastIn(liDoubleLineBar);
        else
            lNote.SetLastIn((*this)[lIndex + 1].BarNum() == lNote.BarNum() ? liNone : liBar);
    }
}

void tVoiceStaff::CalculateBeamsAndStems()
{
    if (IsEmpty())
        return;
    // The two differ only when the voice has a stave but no pitch, so GetStave can be used in the
    // message. This only reports; the stems are still directed.
    if (fStemDirectionSetting != StemDirectionSetting())
        Fail("_WARNINTERNAL_tVoiceStaff.SetStemDirections: StemDirection:%s Clef:%s Voice:%s", "AutoFromPitch",
             GetStave()->IsPercussive() ? "Percussion" : "NoClef", VoiceName());

    if (fAutoCalculateBeaming)
        CalculateBeaming(*this);
    SetStemDirections(*this);
}

void tVoiceStaff::SetPlayedNoteLengths(bool aOverride)
{
    const bool lSwings = fSwing8th || fSwing16th;
    // Without swing or an override, played lengths that came with the notes are kept.
    if (IsEmpty() || !(aOverride || lSwings))
        return;

    for (const tNotePtr& lNote : *this) {
        // ApplySwing adds to the played length, so without this reset each new layout would
        // lengthen the notes further.
        lNote->SetPlayedLength(-1);
        lNote->SetPlayedOffset(0);
    }
    if (lSwings
        && Check(!fIsPolyphonic, "_WARNINTERNAL_tVoiceStaff.SetPlayedNoteLengths: Polyphonic not supported in Swing"))
        ApplySwing(*this);
}

void tVoiceStaff::SetPickupRests()
{
    // The option is written both ways, so pickup rests come back when they are to be shown again.
    for (const tNotePtr& lNote : *this)
        if (lNote->GetOption(tNoteOption::opPickupRest))
            lNote->SetOption(tNoteOption::opSkipRest, !fShowPickupRests);
}

} // namespace velkora
