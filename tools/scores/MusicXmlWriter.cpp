/*
 * Builds a MusicXML document in memory from one tune and returns its bytes. ToMusicXml writes the
 * header and a part for each voice, AddMeasures goes through the bars, and AddNote writes a note
 * with the chord symbol and dynamic that belong to it. The helpers append to the node they are
 * given, so the order of the calls is the order of the elements, which MusicXML prescribes in many
 * places. A word missing from the tables ends the work with an exception.
 */
#include "MusicXmlWriter.h"

#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"
#include "foundation/xml/XmlDoc.h"

#include <QRegularExpression>

#include <map>

namespace velkora::scores {
namespace {

using xml::AddChild;
using xml::SetAttribute;

void AddNumber(tXmlNode aParent, const char* aName, int aValue)
{
    AddChild(aParent, aName, QString::number(aValue));
}

QString Translate(const std::map<QString, QString>& aTable, const QString& aWord)
{
    const auto lFound = aTable.find(aWord);
    if (lFound == aTable.end())
        Raise("\"%s\" is not known", aWord);
    return lFound->second;
}

void AddAttributes(tXmlNode aMeasure, const tTune& aTune, const tTuneVoice& aVoice)
{
    // The tenor clef shares its sign with the treble clef; the octave change below tells them
    // apart.
    static const std::map<QString, QString> cSigns = {
        {"treble", "G"}, {"tenor", "G"}, {"alto", "C"}, {"bass", "F"}, {"rhythm", "percussion"}};

    const tXmlNode lAttributes = AddChild(aMeasure, "attributes");
    // With as many divisions to the quarter as there are ticks, note lengths can be written as
    // durations without conversion.
    AddNumber(lAttributes, "divisions", cTicksPerQuarter);
    const tXmlNode lKey = AddChild(lAttributes, "key");
    // Sharps count up and flats down, so D major is 2 and Bb major is -2.
    AddNumber(lKey, "fifths", aTune.Signature);
    AddChild(lKey, "mode", aTune.Mode);
    // A tune without a metre gets no time element at all.
    if (aTune.Metre.HasRhythm()) {
        const tXmlNode lTime = AddChild(lAttributes, "time");
        AddNumber(lTime, "beats", aTune.Metre.BeatsInBar());
        AddNumber(lTime, "beat-type", aTune.Metre.BeatNoteNumber());
    }
    const tXmlNode lClef = AddChild(lAttributes, "clef");
    AddChild(lClef, "sign", Translate(cSigns, aVoice.Clef));
    if (aVoice.Clef == "tenor")
        AddNumber(lClef, "clef-octave-change", -1);
    // MusicXML gives this tempo in quarters per minute, whatever the beat of the metre is, so the
    // tune's number fits as it is.
    SetAttribute(AddChild(aMeasure, "sound"), "tempo", QString::number(aTune.QuartersPerMinute));
}

/// The `root` or the `bass`, from a name such as "Bb".
void AddChordTone(tXmlNode aHarmony, const QByteArray& aElement, const QString& aName)
{
    const tXmlNode lTone = AddChild(aHarmony, aElement.constData());
    AddChild(lTone, QByteArray(aElement + "-step").constData(), aName.left(1));
    // The comparisons count as 0 or 1: "F#" gives 1 - 0 = 1, "Bb" gives 0 - 1 = -1 and "C" gives
    // 0. A plain "B" also gives 0, since the flat sign is the small letter.
    AddNumber(lTone, QByteArray(aElement + "-alter").constData(), aName.endsWith('#') - aName.endsWith('b'));
}

void AddHarmony(tXmlNode aMeasure, const QString& aSymbol)
{
    // The groups are root, kind and bass: "Bb7/D" gives "Bb", "7" and "D". A plain "C" has an
    // empty kind, which the table lists as major.
    static const QRegularExpression cSymbol("^([A-G][b#]?)([^/]*)(?:/([A-G][b#]?))?$");
    static const std::map<QString, QString> cKinds = {{"", "major"},
                                                      {"m", "minor"},
                                                      {"dim", "diminished"},
                                                      {"aug", "augmented"},
                                                      {"7", "dominant"},
                                                      {"m7", "minor-seventh"},
                                                      {"maj7", "major-seventh"},
                                                      {"m7b5", "half-diminished"},
                                                      {"6", "major-sixth"},
                                                      {"m6", "minor-sixth"},
                                                      {"dim7", "diminished-seventh"},
                                                      {"9", "dominant-ninth"},
                                                      {"sus2", "suspended-second"},
                                                      {"sus4", "suspended-fourth"}};

    const QRegularExpressionMatch lSymbol = cSymbol.match(aSymbol);
    const tXmlNode lHarmony = AddChild(aMeasure, "harmony");
    AddChordTone(lHarmony, "root", lSymbol.captured(1));
    AddChild(lHarmony, "kind", Translate(cKinds, lSymbol.hasMatch() ? lSymbol.captured(2) : aSymbol));
    // The bass group is optional, and its length is 0 when the symbol has no slash.
    if (lSymbol.capturedLength(3) > 0)
        AddChordTone(lHarmony, "bass", lSymbol.captured(3));
}

void AddDynamic(tXmlNode aMeasure, const QString& aMarking)
{
    const tXmlNode lType = AddChild(AddChild(aMeasure, "direction"), "direction-type");
    // MusicXML names a dynamic by the element itself, so "mf" becomes an empty element called mf.
    AddChild(AddChild(lType, "dynamics"), qUtf8Printable(aMarking));
}

void AddSound(tXmlNode aElement, const tTuneNote& aNote)
{
    // A note without a pitch is either silent or a stroke, and the importer needs to be told
    // which. The pitch elements below are for sounding tones only.
    if (!aNote.Pitch) {
        AddChild(aElement, aNote.IsRest ? "rest" : "unpitched");
        return;
    }
    const tXmlNode lPitch = AddChild(aElement, "pitch");
    AddChild(lPitch, "step", aNote.Pitch->Letter);
    AddNumber(lPitch, "alter", aNote.Pitch->Alter);
    AddNumber(lPitch, "octave", aNote.Pitch->Octave);
}

void AddNote(tXmlNode aMeasure, const tTuneNote& aNote)
{
    constexpr auto cTypeNames = EnumNames<tNoteValue>("", "32nd", "16th", "eighth", "quarter", "half", "whole");
    // The chord symbol and the dynamic are siblings of the note, not parts of it. They take effect
    // at the current place in the measure, so they have to come before the note, whose duration
    // moves that place on.
    if (!aNote.ChordSymbol.isEmpty())
        AddHarmony(aMeasure, aNote.ChordSymbol);
    if (!aNote.Dynamic.isEmpty())
        AddDynamic(aMeasure, aNote.Dynamic);

    const tXmlNode lNote = AddChild(aMeasure, "note");
    AddSound(lNote, aNote);
    // The duration already includes the dot or the triplet. The type, dot and time-modification
    // below describe the same length as notation: a triplet eighth has the type "eighth" but lasts
    // a third of a quarter.
    AddNumber(lNote, "duration", aNote.Length());
    // A note in the middle of a tied chain gets both elements, the stop first.
    if (aNote.StopsTie)
        SetAttribute(AddChild(lNote, "tie"), "type", "stop");
    if (aNote.StartsTie)
        SetAttribute(AddChild(lNote, "tie"), "type", "start");
    AddChild(lNote, "type", cTypeNames.Name(aNote.Value.Value));
    if (aNote.Value.Type == tNoteType::ntDotted)
        AddChild(lNote, "dot");
    if (aNote.Value.Type == tNoteType::ntTriplet) {
        const tXmlNode lModification = AddChild(lNote, "time-modification");
        AddNumber(lModification, "actual-notes", 3);
        AddNumber(lModification, "normal-notes", 2);
    }
}

void AddMeasures(tXmlNode aPart, const tTune& aTune, const tTuneVoice& aVoice)
{
    // A pickup is bar 0, so that the first full bar is number 1. HasPickup looks at the first
    // voice, which gives all parts the same numbering.
    int lNumber = aTune.HasPickup() ? 0 : 1;
    for (const tTuneBar& lBar : aVoice.Bars) {
        const tXmlNode lMeasure = AddChild(aPart, "measure");
        SetAttribute(lMeasure, "number", QString::number(lNumber++));
        // Key, metre, clef and tempo hold for the whole part, so they are written once, in its
        // first measure.
        if (lMeasure == aPart.first_child())
            AddAttributes(lMeasure, aTune, aVoice);
        for (const tTuneNote& lNote : lBar)
            AddNote(lMeasure, lNote);
    }
}

} // namespace

// The tune needs at least one voice, and each voice at least one bar, since AddMeasures asks for
// the pickup. Tunes from ReadTunes fulfil this.
QByteArray ToMusicXml(const tTune& aTune)
{
    const tXmlDocument lDocument = tXmlDoc::CreateXMLDoc("score-partwise");
    const tXmlNode lRoot = lDocument->document_element();
    AddChild(AddChild(lRoot, "work"), "work-title", aTune.Title);
    SetAttribute(AddChild(AddChild(lRoot, "identification"), "creator", aTune.Composer), "type", "composer");

    // The list is put into the root before the loop, so it precedes all parts in the document
    // although the loop fills it while adding them.
    const tXmlNode lPartList = AddChild(lRoot, "part-list");
    int lNumber = 0;
    for (const tTuneVoice& lVoice : aTune.Voices) {
        // The id, "P1" for the first voice, ties the entry in the list to its part, so both have
        // to carry the same one.
        const QString lId = 'P' + QString::number(++lNumber);
        const tXmlNode lScorePart = AddChild(lPartList, "score-part");
        SetAttribute(lScorePart, "id", lId);
        AddChild(lScorePart, "part-name", lVoice.Name);

        const tXmlNode lPart = AddChild(lRoot, "part");
        SetAttribute(lPart, "id", lId);
        AddMeasures(lPart, aTune, lVoice);
    }
    return tXmlDoc::ToBytes(*lDocument);
}

} // namespace velkora::scores
