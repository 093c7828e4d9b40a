/*
 * Reads a measure's `attributes` into the score, the part's voice and the part's cursor.
 * `ParseAttributes` walks the children in file order and hands each to its reader in `cReaders`.
 * Key and metre belong to the whole document: the first one read sets the score's, and later ones
 * that differ are only reported. Clef, divisions and transposition go to the part and replace what
 * an earlier element set. `Invalid` throws, so a reader goes on only with values that could be
 * read.
 */
#include "library/musicxml/Attributes.h"

#include "foundation/core/Format.h"
#include "foundation/core/Numbers.h"
#include "library/musicxml/Nodes.h"
#include "music/metre/TimeSignatureList.h"
#include "score/lists/VoiceListStaff.h"

#include <limits>

namespace velkora::musicxml {
namespace {

using enum tClefType;
using enum tScaleMode;
using enum tTimeSignatureIndex;

// The words are in lower case because `ParseMode` looks them up in lowered text.
constexpr tKeyword<tScaleMode> cModes[] = {
    {"major", scmMajor},           {"none", scmMajor},     {"ionian", scmMajor},      {"minor", scmMinor},
    {"aeolian", scmMinor},         {"dorian", scmDorian},  {"phrygian", scmPhrygian}, {"lydian", scmLydian},
    {"mixolydian", scmMixolydian}, {"locrian", scmLocrian}};

constexpr tKeyword<tClefType> cClefSigns[] = {{"g", ctG}, {"f", ctF}, {"c", ctC}, {"percussion", ctPercussionStaff}};

// A missing child and an unreadable one are refused alike. `Invalid` throws, so the value is there
// when it is dereferenced.
int RequiredInteger(tXmlNode aParent, const char* aName, tMusicXMLImportErrorType aKind, tImportReport& aReport)
{
    const std::optional<int> lValue = IntegerChild(aParent, aName);
    if (!lValue)
        aReport.Invalid(
            aKind, OSFormat(R"(Invalid value of "%s": "%s")", aName, ReportedText(xml::Text(aParent.child(aName)))));
    return *lValue;
}

/// The details of a series of changes read ":first,second", and then "third" and so on.
QString ChangeDetails(bool aIsFirstChange, const QString& aOriginal, const QString& aNew)
{
    return aIsFirstChange ? ':' + aOriginal + ',' + aNew : aNew;
}

void ParseStaves(tXmlNode aStaves, tImportReport& aReport)
{
    // The count is checked but kept nowhere, as the part has one stave.
    const std::optional<int> lCount = ToInteger(aStaves.text().get());
    if (!lCount)
        aReport.Invalid(xieStaves, R"(Invalid value of "staves" )" + ReportedText(xml::Text(aStaves)));
    if (lCount == 2)
        aReport.Remark(xieClef, R"(Multiple "clef"s found (grand staff))");
}

void ParseDivisions(tXmlNode aDivisions, tPartState& aPart)
{
    // Unreadable text becomes 0 and so meets the same refusal as zero or a negative number. The
    // cursor gets only positive divisions from here.
    const int lDivisions = ToInteger(aDivisions.text().get()).value_or(0);
    if (lDivisions <= 0)
        aPart.Report.Invalid(xieDivisions, R"(Invalid value of "divisions" )" + ReportedText(xml::Text(aDivisions)));
    aPart.Cursor.SetDivisions(lDivisions);
}

void ParseMode(tXmlNode aMode, tKey& aKey, tImportReport& aReport)
{
    const std::string lWord = LowerText(aMode);
    // An unknown mode leaves the key's scale as it was and costs only a remark.
    if (const auto lScale = MeaningOf(lWord, cModes))
        aKey.SetScale(*lScale);
    else
        aReport.Remark(xieKeys, OSFormat(R"(Key ("mode") is "%s")", ReportedText(lWord)), lWord.c_str());
}

void ReportOtherKey(int aFifths, tPartState& aPart)
{
    // Seven sharps are the score's five flats, and no second key.
    const tKey lNew(aFifths);
    // The comparison is with the score's own key, never with the change before. A return to that
    // key is therefore no change here, unlike a return to the first metre in `ParseTime`.
    const tKey& lKey = aPart.Document.Score.Key();
    if (lNew.Signature() == lKey.Signature())
        return;
    aPart.Report.Remark(
        xieKeysMultiple, "Multiple key signatures found",
        ChangeDetails(!aPart.KeySignatureMultiple, lKey.GetKeySignatureName(), lNew.GetKeySignatureName()));
    // Set only after the details are built, since they read it to tell the first change from the
    // later ones.
    aPart.KeySignatureMultiple = true;
}

void ParseKey(tXmlNode aKey, tPartState& aPart)
{
    std::optional<int> lFifths;
    // A key without `fifths` is accepted; one whose `fifths` cannot be read refuses the file.
    if (aKey.child("fifths"))
        lFifths = RequiredInteger(aKey, "fifths", xieKeys, aPart.Report);

    tDocumentState& lDocument = aPart.Document;
    if (lDocument.KeyHasBeenSet) {
        if (lFifths)
            ReportOtherKey(*lFifths, aPart);
        return;
    }
    if (lFifths)
        lDocument.Score.Key().SetSignature(*lFifths);
    if (const tXmlNode lMode = aKey.child("mode"))
        ParseMode(lMode, lDocument.Score.Key(), aPart.Report);
    // A key that gave only a mode leaves this false, so a later key can still set the score's
    // signature.
    lDocument.KeyHasBeenSet = lFifths.has_value();
}

/// The beats of a bar. A composite metre, as "3+2", counts the beats of its groups together; it is valid, and the
/// score's metre holds the whole bar.
int ParseBeats(tXmlNode aTime, tImportReport& aReport)
{
    const tXmlNode lBeats = aTime.child("beats");
    const QString lText = xml::Text(lBeats).trimmed();
    // "3+2" gives 3 and 2, so 5. In "3+x" the second group clears `lIsRead`, which then stays
    // false, and the text goes to `RequiredInteger` below, as does one without a plus. The sum is
    // 64 bits wide so that large groups cannot overflow it.
    std::int64_t lSum = 0;
    bool lIsRead = lBeats && lText.contains('+');
    for (const QString& lGroup : lText.split('+')) {
        const std::optional<int> lCount = lIsRead ? ToInteger(lGroup.trimmed().toStdString()) : std::nullopt;
        lIsRead = lCount && *lCount > 0;
        lSum += lIsRead ? *lCount : 0;
    }
    // Held to the largest int, a huge sum stays positive and fails the range check in `ParseMetre`
    // instead of wrapping round.
    if (lIsRead)
        return static_cast<int>(std::min<std::int64_t>(lSum, std::numeric_limits<int>::max()));
    return RequiredInteger(aTime, "beats", xieTime, aReport);
}

} // namespace

tTimeSignatureIndex ParseMetre(tXmlNode aTime, tImportReport& aReport)
{
    constexpr int cLargestNumber = 256;
    const int lBeats = ParseBeats(aTime, aReport);
    const int lBeatType = RequiredInteger(aTime, "beat-type", xieTime, aReport);
    // -1 reads as a number and gets past `RequiredInteger`, so it is refused here, as an invalid
    // value and not as an unsupported metre.
    if (lBeats == -1 || lBeatType == -1)
        aReport.Invalid(xieTime, OSFormat(R"(Invalid value of "%s")", lBeats == -1 ? "beats" : "beat-type"));
    if (const auto lExact = tTimeSignatureList::GetTimeSignatureIndex(lBeats, lBeatType); lExact != tsNotSet)
        return lExact;

    const bool lIsPlausible = InRange(lBeats, 1, cLargestNumber) && InRange(lBeatType, 1, cLargestNumber);
    const auto lNearest = lIsPlausible ? tTimeSignatureList::GetNearestTimeSignatureIndex(lBeats, lBeatType) : tsNotSet;
    const QString lText = tTimeSignature::ToStr(lBeats, lBeatType);
    if (lNearest == tsNotSet)
        aReport.AddError(xiRejectUnsupported, xieTimeUnsupported, "Unsupported time signature: " + lText, lText);
    aReport.AddError(xiAcceptPartly, xieTimeUnsupported,
                     OSFormat("Unsupported time signature: %s using %s", lText, cTimeSignatureNames.Name(lNearest)),
                     lText);
    return lNearest;
}

namespace {

void ParseTime(tXmlNode aTime, tPartState& aPart)
{
    if (!IsMetre(aTime))
        return;
    const tTimeSignatureIndex lNew = ParseMetre(aTime, aPart.Report);
    tTimeSignature& lMetre = aPart.Document.Score.TimeSignature();
    if (!std::exchange(aPart.Document.TimeSignatureSet, true)) {
        lMetre.SetTimeSignatureIndex(lNew);
        return;
    }

    // The way back to the score's own metre is a change too. The first change cuts the part; the others are named
    // each with the metre before it.
    const bool lIsFirstChange = !aPart.IsCutOff();
    // With a score in 4/4, a 3/4 cuts the part with the details ":4/4,3/4". Another 3/4 is no
    // change, as it equals `OtherTimeSignature`. A 4/4 after that is one, with the details "4/4".
    const tTimeSignatureIndex lBefore = lIsFirstChange ? lMetre.Index() : aPart.OtherTimeSignature;
    if (lNew == lBefore)
        return;
    const QString lNewName = cTimeSignatureNames.Name(lNew);
    const QString lOwnName = cTimeSignatureNames.Name(lMetre.Index());
    const QString lMessage =
        OSFormat("Multiple time signatures found: %s, %s", lNewName, cTimeSignatureNames.Name(lBefore));
    const QString lDetails = ChangeDetails(lIsFirstChange, lOwnName, lNewName);
    // `Cut` moves its message ahead of the part's other remarks, which `AddError` does not.
    if (lIsFirstChange)
        aPart.Report.Cut(xieTimeMultiple, lMessage, lDetails);
    else
        aPart.Report.AddError(xiAcceptPartly, xieTimeMultiple, lMessage, lDetails);
    aPart.OtherTimeSignature = lNew;
}

void ParseClef(tXmlNode aClef, tPartState& aPart)
{
    if (!aClef.child("sign"))
        aPart.Report.Invalid(xieClef, R"("sign" node was not found)");

    // The part has one stave: each clef that it names, for any of its staves, becomes that stave's.
    const std::string lSign = LowerText(aClef.child("sign"));
    const std::optional<tClefType> lClef = MeaningOf(lSign, cClefSigns);
    // An unknown sign leaves the stave's clef alone. An octave change counts only for a G clef and
    // only when it is -1; with any other the plain clef is set.
    if (!lClef)
        aPart.Report.Remark(xieClef, OSFormat(R"(Clef ("sign") is "%s")", ReportedText(lSign)), lSign.c_str());
    else if (lClef == ctG && IntegerChild(aClef, "clef-octave-change") == -1)
        aPart.Voice.GetStave()->SetClefType(ctG_8vb);
    else
        aPart.Voice.GetStave()->SetClefType(*lClef);
}

void ParseTranspose(tXmlNode aTranspose, tPartState& aPart)
{
    if (aTranspose.attribute("number")) {
        aPart.Report.Remark(xieTranspose, "Transpose number attribute found");
        return;
    }
    const std::optional<int> lChromatic = IntegerChild(aTranspose, "chromatic");
    if (!lChromatic)
        aPart.Report.Invalid(xieTranspose, R"("chromatic" value was not found)");

    // An octave change of -1 with a chromatic value of -2 gives -1 * 12 - 2 = -14 semitones. The
    // 64-bit operand keeps a large octave change from overflowing the product.
    const std::int64_t lOctaves = IntegerChild(aTranspose, "octave-change").value_or(0);
    if (aPart.Document.EnableInstrumentTransposing)
        aPart.TransposeChromaticTones = lOctaves * cSemitonesPerOctave + *lChromatic;
}

// Keys must be in lower case, as they are matched against `LowerName`. A child without an entry is
// skipped.
constexpr tKeyword<void (*)(tXmlNode, tPartState&)> cReaders[] = {{"divisions", ParseDivisions},
                                                                  {"key", ParseKey},
                                                                  {"time", ParseTime},
                                                                  {"clef", ParseClef},
                                                                  {"transpose", ParseTranspose}};

} // namespace

void ParseAttributes(tXmlNode aAttributes, tPartState& aPart)
{
    if (const tXmlNode lStaves = aAttributes.child("staves"))
        ParseStaves(lStaves, aPart.Report);
    for (const tXmlNode lChild : aAttributes)
        if (const auto lReader = MeaningOf(LowerName(lChild), cReaders))
            (*lReader)(lChild, aPart);
}

bool IsMetre(tXmlNode aNode)
{
    // A `time` that has both "senza-misura" and `beats` still names a metre.
    return IsNamed(aNode, "time") && IsNamed(aNode.parent(), "attributes")
           && !(aNode.child("senza-misura") && !aNode.child("beats"));
}

void ParseTimesOnly(tXmlNode aAttributes, tPartState& aPart)
{
    // Goes through the same reader as before the cut, so further changes of metre are still
    // compared and reported.
    for (const tXmlNode lChild : aAttributes)
        if (IsNamed(lChild, "time"))
            ParseTime(lChild, aPart);
}

} // namespace velkora::musicxml
