/*
 * Loads the built-in sound effects from the assets and plays them, and walks the user through
 * effects and saved recordings with a chain of yes/no questions. Each answer arrives in a callback
 * that asks the next question, so there is no loop and no blocking wait.
 */
#include "sound/audio/AudioFiles.h"

#include "foundation/assets/AssetContainer.h"
#include "foundation/core/Enums.h"
#include "foundation/core/Format.h"
#include "foundation/files/Files.h"
#include "foundation/files/Paths.h"
#include "foundation/messages/Messages.h"
#include "sound/audio/AudioDef.h"
#include "sound/audio/AudioOutput.h"

namespace velkora {
namespace {

using enum tAudioFileId;

// These names are also part of the asset names, so changing one here means that its sound is no
// longer found.
constexpr auto cAudioFileNames = EnumNames<tAudioFileId>("NotSet", "Correct", "Wrong");

tSoundObjectPtr LoadSound(tAudioFileId aAudioFileId)
{
    // The output and the assets may both be absent; then there is simply no sound, and callers get
    // null.
    if (aAudioFileId == afiNotSet || !gAudioOutput || !gAssetContainer)
        return nullptr;
    const QString lName = tAudioFiles::AssetName(aAudioFileId);
    const std::unique_ptr<tMemoryStream> lStream = gAssetContainer->GetStream(lName);
    return lStream ? gAudioOutput->PreloadStream(*lStream, lName) : nullptr;
}

void Offer(const QString& aQuestion, const QString& aDetail, const tBooleanNotifyEvent& aOnAnswer)
{
    OSAskQuestion(omtGeneral, aQuestion, aDetail, {mbYes, mbNo}, mtConfirmation, [aOnAnswer](tModalResult aResult) {
        // The box may outlast the output when the program ends.
        if (gAudioOutput)
            aOnAnswer(aResult == mrYes);
    });
}

void PlaySoundEffect(tAudioFileId aAudioFileId)
{
    const QString lQuestion = OSFormat("Play audio sound effect:%s at SR:%s?", cAudioFileNames.Name(aAudioFileId),
                                       tAudioDef::SampleRateName());
    Offer(lQuestion, {}, [aAudioFileId](bool aWanted) {
        if (aWanted)
            tAudioFiles::PlaySound(aAudioFileId);
        // Runs after a No as well, so the second effect is offered either way. Only the first one
        // leads on, which ends the chain.
        if (aAudioFileId == afiCorrect)
            PlaySoundEffect(afiWrong);
    });
}

void PlayAudioRecording(const QStringList& aPaths, int aIndex, const tPlaylistObjectPtr& aPrevious)
{
    // Everything is captured by copy, since the answer may come after this call has returned. The
    // count shown starts at 1: index 0 of three files reads [1/3].
    Offer(OSFormat("Play recording [%d/%d]?", aIndex + 1, aPaths.size()), aPaths[aIndex], [=](bool aWanted) {
        // A recording plays on while the next question is open and stops with its answer, whether
        // Yes or No. The last one has no question after it and is not stopped here.
        gAudioOutput->Stop(aPrevious);
        const tPlaylistObjectPtr lEntry = aWanted ? gAudioOutput->PlayFile(aPaths[aIndex], true) : nullptr;
        if (aIndex + 1 < aPaths.size())
            PlayAudioRecording(aPaths, aIndex + 1, lEntry);
    });
}

} // namespace

QString tAudioFiles::AssetName(tAudioFileId aAudioFileId)
{
    if (aAudioFileId == afiNotSet)
        return {};
    // The rate in the name picks the asset made for it, such as AID_Correct_44100, so a changed
    // rate setting takes effect at the next load.
    return OSFormat("AID_%s_%d", cAudioFileNames.Name(aAudioFileId), tAudioDef::SampleRate());
}

bool tAudioFiles::PreloadSound(tAudioFileId aAudioFileId)
{
    return LoadSound(aAudioFileId) != nullptr;
}

tPlaylistObjectPtr tAudioFiles::PlaySound(tAudioFileId aAudioFileId)
{
    const tSoundObjectPtr lSound = LoadSound(aAudioFileId);
    // A sound that was loaded proves that the output exists, so it needs no check of its own.
    return lSound ? gAudioOutput->PlaySoundObject(lSound) : nullptr;
}

void tAudioFiles::PlaySoundEffects()
{
    PlaySoundEffect(afiCorrect);
}

void tAudioFiles::PlayAudioRecordings()
{
    const QStringList lPaths = OSFindFiles(gPath.GetDefaultExportPath(), "Recording_*.wav");
    // The chain reads the path at its index at once, so it must not start with an empty list.
    if (lPaths.isEmpty())
        OSShowMessage(omtGeneral, "No Saved Audio Recordings");
    else
        PlayAudioRecording(lPaths, 0, nullptr);
}

} // namespace velkora
