#pragma once

#include "score/lists/VoiceListEdit.h"
#include "support/score/VoiceText.h"

namespace velkora::test {

/// A score with one stave, whose voices are given as text.
class tTestScore : public tVoiceListEdit {
public:
    explicit tTestScore(tTimeSignatureIndex aMetre = tTimeSignatureIndex::ts4_4, tClefType aClef = tClefType::ctG)
    {
        TimeSignature().SetTimeSignatureIndex(aMetre);
        SheetParams().Staves().AddStave(aClef);
    }

    /// Adds a visible voice.
    template <class tVoice = tVoiceStaff>
    tVoice& Write(const QString& aText = {}, tVoiceRole aRole = tVoiceRole::vrNone)
    {
        tVoice& lVoice = *AddNew<tVoice>(aRole);
        if (!lVoice.HasPitch())
            lVoice.SetStemDirectionSetting(tStemDirectionSetting::sdAlwaysUp);
        lVoice.SetVisible(true);
        WriteVoice(lVoice, aText);
        return lVoice;
    }
};

} // namespace velkora::test
