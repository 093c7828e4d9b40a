/*
 * Parses a text file of tunes, line by line, and then checks each tune as a whole. ReadLine
 * decides whether a line is a title, another field or music; fields go to ReadField, and music
 * goes to a tMusicReader that lives for that one line and appends bars to the latest voice. Fields
 * change the state that later music is read with, so the key and the unit length have to stand
 * before the notes they apply to. CheckTune runs at the end, when all voices are there to be
 * compared.
 */
#include "Tune.h"

#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"
#include "foundation/files/TextFiles.h"

#include <QRegularExpression>

#include <map>
#include <numeric>

namespace velkora::scores {
namespace {

// Sharps are added to a key signature from the left of this row and flats from the right. The
// place of a letter is also one more than the sharps of its major key.
constexpr QStringView cCircleOfFifths = u"FCGDAEB";

int LengthOf(const tTuneBar& aBar)
{
    return std::transform_reduce(aBar.begin(), aBar.end(), 0, std::plus(), std::mem_fn(&tTuneNote::Length));
}

/// The sharps of the major key on a letter.
int FifthsOf(QChar aLetter)
{
    // F gives -1, C gives 0 and B gives 5.
    return static_cast<int>(cCircleOfFifths.indexOf(aLetter)) - 1;
}

int AlterInKey(QChar aLetter, int aSignature)
{
    // With a signature of 2, the places 0 and 1 are below it, so F and C are sharp. With -2, B
    // gives 6 - 7 = -1 and E gives 5 - 7 = -2, both flat, while A gives -3 and stays natural.
    const int lPlace = FifthsOf(aLetter) + 1;
    return lPlace < aSignature ? 1 : lPlace - cStepsPerOctave >= aSignature ? -1 : 0;
}

/// "Bb major", "F# dorian"
void ReadKey(const QString& aText, tTune& aTune)
{
    static const QRegularExpression cKey("^([A-G])([b#]?) (\\w+)$");
    // Each is one fifth flatter than the one before.
    static const QStringList cModes = {"lydian", "major", "mixolydian", "dorian", "minor", "phrygian", "locrian"};
    const QRegularExpressionMatch lKey = cKey.match(aText);
    aTune.Mode = lKey.captured(3);
    // A text that does not fit the pattern has an empty mode, so it ends here too, before its
    // first letter is used.
    if (!cModes.contains(aTune.Mode))
        Raise("unknown key %s", aText);
    const int lAlter = (lKey.captured(2) == "#") - (lKey.captured(2) == "b");
    // A sharp or flat on the key note moves it by seven fifths, and the mode by its distance from
    // major. "Bb major" is 5 - 7 + 1 - 1 = -2, and "F# dorian" is -1 + 7 + 1 - 3 = 4.
    aTune.Signature = FifthsOf(aText.front()) + lAlter * cStepsPerOctave + 1 - IndexIn(cModes, aTune.Mode);
}

void ReadField(QChar aField, const QString& aValue, tTune& aTune)
{
    switch (aField.unicode()) {
    case 'C': aTune.Composer = aValue; break;
    case 'K': ReadKey(aValue, aTune); break;
    // "1/8" gives half a quarter. A missing or zero denominator counts as 1, which avoids a
    // division by zero.
    case 'L': aTune.UnitLength = 4 * cTicksPerQuarter / std::max(aValue.section('/', 1).toInt(), 1); break;
    // A text that is no number gives 0, which CheckTune refuses later.
    case 'Q': aTune.QuartersPerMinute = aValue.toInt(); break;
    case 'R': aTune.Swing = aValue == "swing"; break;
    // The last word is the clef and the rest is the name: "Left Hand bass" is the voice "Left
    // Hand" in the bass clef. The clef is not checked until ToMusicXml looks it up.
    case 'V': aTune.Voices.push_back({aValue.section(' ', 0, -2), aValue.section(' ', -1), {}}); break;
    case 'M':
        if (const auto lMetre = cTimeSignatureNames.Find(aValue == "none" ? "NoTime" : aValue)) {
            aTune.Metre.SetTimeSignatureIndex(*lMetre);
            break;
        }
        // A metre that was not found is reported by the same error as an unknown field.
        [[fallthrough]];
    default: Raise("unknown field %s:%s", aField, aValue);
    }
}

/// Reads one line of music, which holds whole bars, into the tune's last voice.
class tMusicReader {
public:
    // Music without a voice field before it starts a voice with the default name and clef. fBars
    // refers into the tune's list of voices, so no voice may be added while the reader is in use.
    explicit tMusicReader(tTune& aTune)
        : fTune(aTune)
        , fBars((aTune.Voices.empty() ? aTune.Voices.emplace_back() : aTune.Voices.back()).Bars)
    {
    }

