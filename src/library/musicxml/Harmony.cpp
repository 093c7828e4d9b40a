/*
 * Builds the document's voice of chord symbols from `harmony` elements, in steps that must keep
 * their order. While a part is read, each element becomes a `tHarmonyMark` with its bar and
 * position. `CreateChordVoice` then turns the marks into a row of equal beats, symbols and rests,
 * and leaves the voice in the document. `InsertChordVoice` puts it into the score and only then
 * switches automatic calculation back on.
 */
#include "library/musicxml/Harmony.h"

#include "foundation/core/Format.h"
#include "library/musicxml/Nodes.h"
#include "library/musicxml/Pitch.h"
#include "music/keys/TonesNaming.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora::musicxml {
namespace {

using enum tChordQuality;

// clang-format off
constexpr tKeyword<tChordQuality> cKinds[] = {
    {"major", cqMaj}, {"maj", cqMaj}, {"", cqMaj},
    {"minor", cqMi}, {"min", cqMi},
    {"augmented", cqPlus}, {"aug", cqPlus},
    {"diminished", cqMb5}, {"dim", cqMb5},
    {"dominant", cq7}, {"dom7", cq7}, {"7", cq7},
    {"major-seventh", cqMaj7}, {"major-ninth", cqMaj7}, {"major-11th", cqMaj7}, {"major-13th", cqMaj7},
    {"maj7", cqMaj7}, {"maj9", cqMaj7}, {"maj11", cqMaj7}, {"maj13", cqMaj7},
    {"minor-seventh", cqMi7}, {"minor-ninth", cqMi7}, {"minor-11th", cqMi7}, {"minor-13th", cqMi7},
    {"min7", cqMi7}, {"min9", cqMi7}, {"min1", cqMi7}, {"min13", cqMi7},
    {"diminished-seventh", cqDim7}, {"dim7", cqDim7},
    {"augmented-seventh", cq7s5}, {"aug7", cq7s5},
    {"half-diminished", cqMi7b5}, {"min7b5", cqMi7b5},
    {"major-minor", cqMiMaj7}, {"majmin", cqMiMaj7},
    {"major-sixth", cq6}, {"6", cq6},
    {"minor-sixth", cqMi6}, {"min6", cqMi6},
    {"dominant-ninth", cq9}, {"dominant-11th", cq9}, {"dominant-13th", cq9}, {"dom11", cq9}, {"dom13", cq9},
    {"suspended-second", cqSus2}, {"sus2", cqSus2},
    {"suspended-fourth", cqSus4}, {"sus4", cqSus4},
};
// clang-format on

/// The `degree` elements that lead from one of our qualities to another.
constexpr struct {
    // An entry applies only if all four values before `To` match: a `cq7` with "add", 4 and 0
    // becomes `cqSus47`, but with an alter of 1 it gets a remark and stays `cq7`.
    tChordQuality From;
    std::string_view Type;
    int Degree;
    int Alter;
    tChordQuality To;
} cAlterations[] = {{cqMi7, "alter", 5, -1, cqMi7b5}, {cq7, "alter", 5, -1, cq7b5}, {cq7, "add", 4, 0, cqSus47}};

/// The `root` or the `bass`, in the octave of middle C.
tSpelledTone ParseChordTone(tXmlNode aHarmony, const std::string& aName, tImportReport& aReport)
{
    // Throws through `Invalid`, so the order of the calls below matters: the letter and the
    // alteration are used only after their checks have passed. The lookups can come first, since a
    // child of a null node is just another null node.
    const auto lRequire = [&](bool aHolds, const char* aMessage, const std::string& aElement) {
        if (!aHolds)
            aReport.Invalid(xieHarmony, OSFormat(aMessage, aElement.c_str()));
    };
    constexpr char cMissing[] = R"("%s" not found in harmony)";
    constexpr char cInvalid[] = R"(Invalid value of "%s" in harmony)";

    const tXmlNode lTone = aHarmony.child(aName.c_str());
    const tXmlNode lStep = lTone.child((aName + "-step").c_str());
    const tXmlNode lAlterElement = lTone.child((aName + "-alter").c_str());
    const std::string lLetter = LowerText(lStep);
    // A missing alteration means none; one that is there but unreadable refuses the file.
    const std::optional<double> lAlter = lAlterElement ? ToDecimal(lAlterElement.text().get()) : 0.0;
    lRequire(lTone, cMissing, aName);
    lRequire(lStep, cMissing, aName + "-step");
    lRequire(lLetter.size() == 1, cInvalid, aName + "-step");
    lRequire(lAlter.has_value(), cInvalid, aName + "-alter");
    return tSpelledTone::Altered(cMiddleC + LetterToMidiNote(lLetter.front()), *lAlter);
}

tChordQuality ParseDegree(tXmlNode aDegree, tChordQuality aQuality, tImportReport& aReport)
{
    const std::optional<int> lValue = IntegerChild(aDegree, "degree-value");
    const std::optional<int> lAlter = IntegerChild(aDegree, "degree-alter");
    const std::string lType = aDegree.child("degree-type").text().get();
    // An incomplete `degree`, or none at all, keeps the quality without a remark.
    if (!lValue || !lAlter || !IsAnyOf(lType, "add", "subtract", "alter"))
        return aQuality;

    for (const auto& lKnown : cAlterations)
        if (lKnown.From == aQuality && lKnown.Type == lType && lKnown.Degree == lValue && lKnown.Alter == lAlter)
            return lKnown.To;
    aReport.Remark(xieChord, OSFormat(R"(Unsupported alteration of chord "%s": %s %d)",
                                      tTonesNaming::GetChordQualityNameShort(aQuality, false), lType.c_str(), *lValue));
    return aQuality;
}

/// Null for a kind of chord that is not known.
tNotePtr ParseHarmony(tXmlNode aHarmony, const tKey& aKey, tImportReport& aReport)
{
    const tSpelledTone lRoot = ParseChordTone(aHarmony, "root", aReport);
    const tSpelledTone lBass = aHarmony.child("bass") ? ParseChordTone(aHarmony, "bass", aReport) : tSpelledTone();
    // Without a `kind` the symbol is a percussive tone. It is not null, so it takes its beat in
    // the chord voice. The root and bass are read before this, so a bad one refuses the file even
    // here.
    if (!aHarmony.child("kind"))
        return tNote::Create(cPercussiveTone);

    const std::string lKind = LowerText(aHarmony.child("kind"));
    const std::optional<tChordQuality> lQuality = MeaningOf(lKind, cKinds);
    // An unknown kind costs only this symbol: the caller adds nothing for null, and later rests
    // fill the time.
    if (!lQuality) {
        aReport.Remark(xieChordUnsupported, OSFormat(R"(Unsupported chord "%s")", ReportedText(lKind)), lKind.c_str());
        return nullptr;
    }

    tNotePtr lSymbol = tNote::Create(lRoot.Tone);
    lSymbol->SetChordQuality(ParseDegree(aHarmony.child("degree"), *lQuality, aReport));
    lRoot.Spell(*lSymbol, aKey);
    if (lBass.Tone != cNoTone) {
        lSymbol->SetChordBassTone(lBass.Tone);
        lBass.Spell(*lSymbol, aKey);
    }
    return lSymbol;
}

int ParseOffset(tXmlNode aHarmony, const tMeasureCursor& aCursor)
{
    // In tenths of a staff space. A symbol drawn that far left of its note belongs to the one before.
    constexpr int cLeftOfNote = -15;
    const int lOffset = aCursor.DivisionsToTicks(IntegerChild(aHarmony, "offset").value_or(0));
    // One tick is enough to reach the beat before. With beats of 480 ticks, a symbol at 960 moves
    // to 959, and 959 / 480 is 1 instead of 2. An offset of its own, once it comes to a tick or
    // more, outweighs where the symbol is drawn.
    return lOffset == 0 && IntegerAttribute(aHarmony, "relative-x").value_or(0) < cLeftOfNote ? -1 : lOffset;
}

// A symbol lasts a beat; in free time, where a bar is one tone, it lasts the bar.
tNoteValue ChordStepValue(const tTimeSignature& aMetre)
{
    return aMetre.HasRhythm() ? aMetre.BeatNoteValue() : tNoteValue::nvWhole;
}

int ChordStepLength(const tTimeSignature& aMetre)
{
    // Must match `ChordStepValue`, since `AddBeat` takes the note's value from one and its
    // position from the other.
    return aMetre.HasRhythm() ? aMetre.BeatLength() : aMetre.BarLength();
}

void AddBeat(tVoiceStaff& aChords, const tNotePtr& aNote)
{
    const tTimeSignature& lMetre = *aChords.TimeSignature();
    aNote->SetNoteValue(ChordStepValue(lMetre));
    // The count gives the position because each entry has the same length. An entry of another
    // length would shift all that follow.
    aChords.SetNoteAbsolutePosition(*aNote, aChords.Count() * ChordStepLength(lMetre));
    aChords.AddNote(aNote);
}

/// Up to the beat in which the position lies.
void FillChordRests(tVoiceStaff& aChords, int aPosition)
{
    // The division rounds down: with beats of 480 ticks, position 1000 asks for two entries, and
    // the symbol then starts at 960. If the voice is already that long, no rest is added, so a
    // second symbol in one beat moves to the next beat.
    while (aChords.Count() < aPosition / ChordStepLength(*aChords.TimeSignature())) {
        const tNotePtr lRest = tNote::Create(cNoTone);
        lRest->SetIsARest(true);
        AddBeat(aChords, lRest);
    }
}

} // namespace

