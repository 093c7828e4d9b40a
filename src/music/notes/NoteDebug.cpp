/*
 * Builds the short texts that describe a note while debugging. A note with a tone shows its chord
 * root, denominator, accidental and quality; otherwise, or when only the rhythm is wanted, an
 * optional rest mark and the denominator suffice. In both cases the type suffix and the option
 * letters follow.
 */
#include "foundation/core/Format.h"
#include "music/notes/Note.h"

namespace velkora {

namespace {

constexpr auto cQualityNames = EnumNames<tChordQuality>("None", "Major", "Minor", "Major(b5)", "Aug", "Sus2", "Sus4",
                                                        "7", "Mi7", "Maj7", "Mi/maj7", "Dim7", "7(b5)", "Mi7(b5)",
                                                        "7(#5)", "7(sus4)", "Add6", "Mi/add6", "7(b9)", "7(#9)", "9");
constexpr auto cDenominators = EnumNames<tNoteValue>("NotSet", "32", "16", "8", "4", "2", "1");
constexpr auto cTypeSuffixes = EnumNames<tNoteType>("", ".", "_3", "_5", "_7");

constexpr std::pair<tNoteOption, char> cOptionLetters[] = {{tNoteOption::opGrayed, 'g'},
                                                           {tNoteOption::opSelected, 's'},
                                                           {tNoteOption::opHovered, 'h'},
                                                           {tNoteOption::opRemoved, 'r'}};

QString AccidentalText(const tAccidental& aAccidental)
{
    const int lCode = aAccidental.Code();
    // The natural has its own sign and must be caught before the repetition below, which writes
    // one sign per step: code 2 gives "bb", code -1 gives "#".
    if (lCode == cNatural)
        return "¤";
    return QString(std::abs(lCode), QChar(lCode > 0 ? 'b' : '#'));
}

QString PitchedText(const tNote& aNote)
{
    QString lText = OSFormat("%d/%s'%s", aNote.ChordRootTone(), cDenominators.Name(aNote.NoteValue()),
                             AccidentalText(aNote.ChordRootAccidental()));
    // Without a quality the bass tone is left out too. With root 1, value "4", one flat, bass 3
    // and "Major" the full text is "1/4'b/3Major".
    if (aNote.ChordQuality() == tChordQuality::cqNone)
        return lText;
    if (aNote.IsSlashChord())
        lText += OSFormat("/%d", aNote.ChordBassTone());
    return lText + cQualityNames.Name(aNote.ChordQuality());
}

} // namespace

QString tNote::AsDebugStr(bool aRhythmOnly) const
{
    QString lText =
        Tone() > 0 && !aRhythmOnly ? PitchedText(*this) : (fIsARest ? "r" : "") + cDenominators.Name(fNoteValue);
    lText += cTypeSuffixes.Name(fNoteType);
    // Letters come in table order. An "r" at the end therefore means removed, while one at the
    // front means a rest: a selected rest with value "8" and suffix "." reads "r8.s".
    for (const auto& [lOption, lLetter] : cOptionLetters)
        if (GetOption(lOption))
            lText += QChar(lLetter);
    return lText;
}

QString tNote::AsDebugTone() const
{
    return QString::number(Tone());
}

QString tNote::PrintNoteTypeStr() const
{
    // The qualification is needed, because the bare name would find this member function, which
    // takes no arguments.
    return velkora::PrintNoteTypeStr(fNoteValue, fNoteType);
}

QString tNote::PrintNoteTypeExStr() const
{
    return velkora::PrintNoteTypeExStr(fNoteValueEx, fNoteTypeEx);
}

} // namespace velkora