    void Read(const QString& aLine)
    {
        for (const QString& lText : aLine.split('|', Qt::SkipEmptyParts)) {
            fAccidentals.clear();
            fBars.push_back(ReadBar(lText.trimmed()));
        }
    }

private:
    tTuneBar ReadBar(const QString& aText)
    {
        // \G ties each match to the given offset, so an unknown sign is an error and is not
        // skipped. In "Am"(3^c'2- the parts are the chord Am, a triplet start, a sharp, the letter
        // c, one octave up, twice the unit and a tie. Spaces are allowed only before a note, which
        // is why Read trims the bar.
        static const QRegularExpression cNote(R"re(\G *(?:"(?<chord>[^"]+)")?(?:!(?<dynamic>\w+)!)?(?<triplet>\(3)?)re"
                                              R"re((?<sign>[_=^]?)(?<letter>[A-Ga-gxz])(?<octave>[,']*))re"
                                              R"re((?<times>\d*)(?<halves>/*)(?<tie>-?))re");
        tTuneBar lBar;
        // A tie may cross the bar line, and even the end of a line, as fBars still holds the
        // voice's earlier bars.
        bool lIsTied = !fBars.empty() && fBars.back().back().StartsTie;
        // The second condition makes an empty bar fail in the match below. No bar is ever stored
        // without notes, which the back().back() above relies on.
        for (qsizetype lOffset = 0; lOffset < aText.size() || lBar.empty();) {
            const QRegularExpressionMatch lMatch = cNote.match(aText, lOffset);
            if (!lMatch.hasMatch())
                Raise("no note at \"%s\"", aText.mid(lOffset));
            lOffset = lMatch.capturedEnd();

            tTuneNote& lNote = lBar.emplace_back(ReadNote(lMatch));
            // The note takes over the flag of the one before it and leaves its own for the next.
            lNote.StopsTie = std::exchange(lIsTied, lNote.StartsTie);
        }
        return lBar;
    }

    tTuneNote ReadNote(const QRegularExpressionMatch& aMatch)
    {
        const QChar lLetter = aMatch.captured("letter").front();
        // An x is a stroke and a z a rest; neither has a pitch.
        return {.Pitch = IsAnyOf(lLetter, 'x', 'z') ? std::nullopt : std::optional(ReadPitch(lLetter, aMatch)),
                .IsRest = lLetter == 'z',
                .Value = ReadValue(aMatch),
                .StartsTie = aMatch.capturedLength("tie") > 0,
                .ChordSymbol = aMatch.captured("chord"),
                .Dynamic = aMatch.captured("dynamic")};
    }

    tTunePitch ReadPitch(QChar aLetter, const QRegularExpressionMatch& aMatch)
    {
        constexpr int cMiddleOctave = 4;
        const QString lMarks = aMatch.captured("octave");
        const QChar lLetter = aLetter.toUpper();
        // "C" is in octave 4, "c" in 5, "c'" in 6 and "C," in 3.
        const int lOctave =
            cMiddleOctave + aLetter.isLower() + static_cast<int>(lMarks.count('\'') - lMarks.count(','));

        // The key's own alteration is stored only for the first such note in the bar. lAlter
        // refers to the stored value, so a sign changes it for the later notes as well: in D
        // major, "=F F" gives two naturals, while an f one octave higher stays sharp.
        int& lAlter = fAccidentals.try_emplace({lLetter, lOctave}, AlterInKey(lLetter, fTune.Signature)).first->second;
        if (const QString lSign = aMatch.captured("sign"); !lSign.isEmpty())
            lAlter = (lSign == "^") - (lSign == "_");
        return {lLetter, lAlter, lOctave};
    }

    tNoteValueAndType ReadValue(const QRegularExpressionMatch& aMatch)
    {
        if (aMatch.capturedLength("triplet") > 0)
            fTripletNotesLeft = 3;
        // The product is taken before the shift, and each slash halves it. With eighths as the
        // unit, "3/" is three sixteenths, a dotted eighth.
        int lTicks =
            fTune.UnitLength * std::max(aMatch.captured("times").toInt(), 1) >> aMatch.capturedLength("halves");
        // The three notes after the mark, rests included, last two thirds of their written length:
        // a written eighth becomes a third of a quarter.
        if (fTripletNotesLeft > 0) {
            --fTripletNotesLeft;
            lTicks = lTicks * 2 / 3;
        }
        const std::optional<tNoteValueAndType> lValue = TicksToNoteValueAndType(lTicks);
        // Some lengths, such as five eighths, fit no single note and have to be written as tied
        // notes.
        if (!lValue)
            Raise("no note value is as long as \"%s\"", aMatch.captured());
        return *lValue;
    }

    tTune& fTune;
    std::vector<tTuneBar>& fBars;
    /// By letter and octave; they last to the bar line.
    std::map<std::pair<QChar, int>, int> fAccidentals;
    int fTripletNotesLeft = 0;
};

/// Only the first and the last bar may be short, and then alike in all voices.
void CheckBars(const tTune& aTune, const tTuneVoice& aVoice)
{
    const std::vector<tTuneBar>& lModel = aTune.Voices.front().Bars;
    // Refusing a voice without bars is also what lets HasPickup read the first bar unasked.
    if (aVoice.Bars.empty() || aVoice.Bars.size() != lModel.size())
        Raise("%s: %s has %d bars", aTune.Title, aVoice.Name, aVoice.Bars.size());
    for (int lBar = 0; lBar < CountOf(lModel); ++lBar) {
        const bool lMayBeShort = IsAnyOf(lBar, 0, CountOf(lModel) - 1);
        // In 4/4 a first bar of one quarter in the first voice makes one quarter the rule for all
        // voices. If it held five quarters, the minimum would be four and the bar would be
        // refused. INT_MAX leaves the full length as the rule for the bars between.
        const int lExpected = std::min(aTune.Metre.BarLength(), lMayBeShort ? LengthOf(lModel[lBar]) : INT_MAX);
        if (LengthOf(aVoice.Bars[lBar]) != lExpected)
            Raise("%s: bar %d of %s has the wrong length", aTune.Title, lBar + 1, aVoice.Name);
    }
}

void CheckTune(const tTune& aTune)
{
    // This comes before CheckBars, which takes the first voice as its model and so needs one.
    if (aTune.Composer.isEmpty() || aTune.Category.isEmpty() || aTune.QuartersPerMinute <= 0 || aTune.Voices.empty())
        Raise("%s: it needs a composer, a category, a tempo and music", aTune.Title);
    for (const tTuneVoice& lVoice : aTune.Voices)
        CheckBars(aTune, lVoice);
}

/// The fields before the first title are the defaults of all tunes.
void ReadLine(const QString& aLine, tTune& aDefaults, std::vector<tTune>& aTunes)
{
    // A title may move the tunes in memory and leave this reference dangling, so the branch for
    // "T:" must not use it. That branch copies the defaults, so nothing carries over from the tune
    // before.
    tTune& lTune = aTunes.empty() ? aDefaults : aTunes.back();
    if (aLine.startsWith("T:"))
        aTunes.emplace_back(aDefaults).Title = aLine.mid(2);
    else if (aLine.startsWith("G:"))
        lTune.Category = aLine.mid(2);
    else if (aLine.indexOf(':') == 1)
        ReadField(aLine.front(), aLine.mid(2), lTune);
    else if (!aLine.isEmpty() && !aLine.startsWith('%'))
        tMusicReader(lTune).Read(aLine);
}

} // namespace

bool tTune::HasPickup() const
{
    // Valid only for a tune with a voice that has a bar, as CheckTune ensures.
    return LengthOf(Voices.front().Bars.front()) < Metre.BarLength();
}

std::vector<tTune> ReadTunes(const QString& aFileName)
{
    const QStringList lLines = ReadLines(aFileName);
    tTune lDefaults;
    std::vector<tTune> lTunes;
    for (int lIndex = 0; lIndex < CountOf(lLines); ++lIndex) {
        try {
            ReadLine(lLines[lIndex].trimmed(), lDefaults, lTunes);
        } catch (const tException& aError) {
            // The error is raised again with the file and the line in front, counted from 1.
            // CheckTune's errors, raised after the loop, name the tune's title instead, as they
            // concern no single line.
            Raise("%s:%d: %s", aFileName, lIndex + 1, ExceptionMessage(aError));
        }
    }
    std::ranges::for_each(lTunes, CheckTune);
    return lTunes;
}

} // namespace velkora::scores