// The place is kept because the element is interpreted only later, when the report has moved on to
// other measures.
tHarmonyMark::tHarmonyMark(tXmlNode aHarmony, const tPartState& aPart)
    : Element(aHarmony)
    , Place(aPart.Report.CurrentPlace())
    , Bar(aPart.Cursor.Bar())
    , Position(aPart.Cursor.Position() + ParseOffset(aHarmony, aPart.Cursor))
{
}

void CreateChordVoice(const std::vector<tHarmonyMark>& aMarks, int aPickupTicks, tPartState& aPart)
{
    tDocumentState& lDocument = aPart.Document;
    // The first part with chords supplies the voice; those of later parts are left out with a
    // remark.
    if (lDocument.ChordVoice) {
        aPart.Report.Remark(xieChordMultiple, "Multiple voices with Chords");
        return;
    }

    lDocument.ChordVoice = std::make_shared<tVoiceChordLeadSheet>(tVoiceRole::vrNone, "LeadSheetVoice");
    tVoiceStaff& lChords = *lDocument.ChordVoice;
    // Stays off while the voice is being filled; `InsertChordVoice` turns it on again. The metre
    // must be set before the first beat is added, as `AddBeat` reads it from the voice.
    lChords.SetAutoCalculateEnabled(false);
    lChords.SetKey(&lDocument.Score.Key());
    lChords.SetTimeSignature(&lDocument.Score.TimeSignature());

    // A stored voice has no gaps, so the symbols must follow the notes where a bar is short.
    const std::map<int, int> lBarStarts = aPart.Cursor.ClosedUpBarStarts(lChords.BarLength());
    // The last entry serves as the end of the voice, so the map must not be empty.
    const int lEnd = lBarStarts.rbegin()->second;
    for (const tHarmonyMark& lMark : aMarks) {
        // Makes a remark or a refusal name the measure in which the symbol was written.
        aPart.Report.SetCurrentPlace(lMark.Place);
        if (const tNotePtr lSymbol = ParseHarmony(lMark.Element, lDocument.Score.Key(), aPart.Report)) {
            // Positions in bar 0 count on from `aPickupTicks`. Each other bar must be in the map,
            // or `at` throws.
            const int lBarStart = lMark.Bar == 0 ? aPickupTicks : lBarStarts.at(lMark.Bar);
            // Held to the end, so that a large offset cannot draw out the voice with rests.
            FillChordRests(lChords, std::min(lBarStart + lMark.Position, lEnd));
            AddBeat(lChords, lSymbol);
        }
    }
    // Rests follow the last symbol up to the end in whole beats; a remainder shorter than a beat
    // stays unfilled.
    FillChordRests(lChords, lEnd);
}

void InsertChordVoice(tDocumentState& aDocument)
{
    if (!aDocument.ChordVoice)
        return;
    // The voice joins the score before its calculations run, and the file counts as having chords
    // only if there is such a voice.
    aDocument.Score.Insert(0, aDocument.ChordVoice);
    aDocument.ChordVoice->SetAutoCalculateEnabled(true);
    aDocument.ChordVoice->ExtendRootTones();
    aDocument.ChordVoice->UpdateHarmonyVoice();
    aDocument.Contents.Include(xicChords);
}

} // namespace velkora::musicxml
