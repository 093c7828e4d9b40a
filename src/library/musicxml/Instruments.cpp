/*
 * Reads the instruments of a `score-part` and finds the tone of an unpitched note among them. A
 * `score-instrument` adds an entry with default MIDI values, and a `midi-instrument` then fills in
 * the entry with the same id, so it has to come after it. Missing ids, unknown ids and unreadable
 * numbers end the import through `tImportReport::Invalid`, which does not return; the code after
 * such a check relies on that.
 */
#include "library/musicxml/Instruments.h"

#include "foundation/core/Format.h"
#include "library/musicxml/ImportReport.h"
#include "library/musicxml/Nodes.h"
#include "music/tones/Diatonic.h"

namespace velkora::musicxml {
namespace {

QString RequiredId(tXmlNode aNode, const char* aElementName, tImportReport& aReport)
{
    const QString lId = xml::Attribute(aNode, "id");
    if (lId.isEmpty())
        aReport.Invalid(xieInstrument, OSFormat("%s id is empty", aElementName));
    return lId;
}

// Takes the list as `auto&` to serve both callers: `ParseInstruments` gets an entry that it can
// change, `ParseUnpitchedTone` a constant one. The reference points into the vector and does not
// outlast an insertion or a sort.
auto& RequiredInstrument(auto& aInstruments, const QString& aId, tImportReport& aReport)
{
    const auto lFound = std::ranges::find(aInstruments, aId, &tMusicXMLInstrument::InstrumentId);
    if (lFound == aInstruments.end())
        aReport.Invalid(xieInstrument, "midi-instrument id is not found");
    return *lFound;
}

tMusicXMLInstrument ParseScoreInstrument(tXmlNode aNode, tImportReport& aReport)
{
    const QString lId = RequiredId(aNode, "score-instrument", aReport);
    const tXmlNode lName = aNode.child("instrument-name");
    if (!lName)
        aReport.Invalid(xieInstrument, R"("instrument-name" not found)");
    return {.InstrumentId = lId, .InstrumentName = xml::Text(lName)};
}

void ParseMidiInstrument(tXmlNode aNode, tMusicXMLInstrument& aInstrument, tImportReport& aReport)
{
    // Where the conversion gives no value, an absent element leaves the field at its default,
    // while one that is present rejects the file.
    const auto lRead = [&]<class T>(const char* aName, auto aConvert, T& aField) {
        const tXmlNode lChild = aNode.child(aName);
        if (const auto lValue = aConvert(lChild.text().get()))
            aField = static_cast<T>(*lValue);
        else if (lChild)
            aReport.Invalid(xieInstrument, OSFormat(R"("%s" read value error)", aName));
    };
    lRead("midi-channel", ToInteger, aInstrument.MidiChannel);
    lRead("midi-bank", ToInteger, aInstrument.MidiBank);
    lRead("midi-program", ToInteger, aInstrument.MidiProgram);
    lRead("midi-unpitched", ToInteger, aInstrument.MidiUnpitched);
    lRead("volume", ToDecimal, aInstrument.Volume);
    lRead("pan", ToInteger, aInstrument.Pan);
}

} // namespace

// The file's program numbers count from 1 and the voice's from 0, so program 25 gives 24. A
// `MidiUnpitched` of 0 or more marks a drum, whose program is then ignored.
int tMusicXMLInstrument::VoiceInstrument() const
{
    return MidiUnpitched < 0 ? MidiProgram - 1 : cPercussiveTone;
}

tMusicXMLInstrumentList ParseInstruments(tXmlNode aScorePart, tImportReport& aReport)
{
    tMusicXMLInstrumentList lInstruments;
    for (const tXmlNode lChild : aScorePart) {
        const std::string lName = LowerName(lChild);
        if (lName == "score-instrument") {
            lInstruments.push_back(ParseScoreInstrument(lChild, aReport));
        } else if (lName == "midi-instrument") {
            // Sorted before the lookup, since sorting afterwards would move the entry that the
            // reference stands for.
            std::ranges::sort(lInstruments, {}, &tMusicXMLInstrument::InstrumentId);
            const QString lId = RequiredId(lChild, "midi-instrument", aReport);
            ParseMidiInstrument(lChild, RequiredInstrument(lInstruments, lId, aReport), aReport);
        }
    }
    return lInstruments;
}

// The key counts from 1 in the file: a `midi-unpitched` of 39 gives tone 38.
int ParseUnpitchedTone(tXmlNode aNote, const tMusicXMLInstrumentList& aInstruments, tImportReport& aReport)
{
    const QString lId = RequiredId(aNote.child("instrument"), "instrument", aReport);
    return RequiredInstrument(aInstruments, lId, aReport).MidiInstrumentTone();
}

} // namespace velkora::musicxml
