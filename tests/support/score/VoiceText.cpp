/*
 * Turns text into the notes of a voice and back again. WriteVoice splits the text into words, has
 * ParseWord read each into notes that start together, and adds them at a running position, tied to
 * the word before where that asks for it. VoiceText goes the other way: it gathers pitches while
 * ShareWord holds the notes together, and closes the word with RhythmText. Both directions use the
 * same name tables, so a changed name changes what is read as well as what is written.
 */
#include "support/score/VoiceText.h"

#include "foundation/core/Exception.h"
#include "foundation/core/Lists.h"
#include "music/keys/Key.h"
#include "score/chords/ChordVoicing.h"
#include "score/voice/UpdateScope.h"

#include <QRegularExpression>

namespace velkora::test {

namespace {

constexpr auto cQualities =
    EnumNames<tChordQuality>("", "maj", "m", "majb5", "aug", "sus2", "sus4", "7", "m7", "maj7", "mmaj7", "dim7", "7b5",
                             "m7b5", "7#5", "7sus4", "6", "m6", "7b9", "7#9", "9");
constexpr auto cValues = EnumNames<tNoteValue>("?", "32", "16", "8", "4", "2", "1");
constexpr auto cTypes = EnumNames<tNoteType>("", ".", "t", "q", "s");
// The index of a letter is its pitch class, so E is 4 and G is 7; "?" holds the place of a black
// key.
constexpr QStringView cLetters = u"C?D?EF?G?A?B"; // By pitch class.

struct tSpelledTone {
    int Tone;
    // Counts flats upwards: 1 is a flat, -1 a sharp, 0 neither.
    int Accidental;
};

/// One word of the text: the notes that start together.
struct tWord {
    std::vector<tNotePtr> Notes;
    // Set only by an "@" in the word, and then used instead of the running position.
    std::optional<int> Position;
    bool IsTiedForward;
};

QRegularExpressionMatch Match(const QRegularExpression& aPattern, const QString& aText)
{
    QRegularExpressionMatch lMatch = aPattern.match(aText);
    if (!lMatch.hasMatch())
        Raise("Cannot read \"%s\" as notes", aText);
    return lMatch;
}

tSpelledTone ParseTone(const QString& aText)
{
    static const QRegularExpression cPattern(R"(^([A-G])(#*)(b*)(\d)$)");
    const QRegularExpressionMatch lMatch = Match(cPattern, aText);
    // "Bb3" gives the white key (3 + 1) * 12 + 11 = 59 and the accidental 1, hence tone 58; "F#4"
    // gives 65 and -1, hence 66.
    const int lWhiteKey = (lMatch.captured(4).toInt() + 1) * cSemitonesPerOctave + cLetters.indexOf(lMatch.captured(1));
    const int lAccidental = lMatch.capturedLength(3) - lMatch.capturedLength(2);
    return {lWhiteKey - lAccidental, lAccidental};
}

tNotePtr ParsePitch(const QString& aText)
{
    const tNotePtr lNote = tNote::Create();
    lNote->SetIsARest(aText == "r");
    lNote->SetIsPercussive(aText == "x");
    // "r" and "x" leave the note without a tone, so there is nothing more to read.
    if (lNote->Tone() == cNoTone)
        return lNote;

    static const QRegularExpression cPattern(R"(^([^:]+)(?::([^_]+)(?:_(.+))?)?$)");
    const QRegularExpressionMatch lMatch = Match(cPattern, aText);
    const tSpelledTone lTone = ParseTone(lMatch.captured(1));
    lNote->SetTone(lTone.Tone);
    lNote->SetAbsoluteAccidental(lTone.Accidental);
    // A quality that fits the pattern but is not in the table throws at value(), not in Match.
    if (lMatch.hasCaptured(2))
        lNote->SetChordQuality(cQualities.Find(lMatch.captured(2)).value());
    // In a slash chord such as "C4:7_E3" the note's own accidental is that of the bass, which is
    // how PitchText reads it, so it is set a second time.
    if (lMatch.hasCaptured(3)) {
        const tSpelledTone lBass = ParseTone(lMatch.captured(3));
        lNote->SetChordBassTone(lBass.Tone);
        lNote->SetAbsoluteAccidental(lBass.Accidental);
    }
    return lNote;
}

// "(C4+E4/4.~@96)" gives two grayed notes, both with value "4" and type ".", tied forward and
// placed at 96. Value, type, tie and position belong to the whole word.
tWord ParseWord(const QString& aText)
{
    static const QRegularExpression cPattern(
        R"(^(?<gray>\()?(?<tones>[^/~@()]+)(?:/(?<value>\d+)(?<type>[.tqs])?)?(?<tie>~)?(?:@(?<at>\d+))?\)?$)");
    const QRegularExpressionMatch lMatch = Match(cPattern, aText);

    tWord lWord{.IsTiedForward = lMatch.hasCaptured(u"tie")};
    if (lMatch.hasCaptured(u"at"))
        lWord.Position = lMatch.captured("at").toInt();
    for (const QString& lPitch : lMatch.captured("tones").split('+')) {
        tNote& lNote = *lWord.Notes.emplace_back(ParsePitch(lPitch));
        // Digits that the table lacks, such as "/3", throw at value().
        lNote.SetNoteValue(lMatch.hasCaptured(u"value") ? cValues.Find(lMatch.captured("value")).value()
                                                        : tNoteValue::nvWhole);
        lNote.SetNoteType(cTypes.Find(lMatch.captured("type")).value_or(tNoteType::ntNormal));
        lNote.SetOption(tNoteOption::opGrayed, lMatch.hasCaptured(u"gray"));
    }
    return lWord;
}

QString ToneText(int aTone, const tAccidental& aAccidental)
{
    const int lFlats = aAccidental.Value();
    const int lWhiteKey = aTone + lFlats;
    // The octave is counted from the white key, so tone 59 with one flat is "Cb4", not "Cb3". A
    // tone whose accidental does not lead to a white key shows up as "?".
    return cLetters[PitchClass(lWhiteKey)] + QString(std::abs(lFlats), lFlats > 0 ? 'b' : '#')
           + QString::number(lWhiteKey / cSemitonesPerOctave - 1);
}

QString PitchText(const tNote& aNote)
{
    if (aNote.Tone() == cNoTone)
        return aNote.IsARest() ? "r" : "x";
    if (aNote.ChordQuality() == tChordQuality::cqNone)
        return ToneText(aNote.Tone(), aNote.AbsoluteAccidental());
    const QString lChord =
        ToneText(aNote.ChordRootTone(), aNote.ChordRootAccidental()) + ':' + cQualities.Name(aNote.ChordQuality());
    return aNote.IsSlashChord() ? lChord + '_' + ToneText(aNote.Tone(), aNote.AbsoluteAccidental()) : lChord;
}

// With block chords the flag that WriteVoice sets marks the end of a word. Elsewhere the notes
// need the same start and the same length, because a word has just one rhythm for all its notes.
bool ShareWord(const tVoiceStaff& aVoice, const tNote& aNote, const tNote& aNext)
{
    if (aVoice.StaffBlockChords())
        return !aNote.LastInBlockChord();
    return aVoice.IsPolyphonic() && aNote.Position().IsEqual(aNext.Position()) && aNote.Length() == aNext.Length();
}

/// What follows the tones of a word that ends with `aNote`.
QString RhythmText(const tVoiceStaff& aVoice, const tNote& aNote, int aExpectedPosition)
{
    QString lText;
    // Without rhythm a whole note goes without its value, which ParseWord then fills in as whole.
    if (aVoice.HasRhythm() || aNote.NoteValue() != tNoteValue::nvWhole)
        lText += '/' + cValues.Name(aNote.NoteValue()) + cTypes.Name(aNote.NoteType());
    if (aNote.NoteLinks().TiedNextNote())
        lText += '~';
    // Only a note that does not start where the word before it ended needs its position written.
    if (aVoice.HasRhythm() && aVoice.GetNoteAbsolutePosition(aNote) != aExpectedPosition)
        lText += '@' + QString::number(aVoice.GetNoteAbsolutePosition(aNote));
    return lText;
}

} // namespace

// Answers the first note alone: "C4+E4" gives the C4, and a tie or position in the word is
// dropped.
tNotePtr Note(const QString& aText)
{
    return ParseWord(aText).Notes.front();
}

void WriteVoice(tVoiceStaff& aVoice, const QString& aText)
{
    const tUpdateScope lUpdate(aVoice);
    aVoice.tVoiceStaff::Clear(); // A rhythm answer's own Clear would leave bars of rests.

    int lPosition = 0;
    std::vector<tNotePtr> lOpenTies;
    // Bar lines only help the reader: "C4/1 | D4/1" and "C4/1 D4/1" give the same notes, as
    // positions come from lengths and "@".
    for (const QString& lText : QString(aText).remove('|').split(' ', Qt::SkipEmptyParts)) {
        const tWord lWord = ParseWord(lText);
        lPosition = lWord.Position.value_or(lPosition);
        for (const tNotePtr& lNote : lWord.Notes) {
            aVoice.SetNoteAbsolutePosition(*lNote, lPosition);
            lNote->SetLastInBlockChord(aVoice.StaffBlockChords() && lNote == lWord.Notes.back());
            if (aVoice.Key())
                CalculateScaleDegrees(*aVoice.Key(), *lNote);
            // Ties go by place in the word, not by pitch: in "C4+E4~ C4+E4" the first note is tied
            // to the first and the second to the second. Notes beyond the size of the earlier word
            // stay untied.
            if (const int lPlace = IndexIn(lWord.Notes, lNote); IsValidIndex(lOpenTies, lPlace))
                lNote->NoteLinks().SetTiedNotePrev(lOpenTies[lPlace]);
            aVoice.AddNote(lNote);
        }
        // A word without "~" empties the list, so a tie reaches no further than the next word.
        lOpenTies = lWord.IsTiedForward ? lWord.Notes : std::vector<tNotePtr>();
        lPosition += lWord.Notes.front()->Length();
    }

    aVoice.CalculatePosInTuplets();
    // Polyphony is worked out from the finished notes, so this has to follow the loop.
    aVoice.SetIsPolyphonic(aVoice.CheckIsPolyphonic());
    aVoice.SetAllowsPolyphonic(aVoice.IsPolyphonic());
}

QString VoiceText(const tVoiceStaff& aVoice)
{
    QStringList lWords;
    QStringList lPitches;
    int lPosition = 0;
    for (int lIndex = 0; lIndex < aVoice.Count(); ++lIndex) {
        const tNote& lNote = aVoice[lIndex];
        const tNote* lNext = aVoice.HasIndex(lIndex + 1) ? &aVoice[lIndex + 1] : nullptr;
        lPitches += PitchText(lNote);
        // The pitches pile up until the word is complete; its last note then supplies the rhythm,
        // tie and gray for all of them.
        if (lNext && ShareWord(aVoice, lNote, *lNext))
            continue;

        const QString lWord = std::exchange(lPitches, {}).join('+') + RhythmText(aVoice, lNote, lPosition);
        lWords += lNote.IsGrayed() ? '(' + lWord + ')' : lWord;
        if (aVoice.HasRhythm()) {
            // Starts again from the real end of the note, so one "@" does not force another on the
            // words after it.
            lPosition = aVoice.GetNoteEndAbsolutePosition(lNote);
            // Needs a next note in another bar, so the text never ends with a bar line.
            if (lNext && lNext->BarNum() != lNote.BarNum())
                lWords += "|";
        }
    }
    return lWords.join(' ');
}

} // namespace velkora::test
