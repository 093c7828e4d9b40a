#pragma once

#include "score/chords/VoiceChordQuality.h"

namespace velkora {

/// The chord symbols above a melody. Its harmony voice is heard and never seen.
class tVoiceChordLeadSheet : public tVoiceChordQuality {
public:
    explicit tVoiceChordLeadSheet(tVoiceRole aVoiceRole = tVoiceRole::vrNone,
                                  const QString& aVoiceName = cUnnamedVoice);

    tVoiceStaffPtr CreateEmpty() const override;
    /// The excerpt starts with the chord in force, if that stands in its first bar or in the one before.
    void AssignRange(tVoiceStaff& aSource, const tNotePosition& aPositionStart, const tNotePosition& aPositionEnd,
                     tAssignMode aAssignMode, bool aKeepDestStave = false) override;

private:
    void TrimSymbols(tAssignMode aAssignMode);
    void MarkOutside(tNote& aSymbol, tAssignMode aAssignMode) const;
    bool HasSymbolInFirstBar(int aFromPosition) const;
    void CarryOverChord(const tVoiceStaff& aSource, int aBarNum);
};

} // namespace velkora
