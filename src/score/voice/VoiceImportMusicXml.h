#pragma once

#include "foundation/types/Basic.h"
#include "score/voice/VoiceStaff.h"

namespace velkora {

/// The outcome of looking for the note that a tie continues.
struct tTieSearch {
    int Index = -1;
    QString Error; ///< For the import report; a note that is found but tied already has both.
};

/// Absolute positions; the end lies outside.
struct tTickSpan {
    int Start = 0;
    int End = 0;

    int Length() const { return End - Start; }
};

/// The voice that the MusicXML importer fills. It rewrites what the notation cannot show in values that it can.
class tVoiceImportMusicXml : public tVoiceStaff {
public:
    explicit tVoiceImportMusicXml(tVoiceRole aVoiceRole = tVoiceRole::vrNone, const QString& aVoiceName = cUnnamedVoice,
                                  const QString& aVoiceTitle = {});

    tVoiceStaffPtr CreateEmpty() const override;

    /// The length that the file gave the note; a full-bar rest takes the bar's.
    int GetExNoteLength(const tNote& aNote) const;
    /// The nearest earlier note of the same tone that starts a tie and ends where this one starts. Where the note
    /// starts its bar and the bar before is short, as long as `aShortBarEnd` makes it, a note that ends there is one.
    tTieSearch FindPrevNoteToBeTied(int aIndex, std::optional<int> aShortBarEnd = std::nullopt) const;

    /// Rewrites breves, double and triple dots, mixed tuplets and full-bar rests, and drops grace notes.
    /// Answers the kinds that it met, joined by commas; empty when nothing changed.
    QString ConvertUnsupportedNotes();
    /// Pushes the notes of a short first bar up to its bar line. The bar is as long as its notes last, or as the file
    /// makes it in all parts. Answers the ticks of rests put in front, or 0.
    int AddPickupRestNotes(std::optional<int> aLengthInFile = std::nullopt);
    /// Appends rests that last so long from that position, as the metre groups them: a whole-bar rest in a short bar.
    void AddRests(int aPosition, int aTicks);
    /// Lets the notes keep their stems when the file gave any, or says that it gives them.
    void StemDirectionUpdate(tTriStateBoolean aSupportsStem);
    /// Puts rests wherever no note sounds within the spans, which are in order and apart. For a monophonic voice,
    /// which is stored without positions and so cannot keep a gap.
    void FillGapsWithRests(const std::vector<tTickSpan>& aSpans);
    /// Places the notes one after the other. Answers a line for the report when the number of bars changed.
    QString BarlinesUpdate();
    /// Puts a note of that value behind the note, tied to it, where it ends; a rest behind a rest. Answers the new one.
    tNote& ContinueTied(const tNote& aNote, tNoteValueAndType aValue);

private:
    enum class tNoteUnsupportedType : std::uint8_t;

    /// These advance `aIndex` past what they have dealt with.
    tNoteUnsupportedType ConvertNote(int& aIndex);
    bool ConvertMixedTuplet(int& aIndex);
    bool ConvertFullBarRest(int& aIndex);
    void SplitIntoTiedNotes(int& aIndex, const std::vector<tNoteValueAndType>& aValues);

    /// Answers how many rests it put before the note at `aIndex`.
    int FillGap(int aIndex, tTickSpan aGap);
    void InsertRestAt(int aIndex, int aPosition, tNoteValueAndType aValue);
};

} // namespace velkora
