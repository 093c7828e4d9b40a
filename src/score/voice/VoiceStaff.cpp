// A staff voice's life, its place in a score, and its settings.

#include "score/voice/VoiceStaff.h"

#include "foundation/core/Check.h"
#include "foundation/texts/Texts.h"
#include "music/labels/Label.h"
#include "music/metre/TimeSignature.h"
#include "music/sheet/System.h"
#include "score/TextIds.h"
#include "score/chords/VoiceHarmony.h"
#include "score/edit/VoiceEdit.h"
#include "score/voice/UpdateScope.h"

namespace velkora {

using enum tVoiceTitleEnum;

namespace {

// Looked up by the ordinal of tVoiceTitleEnum, so the entries must keep the order of its
// enumerators.
constexpr std::array cVoiceTitles = {text::VoiceTitleNone,    text::VoiceTitleCustom, text::VoiceTitleMelody,
                                     text::VoiceTitleSoprano, text::VoiceTitleAlto,   text::VoiceTitleTenor,
                                     text::VoiceTitleBass};

} // namespace

tVoiceStaff::tVoiceStaff(tVoiceRole aVoiceRole, const QString& aVoiceName)
    : tVoiceStaff(true, aVoiceRole, aVoiceName)
{
}

// The time signature goes straight into the field; SetTimeSignature could start a layout while the
// object is still being built.
tVoiceStaff::tVoiceStaff(bool aOwnsObjects, tVoiceRole aVoiceRole, const QString& aVoiceName,
                         const tTimeSignature* aTimeSignature)
    : tVoiceBase(aOwnsObjects, aVoiceRole, aVoiceName)
    , fTimeSignature(aTimeSignature)
{
}

// Passes on role and name only. A derived class has to override this to get its own type back.
tVoiceStaffPtr tVoiceStaff::CreateEmpty() const
{
    return std::make_shared<tVoiceStaff>(VoiceRole(), VoiceName());
}

void tVoiceStaff::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    if (&aVoice == this)
        return;

    const tUpdateScope lUpdate(*this);
    // Links between notes are pointers, which in a copy would still aim at the source's notes. So
    // the source writes them as indexes, the base class copies the notes, and this voice turns the
    // indexes into pointers to its own: a tie from note 3 to note 4 then joins the copies 3 and 4.
    // A list that is not a staff voice passes on no settings.
    if (const auto* lSource = dynamic_cast<const tVoiceStaff*>(&aVoice)) {
        CopySettings(*lSource);
        lSource->NotePointersToIndexes();
    }
    tVoiceBase::Assign(aVoice, aAssignMethod);
    NoteIndexesToPointers();
}

// Fields, not virtual setters: a chord voice is always muted, and its setter would pass that on to its harmony.
void tVoiceStaff::CopySettings(const tVoiceStaff& aVoice)
{
    fAllowsPolyphonic = aVoice.fAllowsPolyphonic;
    SetIsPolyphonic(aVoice.fIsPolyphonic);
    fIsPolyphonicConverted = aVoice.fIsPolyphonicConverted;

    fSwing8th = aVoice.fSwing8th;
    fSwing16th = aVoice.fSwing16th;
    fMute = aVoice.fMute;
    fMidiAttackOffset = aVoice.fMidiAttackOffset;

    fStaffBlockChords = aVoice.fStaffBlockChords;
    // Takes what the getter answers, not the field: a source on a stave without pitch hands over
    // sdAlwaysUp even when its field holds sdAutoFromPitch.
    fStemDirectionSetting = aVoice.StemDirectionSetting();
    fAutoCalculateBeaming = aVoice.fAutoCalculateBeaming;
    fStaffToneSteps = aVoice.fStaffToneSteps;
    fNoteMarking = aVoice.fNoteMarking;
    fHideNotes = aVoice.fHideNotes;
    fVisible = aVoice.fVisible;

    fPositionStart = aVoice.fPositionStart;
    fPositionEnd = aVoice.fPositionEnd;
    fNoteRange = aVoice.fNoteRange;

    fStaffDestStave = aVoice.fStaffDestStave;
    fInGroupPartType = aVoice.fInGroupPartType;
    // HasStave tests this voice's own system with the stave index copied above, so that index must
    // be set first. A voice without a system has no stave to tell.
    if (IsInGroupPart() && HasStave())
        GetStave()->SetInGroupPartType(fInGroupPartType);
}

