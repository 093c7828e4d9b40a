/*
 * Reads directions and sounds into dynamics of the part's voice and into the document's tempo.
 * `ParseDirection` uses one reader for the whole element, so its children share a placement, a
 * note index and a time. What waits for a partner, such as an open wedge or a "cresc.", stays in
 * the voice's dynamics list and not in the reader, so a later direction can find it there.
 */
#include "library/musicxml/Directions.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"
#include "score/dynamics/VoiceDynamicsList.h"
#include "score/lists/VoiceListStaff.h"

namespace velkora::musicxml {
namespace {

using enum tDynamicsMarking;
using enum tDynamicsOtherMarking;

/// Turns the children of one `direction` into dynamics of the part's voice.
class tDynamicsReader {
public:
    // The voice's count is the index that the next added note will get. Before the first bar there
    // is no time to take from the cursor, so the position stays the default one.
    tDynamicsReader(tPartState& aPart, tNotationPlacement aPlacement)
        : fPart(aPart)
        , fPlacement(aPlacement)
        , fIndex(aPart.Voice.Count())
        , fWhen(aPart.Cursor.Bar() == tMeasureCursor::cNoBar
                    ? tNotePosition()
                    : tNotePosition(aPart.Cursor.Bar(), aPart.Cursor.Position()))
    {
    }

    void Parse(tXmlNode aElement)
    {
        if (IsNamed(aElement, "dynamics"))
            ParseDynamics(FirstElementChild(aElement));
        else if (IsNamed(aElement, "wedge"))
            ParseWedge(aElement);
        else if (xml::Name(aElement) == "words")
            Add<tVoiceDynamicsWords>(QString::fromStdString(LowerText(aElement)));
        else if (xml::Name(aElement) == "dashes")
            ParseDashes(aElement);
    }

    /// The loudness of the marking that stands here, in percent of forte.
    void SetSoundDynamics(double aPercent)
    {
        // While a qualifier such as "più" is found for this note, the percentage is dropped; so it
        // is where no marking stands at this index and time. Values are held to the range, so 1200
        // becomes 1000.
        constexpr double cLoudest = 1000;
        if (List().GetLastDynamicsOtherMarking(fIndex))
            return;
        if (tVoiceDynamicsMarking* lMarking = List().FindDynamicsMarking(fIndex, fWhen))
            lMarking->SetSoundDynamics(lMarking->Point.NoteIndex, static_cast<float>(Clamp(aPercent, 0, cLoudest)));
    }

private:
    tVoiceDynamicsList& List() const
    {
        return *fPart.Document.Score.GenericItemList().GetVoiceDynamicsList(&fPart.Voice, true);
    }

    template <class tItem>
    tItem& Add(const auto& aWhat, auto... aMore)
    {
        // The list owns the item. The reference lets the caller fill in what the constructor does
        // not take, as `ParseDynamics` does with `DOM`.
        tItem& lItem = List().Add(std::make_unique<tItem>(aWhat, fPlacement, fIndex, aMore...));
        lItem.Point.Position = fWhen;
        return lItem;
    }

    /// "più" and the "f" after it become one marking.
    void ParseDynamics(tXmlNode aMark)
    {
        // `other-dynamics` carries its name as text, the other marks as their element name. A name
        // that is neither a marking nor a qualifier adds nothing.
        const bool lIsFreeText = IsNamed(aMark, "other-dynamics");
        const QString lName = lIsFreeText ? xml::Text(aMark) : QString::fromStdString(LowerName(aMark));
        if (const tDynamicsMarking lMarking = MarkingFromName(lName); lMarking != dmNone) {
            // Takes the waiting qualifier out of the list, so that it does not also stand there by
            // itself; without one this is `domNone`.
            const tDynamicsOtherMarking lQualifier = TakeOtherMarking();
            Add<tVoiceDynamicsMarking>(lMarking, lIsFreeText).DOM = lQualifier;
        } else if (const tDynamicsOtherMarking lOther = OtherMarkingFromName(lName); lOther != domNone) {
            Add<tVoiceDynamicsOtherMarking>(lOther);
        }
    }

    void ParseWedge(tXmlNode aWedge)
    {
        // A missing number counts as 0, so a start and a stop that both lack it still meet. A stop
        // that finds no open wedge of its number does nothing.
        const int lNumber = IntegerAttribute(aWedge, "number").value_or(0);
        const bool lNiente = aWedge.attribute("niente");
        const QString lType = xml::Attribute(aWedge, "type");
        if (lType != "stop")
            Add<tVoiceDynamicsWedge>(lType, lNumber, lNiente);
        else if (tVoiceDynamicsWedge* lOpen = List().FindOpenDynamicsWedge(lNumber)) {
            // With the next note at 7, a wedge that began at 4 stops at 7, while one that began at
            // 7 stops at 8.
            lOpen->UpdateStop(StopIndex(*lOpen), lNumber, fPart.Cursor.Bar(), lNiente);
            lOpen->PointStop.Position = fWhen;
        }
    }

