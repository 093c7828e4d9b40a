#pragma once

// The texts that the program supplies itself, and that no language file may hold.
namespace velkora::text {

inline constexpr int PlaybackInstruments = 1710;
inline constexpr int PlaybackMidiInstrument = 1711;
inline constexpr int EvaluatedVoice = 1712;
inline constexpr int AccompanimentVoices = 1713;
inline constexpr int UseInstrumentProfile = 1714;
inline constexpr int FirstIsSample = 1955;
inline constexpr int ClearDynamicContent = 4860;
inline constexpr int DynamicContentCleared = 4861;
inline constexpr int DynamicContentClearFailed = 4862;
inline constexpr int ClearDynamicContentAndReset = 4863;
inline constexpr int DownloadNewUpdates = 5056;
inline constexpr int ShowAnswerAfterEachQuestion = 5826;
inline constexpr int IncludeQuestionAndAnswer = 6234;
inline constexpr int NotationSoundRelationHint = 6516;

} // namespace velkora::text
