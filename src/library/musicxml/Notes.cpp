#include "library/musicxml/Notes.h"

#include "foundation/core/Check.h"
#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/NoteValues.h"
#include "library/musicxml/Pitch.h"
#include "music/sheet/Stave.h"

namespace velkora::musicxml {
namespace {

constexpr int cHighestMidiValue = 127;

constexpr tKeyword<tStemDirection> cStems[] = {{"up", tStemDirection::sdUp}, {"down", tStemDirection::sdDown}};

[[noreturn]] void RejectOctave(tImportReport& aReport)
{
    aReport.Invalid(xieNoteOctave, R"("octave" not found)");
}

int CheckedTone(std::int64_t aTone, tImportReport& aReport)
{
    if (!InRange(aTone, 0, cHighestMidiValue))
        RejectOctave(aReport);
    return static_cast<int>(aTone);
}

int ParseStep(tXmlNode aStep, tImportReport& aReport)
{
    if (!aStep)
        aReport.Invalid(xieNoteStep, R"("step" not found)");
    const std::string lLetter = LowerText(aStep);
    if (lLetter.size() != 1)
        aReport.Invalid(xieNoteStep, OSFormat(R"(Invalid value of "step":%s)", lLetter.c_str()));
    return LetterToMidiNote(lLetter.front());
}

tSpelledTone ParsePitch(tXmlNode aPitch, tImportReport& aReport)
{
    constexpr int cLowestOctave = -1;
    constexpr int cHighestOctave = 9;
    const int lStep = ParseStep(aPitch.child("step"), aReport);
    const std::optional<int> lOctave = IntegerChild(aPitch, "octave");
    if (!lOctave || !InRange(*lOctave, cLowestOctave, cHighestOctave))
        RejectOctave(aReport);

    const tXmlNode lAlterElement = aPitch.child("alter");
    const std::optional<double> lAlter = lAlterElement ? ToDecimal(lAlterElement.text().get()) : 0.0;
    if (!lAlter)
        aReport.Invalid(xieNoteAlter, R"(Invalid value of "alter")");
    return tSpelledTone::Altered(lStep + (*lOctave - cLowestOctave) * cSemitonesPerOctave, *lAlter);
}

/// The tone that sounds; none for a rest, and for a stroke on no known drum.
tSpelledTone ParseTone(tXmlNode aNote, tPartState& aPart)
{
    if (aPart.Document.EnableInstrumentMapping && aNote.child("unpitched")) {
        const int lDrum = ParseUnpitchedTone(aNote, aPart.Instruments, aPart.Report);
        return {InRange(lDrum, 0, cHighestMidiValue) ? lDrum : cNoTone};
    }
    const tXmlNode lPitch = aNote.child("pitch");
    if (!lPitch)
        return {};

    const tSpelledTone lWritten = ParsePitch(lPitch, aPart.Report);
    const std::int64_t lTranspose = aPart.TransposeChromaticTones;
    return {CheckedTone(lWritten.Tone + lTranspose, aPart.Report),
            lTranspose == 0 ? lWritten.Accidental : cNoAccidental};
}

void MakeRestOrStroke(tNote& aNote, bool aIsWrittenAsRest, const tStave& aStave)
{
    const bool lStaveHasPitch = !aStave.IsPercussive();
    Check(aIsWrittenAsRest || !lStaveHasPitch,
          "_WARNINTERNAL_tMusicXMLImporter.ParseNote: Tone not rest, but not pitch either");
    aNote.SetIsARest(aIsWrittenAsRest || lStaveHasPitch);
    aNote.SetIsPercussive(!aNote.IsARest());
}

tNotePtr CreateNote(tXmlNode aNote, tPartState& aPart)
{
    const tSpelledTone lTone = ParseTone(aNote, aPart);
    tNotePtr lNote = tNote::Create(lTone.Tone);
    ParseNoteValue(aNote, aPart).ApplyTo(*lNote);
    if (lTone.Tone == cNoTone)
        MakeRestOrStroke(*lNote, aNote.child("rest"), *aPart.Voice.GetStave());
    else
        lTone.Spell(*lNote, *aPart.Voice.Key());
    if (const auto lStem = MeaningOf(LowerText(aNote.child("stem")), cStems))
        lNote->SetStemDirection(*lStem);
    return lNote;
}

void AddNoteToVoice(const tNotePtr& aNote, bool aIsChordMember, tPartState& aPart)
{
    tVoiceImportMusicXml& lVoice = aPart.Voice;
    tMeasureCursor& lCursor = aPart.Cursor;
    const bool lJoinsLast = aIsChordMember && !lVoice.IsEmpty();
    lVoice.SetNoteAbsolutePosition(*aNote, lJoinsLast ? lVoice.GetNoteAbsolutePosition(*lVoice.Last())
                                                      : lVoice.GetAbsolutePosition(lCursor.Bar(), lCursor.Position()));
    lVoice.AddNote(aNote);
    lCursor.Advance(lJoinsLast || aNote->IsAGrace() ? 0 : lVoice.GetExNoteLength(*aNote));
}

void ParseNoteDynamics(tXmlNode aElement, tNote& aNote)
{
    constexpr double cVelocityOfForte = 90;
    constexpr int cSoftest = 6;
    const pugi::xml_attribute lAttribute = aElement.attribute("dynamics");
    if (!lAttribute || aNote.IsARest())
        return;
    if (const double lPercent = ToDecimal(lAttribute.value()).value_or(0); lPercent > 0)
        aNote.SetAccentuation(Clamp(Round(lPercent * cVelocityOfForte / 100), cSoftest, cHighestMidiValue));
}

void TieLastNoteBack(tPartState& aPart)
{
    const tVoiceImportMusicXml& lVoice = aPart.Voice;
    tNote& lNote = *lVoice.Last();
    const tTieSearch lSearch = lVoice.FindPrevNoteToBeTied(lVoice.Count() - 1);
    if (lSearch.Index < 0) {
        aPart.Report.Remark(xieNoteTie, OSFormat("No matching note found for tied note:%s", lNote.AsDebugStr()));
        return;
    }
    lNote.NoteLinks().SetTiedNotePrev(lVoice.Item(lSearch.Index));
    if (!lSearch.Error.isEmpty())
        aPart.Report.Remark(xieNoteTie,
                            OSFormat("conflict with previous note:%s for tied note:%s, details:%s",
                                     lVoice[lSearch.Index].AsDebugStr(), lNote.AsDebugStr(), lSearch.Error));
}

void ParseTies(tXmlNode aElement, tPartState& aPart)
{
    for (const tXmlNode lChild : aElement) {
        if (!IsNamed(lChild, "tie"))
            continue;
        const std::string lType = LowerAttribute(lChild, "type");
        if (lType == "start")
            aPart.Voice.Last()->NoteLinks().SetXmlTieStartMark();
        else if (lType == "stop")
            TieLastNoteBack(aPart);
    }
}

/// The place that the note's `tuplet` marks give it: the first or the last.
std::optional<int> MarkedPosInTuplet(tXmlNode aElement, int aGroupSize)
{
    std::optional<int> lPlace;
    for (const tXmlNode lNotations : aElement) {
        if (!IsNamed(lNotations, "notations"))
            continue;
        for (const tXmlNode lMark : lNotations) {
            const std::string lType = IsNamed(lMark, "tuplet") ? LowerAttribute(lMark, "type") : "";
            if (lType == "start" || lType == "stop")
                lPlace = lType == "start" ? 1 : aGroupSize;
        }
    }
    return lPlace;
}

/// The place that follows from the note before the last one, grace notes aside.
int CountedPosInTuplet(const tVoiceStaff& aVoice)
{
    const tNote& lNote = *aVoice.Last();
    int lIndex = aVoice.Count() - 2;
    while (lIndex >= 0 && aVoice[lIndex].IsAGrace())
        --lIndex;
    if (lIndex < 0 || aVoice[lIndex].NoteType() != lNote.NoteType())
        return 1;

    const tNote& lPrevious = aVoice[lIndex];
    if (lPrevious.Position().IsEqual(lNote.Position()))
        return lPrevious.PosInTuplet();
    return lPrevious.PosInTuplet() % lNote.GetTupletLength() + 1;
}

} // namespace

void ParseNote(tXmlNode aNote, tPartState& aPart)
{
    const tNotePtr lNote = CreateNote(aNote, aPart);
    AddNoteToVoice(lNote, aNote.child("chord"), aPart);
    ParseNoteDynamics(aNote, *lNote);
    ParseTies(aNote, aPart);
    if (lNote->GetIsTuplet()) {
        const std::optional<int> lMarked = MarkedPosInTuplet(aNote, lNote->GetTupletLength());
        lNote->SetPosInTuplet(lMarked ? *lMarked : CountedPosInTuplet(aPart.Voice));
    }
}

} // namespace velkora::musicxml