    /// "cresc." and the dashes after it become one line.
    void ParseDashes(tXmlNode aDashes)
    {
        const int lNumber = IntegerAttribute(aDashes, "number").value_or(0);
        const QString lType = xml::Attribute(aDashes, "type");
        // The words move from their own item into the line's name, which is empty if none were
        // waiting. Types other than "start" and "stop" change nothing.
        if (lType == "start")
            Add<tVoiceDynamicsLine>(TakeWords(), lNumber, true);
        else if (tVoiceDynamicsLine* lOpen = lType == "stop" ? List().FindOpenDynamicsLine(lNumber) : nullptr) {
            lOpen->UpdateStop(StopIndex(*lOpen), lNumber, fPart.Cursor.Bar());
            lOpen->PointStop.Position = fWhen;
        }
    }

    /// A range ends on a note after its first. One that the file ends before any note of the voice that comes later,
    /// as in another staff after a step back, catches up with the time of its stop once the notes are sorted.
    int StopIndex(const tVoiceDynamicsRange& aRange) const { return std::max(fIndex, aRange.Point.NoteIndex + 1); }

    tDynamicsOtherMarking TakeOtherMarking()
    {
        const tVoiceDynamicsOtherMarking* lItem = List().GetLastDynamicsOtherMarking(fIndex);
        if (!lItem)
            return domNone;
        // Copied before the item leaves the list that owns it.
        const tDynamicsOtherMarking lMarking = lItem->DOM;
        List().Remove(*lItem);
        return lMarking;
    }

    QString TakeWords()
    {
        const tVoiceDynamicsWords* lItem = List().GetLastDynamicsWords(fIndex);
        if (!lItem)
            return {};
        const QString lWords = lItem->Name;
        List().Remove(*lItem);
        return lWords;
    }

    tPartState& fPart;
    tNotationPlacement fPlacement;
    /// The next note of the file, and the time at which the direction stands; the two part where a `backup` follows.
    int fIndex;
    tNotePosition fWhen;
};

tNotationPlacement ParsePlacement(tXmlNode aDirection)
{
    using enum tNotationPlacement;
    // A missing attribute reads as empty text and so gives `npNone`.
    const std::string_view lText = aDirection.attribute("placement").value();
    return lText.starts_with("below") ? npBelow : lText.starts_with("above") ? npAbove : npNone;
}

double RequiredDecimal(const char* aText, const char* aName, tMusicXMLImportErrorType aKind, tImportReport& aReport)
{
    const std::optional<double> lValue = ToDecimal(aText);
    if (!lValue)
        aReport.Invalid(aKind, OSFormat(R"(Invalid value of "%s")", aName));
    return *lValue;
}

void ParseTempo(const char* aText, const char* aName, tPartState& aPart)
{
    // Text that is no number refuses the file, but a tempo that rounds to zero or less just leaves
    // the earlier one standing.
    if (const int lTempo = Round(RequiredDecimal(aText, aName, xieTempo, aPart.Report)); lTempo > 0)
        aPart.Document.Tempo = lTempo;
}

} // namespace

void ParseDirection(tXmlNode aDirection, tPartState& aPart)
{
    tDynamicsReader lDynamics(aPart, ParsePlacement(aDirection));
    for (const tXmlNode lType : aDirection)
        if (IsNamed(lType, "direction-type"))
            for (const tXmlNode lChild : lType)
                lDynamics.Parse(lChild);

    // Comes after the children, because a `dynamics` percentage needs the marking that they have
    // just added. Without a `sound` the node is null, has no attributes, and nothing happens.
    ParseSound(aDirection.child("sound"), aPart);
    // Used only while the document has no tempo, so the `sound` just read takes precedence.
    if (const tXmlNode lPerMinute = aDirection.child("per-minute"); lPerMinute && !aPart.Document.Tempo)
        ParseTempo(lPerMinute.text().get(), "per-minute", aPart);
}

void ParseSound(tXmlNode aSound, tPartState& aPart)
{
    if (const pugi::xml_attribute lTempo = aSound.attribute("tempo"))
        ParseTempo(lTempo.value(), "tempo", aPart);
    // This reader only changes a marking that is already there, so its placement is never used. It
    // finds the one from the same direction because neither the voice nor the cursor has moved
    // since.
    if (const pugi::xml_attribute lDynamics = aSound.attribute("dynamics"))
        tDynamicsReader(aPart, tNotationPlacement::npNone)
            .SetSoundDynamics(RequiredDecimal(lDynamics.value(), "dynamics", xieDynamics, aPart.Report));
}

} // namespace velkora::musicxml
