#pragma once

#include "foundation/types/Basic.h"
#include "music/keys/KeyTypes.h"
#include "music/metre/MetreTypes.h"
#include "music/tones/ChordDefinition.h"
#include "music/tones/PlayType.h"
#include "music/tones/VariantChord.h"
#include "score/chords/ChordVoicing.h"
#include "sound/profiles/ProfileTypes.h"

#include <initializer_list>
#include <vector>

namespace velkora {

class tLessonScoreReference;
class tLibScore;
class tToneDefinitionList;
class tVoiceListStaff;

// Examples of the setup screen and of the music library, on the global MIDI player. Each stops what plays, switches
// off the metronome and the tonic, and plays on the primary profile for no exercise. Without a player nothing
// happens.

/// The definition of the id; without a play type, as its kind is best heard.
void PlayDefinedTones(const tToneDefinitionList& aList, int aID, const tPlayType* aPlayType);
/// The tones as whole notes at 140 whole notes a minute; a progression's tones are the roots of its chords.
void PlayDefinedTones(const tChordDefinitionStatic& aTones, tToneDefinitionType aType, const tPlayType* aPlayType);
void PlayDefinedTones(const tChordDefinitionBase& aTones, tToneDefinitionType aType, const tPlayType* aPlayType);
/// Each tone a whole note, at `aTempo` whole notes a minute.
void PlayMidiTones(const std::vector<int>& aTones, const tPlayType& aPlayType, int aTempo);
/// Ascending and legato at 45.
void PlayMidiTones(const std::vector<int>& aTones);
void PlayChordProgression(const tChordDefinitionStatic& aDefinition, const tPlayType& aPlayType,
                          tChordProgVoicingFileV5 aVoicing);
/// The variant of that index in the voicing, wrapping to 1 after the last; answers the index played.
int PlayChordVariant(const tChordDefinitionStatic& aDefinition, tChordVoicingFileV6 aVoicing, int aVariantIndex,
                     const tPlayType& aPlayType);
/// The tonic of that type on middle C at 120, with the count-in of the metre.
void PlayLeadIn(tTonicType aTonicType, tTimeSignatureIndex aTimeSignature, tScaleMode aScaleMode,
                const tChordDefinitionBase& aScaleTones);
// Scores and voice lists report their beats and their end to the player's `OnPlayerNotification`.

/// A tempo of 0 or below is the score's own.
void PlayScoreReference(const tLessonScoreReference& aReference, int aTempo);
/// On the given main profile.
void PlayScore(tLibScore& aScore, int aFrom = 0, int aTo = -1, tMainProfileID aProfile = tMainProfileID::ptPrimary);
/// In beats of the list's metre.
void PlayVoiceList(const tVoiceListStaff& aVoiceList, int aTempo, tTimeSignatureIndex aTimeSignature);

} // namespace velkora