void tVoiceStaff::Clear()
{
    const tUpdateScope lUpdate(*this);
    tVoiceBase::Clear();
    // The backward voice is derived from the notes, so it must not outlast them.
    fBackwardVoice.reset();
}

bool tVoiceStaff::IsEqual(const tVoiceStaff& aVoice) const
{
    // Links are compared by their stored indexes.
    NotePointersToIndexes();
    aVoice.NotePointersToIndexes();
    // Pointers into two different voices could not match, while a tie to note 3 has index 3 in
    // both. Voices with different note counts are unequal.
    return std::ranges::equal(*this, aVoice,
                              [](const tNotePtr& aLeft, const tNotePtr& aRight) { return aLeft->IsEqual(*aRight); });
}

QString tVoiceStaff::AsDebugStr(const QString& aPrefix) const
{
    // An unnamed voice gives no text at all, while one with an empty name appears under the class
    // name.
    if (VoiceName() == cUnnamedVoice)
        return {};
    QString lText = VoiceName().isEmpty() ? "tVoiceStaff" : VoiceName();
    if (!aPrefix.isEmpty())
        lText += " [" + aPrefix + "]";
    return lText + (IsEmpty() ? " is empty." : " - contents = ");
}

// Answers the result of the test, so that a caller can report a bad index and leave in one step.
bool tVoiceStaff::CheckIndex(int aIndex, const char* aCaller) const
{
    return Check(HasIndex(aIndex), "_WARNINTERNAL_%s: error Index:%d Count:%d", aCaller, aIndex, Count());
}

void tVoiceStaff::SetTimeSignature(const tTimeSignature* aTimeSignature)
{
    fTimeSignature = aTimeSignature;
    // While an update bracket is open the signature is only stored; the layout follows when the
    // last bracket closes.
    if (AutoCalculateEnabled())
        CalculateStaffProperties();
}

// The objects are on loan from the score, so a voice that kept the pointers could use them after
// they are gone. The backward voice has the same fields and must let go too.
void tVoiceStaff::LeaveScore()
{
    fSystem = nullptr;
    fKey = nullptr;
    fTimeSignature = nullptr;
    if (fBackwardVoice)
        fBackwardVoice->LeaveScore();
}

bool tVoiceStaff::BelongsToVoiceList() const
{
    // Only a key without a time signature is reported. A time signature alone is accepted, and it
    // decides the answer.
    Check(fTimeSignature || !fKey, "_WARNINTERNAL_tVoiceStaff.GetBelongsToVoiceList: TimeSignature/Key conflict");
    return fTimeSignature != nullptr;
}

tVoiceStaffPtr tVoiceStaff::RelatedVoice() const
{
    return std::dynamic_pointer_cast<tVoiceStaff>(tVoiceBase::RelatedVoice());
}

std::shared_ptr<tVoiceEdit> tVoiceStaff::RelatedAnswerVoice() const
{
    auto lAnswer = std::dynamic_pointer_cast<tVoiceEdit>(tVoiceBase::RelatedVoice());
    // Null passes without a report. Otherwise both ends must fit, so asking an answer voice for
    // its answer is reported.
    if (lAnswer && !(IsQuestionVoice() && lAnswer->IsAnswerVoice()))
        Fail("_WARNINTERNAL_tVoiceStaff.GetRelatedAnswerVoice: wrong VoiceRoles: %s - %s",
             cVoiceRoleNames.Name(VoiceRole()), cVoiceRoleNames.Name(lAnswer->VoiceRole()));
    return lAnswer;
}

tVoiceStaffPtr tVoiceStaff::RelatedResultVoice() const
{
    auto lResult = std::dynamic_pointer_cast<tVoiceStaff>(tVoiceBase::RelatedResultVoice());
    // A result may be asked for from the question voice or from the answer voice.
    if (lResult && !((IsQuestionVoice() || IsAnswerVoice()) && lResult->IsResultVoice()))
        Fail("_WARNINTERNAL_tVoiceStaff.GetRelatedResultVoice: wrong VoiceRoles: %s - %s",
             cVoiceRoleNames.Name(VoiceRole()), cVoiceRoleNames.Name(lResult->VoiceRole()));
    return lResult;
}

