#pragma once

#include "score/chords/ChordVoicing.h"
#include "score/chords/VoiceHarmony.h"
#include "score/edit/VoiceEdit.h"

namespace velkora {

/// A voice of chord symbols. Each is a note with a chord quality, whose own tone is the bass of a slash chord.
///
/// The voice itself is silent and its note heads are hidden. It keeps a harmony voice filled with the chords' tones,
/// which a score holds right behind it.
class tVoiceChordQuality : public tVoiceEdit {
public:
    explicit tVoiceChordQuality(tVoiceRole aVoiceRole = tVoiceRole::vrNone, const QString& aVoiceName = cUnnamedVoice);

    tVoiceStaffPtr CreateEmpty() const override;
    /// Copies the voicing too, but for `ToneToMatch`.
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void CalculateStaffProperties() override;
    /// Mutes the harmony voice.
    void SetMute(bool aValue) override;
    void SetMidiAttackOffset(int aValue) override;
    /// The chord names.
    QString GetToneNameList() const override;

    /// Never null.
    const std::shared_ptr<tVoiceHarmony>& HarmonyVoice() const { return fHarmonyVoice; }
    /// Runs by itself when symbols come or go and when a bracket closes. Call it after changing a symbol in place, or
    /// one of the settings below, outside a bracket.
    void UpdateHarmonyVoice();
    /// Copies of the tones of one symbol; none for a bad index.
    std::vector<tNotePtr> CreateSingleChordNotes(int aIndex) const;
    /// Lengthens each symbol over the rests that follow it in its bar, where one note value can span them.
    void ExtendRootTones();

    bool DeepRoot() const { return fSettings.DeepRoot; }
    void SetDeepRoot(bool aValue) { fSettings.DeepRoot = aValue; }
    bool Remove5th() const { return fSettings.Remove5th; }
    void SetRemove5th(bool aValue) { fSettings.Remove5th = aValue; }
    tChordProgVoicingFileV5 Voicing() const { return fSettings.Voicing; }
    void SetVoicing(tChordProgVoicingFileV5 aValue) { fSettings.Voicing = aValue; }
    int ToneToMatch() const { return fSettings.ToneToMatch; }
    void SetToneToMatch(int aValue) { fSettings.ToneToMatch = aValue; }

private:
    void AddChordToHarmony(const tNote& aSymbol, const tVoicedChord& aChord);
    tNotePtr CreateHarmonyNote(const tNote& aSymbol, const tVoicedTone& aTone, bool aIsLast) const;

    std::shared_ptr<tVoiceHarmony> fHarmonyVoice;
    tVoicingSettings fSettings;
};

/// The chords of a chord progression exercise. Its harmony voice is shown with it, on its stave.
class tVoiceChordProg : public tVoiceChordQuality {
public:
    using tVoiceChordQuality::tVoiceChordQuality;

    tVoiceStaffPtr CreateEmpty() const override;
    void Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod = tVoiceAssignMethod::vamCopyNotes) override;
    void SetVisible(bool aValue) override;
    void SetStaffDestStave(int aValue) override;
};

inline bool IsChordVoice(const tVoiceBase& aVoice)
{
    return dynamic_cast<const tVoiceChordQuality*>(&aVoice) != nullptr;
}

} // namespace velkora