tStave* tVoiceStaff::GetStave() const
{
    // Two tests, so that each cause has its own message. The second message reads the system's
    // count, so the test for a missing system must come first and end the condition.
    if (!Check(fSystem, "_WARNINTERNAL_tVoiceStaff.GetStave: fSystem not assigned")
        || !Check(HasStave(), "_WARNINTERNAL_tVoiceStaff.GetStave: StaffDestStave:%d out of range Count:%d Voice:%s",
                  fStaffDestStave, fSystem->Count(), VoiceName()))
        return nullptr;
    return &(*fSystem)[fStaffDestStave];
}

// Asks without a warning, unlike GetStave. The stave queries below test this first, so a voice
// without a stave just answers false.
bool tVoiceStaff::HasStave() const
{
    return fSystem && fSystem->HasIndex(fStaffDestStave);
}

bool tVoiceStaff::HasPitch() const
{
    using enum tClefType;
    return HasStave() && IsAnyOf(GetStave()->ClefType(), ctG, ctF, ctC, ctG_8vb);
}

bool tVoiceStaff::HasRhythm() const
{
    return fTimeSignature && fTimeSignature->HasRhythm();
}

bool tVoiceStaff::IsPercussive() const
{
    return HasStave() && GetStave()->IsPercussive();
}

bool tVoiceStaff::IsPercussivePitch() const
{
    return HasStave() && GetStave()->IsPercussivePitch();
}

bool tVoiceStaff::IsInGroupPart() const
{
    return fInGroupPartType != tInGroupPartType::igpNotSet;
}

bool tVoiceStaff::NotesHaveLabelsBelowStaff() const
{
    return std::ranges::any_of(
        *this, [](const tNotePtr& aNote) { return aNote->NoteLabel() && aNote->NoteLabel()->BelowNote(); });
}

bool tVoiceStaff::IsSubBarEnabled(bool aIncludeInvisibleVoices) const
{
    // A harmony voice is refused whatever its visibility; for other voices the flag lets a hidden
    // one count.
    return !dynamic_cast<const tVoiceHarmony*>(this) && (aIncludeInvisibleVoices || fVisible);
}

QString tVoiceStaff::Title() const
{
    switch (fVoiceTitleEnum) {
    case vtNoTitle: return {};
    case vtCustom: return fCustomTitle;
    // These kinds store no text of their own; it is looked up on each call.
    default: return VoiceTitleFromEnum(fVoiceTitleEnum);
    }
}

void tVoiceStaff::SetTitle(const QString& aTitle)
{
    // Melody is not in this list, so a title that reads like it becomes a custom one.
    constexpr std::array cChoirVoices = {vtSoprano, vtAlto, vtTenor, vtBass};
    const auto lChoirVoice = std::ranges::find(cChoirVoices, aTitle, VoiceTitleFromEnum);
    if (aTitle.isEmpty()) {
        // An earlier custom text stays in fCustomTitle, but Title ignores it until the kind is
        // vtCustom again.
        fVoiceTitleEnum = vtNoTitle;
    } else if (lChoirVoice != cChoirVoices.end()) {
        fVoiceTitleEnum = *lChoirVoice;
    } else {
        fVoiceTitleEnum = vtCustom;
        fCustomTitle = aTitle;
    }
}

QString tVoiceStaff::VoiceTitleFromEnum(tVoiceTitleEnum aVoiceTitle)
{
    // A value beyond the table is reported and shown as ERROR, so the array is not read past its
    // end.
    if (!Check(IsValidIndex(cVoiceTitles, Ordinal(aVoiceTitle)), "_WARNINTERNAL_tVoiceStaff.VoiceTitleFromEnum"))
        return "ERROR";
    return Text(cVoiceTitles[Ordinal(aVoiceTitle)]);
}

} // namespace velkora
