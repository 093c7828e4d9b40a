// What happens to the microphone's samples, and how the results reach the main thread.

#include "sound/input/AudioInput.h"

#include "foundation/core/Guarded.h"
#include "foundation/core/Lists.h"
#include "foundation/core/Numbers.h"
#include "foundation/messages/MessageHandler.h"
#include "foundation/time/Clock.h"
#include "foundation/time/Deferred.h"
#include "sound/audio/AudioDef.h"

namespace velkora {
namespace {

using enum tAudioProcessingType;

constexpr const char* cStoppedMessage = "Recording stopped due to an error!\ntAudioInputProcess.ProcessCallback:";
constexpr int cMeterFallPerBlock = 2;
/// Callbacks come in bursts, so the clock only nudges the steady count of blocks.
constexpr double cClockWeight = 0.2;
/// Over twenty seconds. Only a handler that takes no blocks at all lets so many gather.
constexpr int cMaxPostedBlocks = 512;

/// In dB: the amplitude of a sine with the block's power.
int GetBufferLevel(const tAudioBlock& aBlock)
{
    // A sine of full scale has a mean square of 0.5, so its energy over 2048 samples is 1024. Then
    // 2 * 1024 / 2048 is 1, which gives 0 dB; a tenth of the amplitude gives -20 dB.
    const double lEnergy = std::inner_product(aBlock.begin(), aBlock.end(), aBlock.begin(), 0.0);
    // Also catches zero, infinity and NaN, whose logarithm could not be rounded to an int.
    if (!std::isnormal(lEnergy))
        return tAudioInputProcess::cSilentLevel;
    return std::max(Round(10 * std::log10(2 * lEnergy / cAudioBlockSize)), tAudioInputProcess::cSilentLevel);
}

} // namespace

void tAudioInputProcess::AddRecordedSamples(std::span<const float> aSamples)
{
    // The samples may come in pieces of any size. With 2000 gathered and 512 arriving, 48 complete
    // the block, which is processed, and the other 464 begin the next.
    while (!aSamples.empty() && !fStopIt) {
        const std::size_t lCount = std::min(aSamples.size(), fBlock.size() - fSamplesInBlock);
        std::ranges::copy(aSamples.first(lCount), fBlock.begin() + fSamplesInBlock);
        aSamples = aSamples.subspan(lCount);
        // At least one sample was added, so this is 0 only when the block is full.
        fSamplesInBlock = (fSamplesInBlock + lCount) % fBlock.size();
        if (fSamplesInBlock > 0)
            continue;

        // After a failure the samples are dropped until StartStream clears the flag.
        fStopIt =
            !Guarded([this] { return cStoppedMessage + PitchDetect.GetDebugInfo(); }, [this] { ProcessCallback(); });
        // A stream cannot be ended from inside its own callback.
        if (fStopIt)
            RunQueued(fRecording, [this] { Stop(); });
    }
}

void tAudioInputProcess::ProcessCallback()
{
    // Taken for every type, so that the average stays in step when the type changes during a
    // recording.
    const int lTimeStamp = NextTimeStamp();
    switch (fProcessingType) {
    case aptPitchRealTime:
    case aptPitchSlow: fHasPitchEvent ? DetectPitch(lTimeStamp) : PostBlock(lTimeStamp); break;
    case aptClaps: RhythmDetect.Findclap(fBlock, lTimeStamp); break;
    case aptNone: break;
    }
    // A louder block shows at once. With the meter at -20, silence gives -22, then -24.
    SetPeakValue(std::max(GetBufferLevel(fBlock), fPeakmeterDB - cMeterFallPerBlock));
}

int tAudioInputProcess::NextTimeStamp()
{
    const int lNow = OSGetTickCount();
    // With an average of 1000, a BufferLength of 46 and a clock at 1060, 1046 is expected and the
    // clock adds a fifth of the other 14. The average becomes 1048.8 and the stamp 1049. The
    // average keeps its fraction, so rounding errors do not add up.
    const double lExpected = fAvgTimeStamp + tAudioDef::GetSampleRateParameters().BufferLength;
    fAvgTimeStamp = fAvgTimeStamp < 1 ? lNow : std::lerp(lExpected, double(lNow), cClockWeight);
    return Round(fAvgTimeStamp);
}

void tAudioInputProcess::SetOnPitchData(tPitchNotifyEvent aEvent)
{
    fOnPitchData = std::move(aEvent);
    // The stream's thread looks at this flag only; fOnPitchData itself stays with the main thread.
    fHasPitchEvent = fOnPitchData != nullptr;
}

void tAudioInputProcess::DetectPitch(int aTimeStamp)
{
    if (tArrayOfPitchData lItems = PitchDetect.GetMidiTone(fBlock, aTimeStamp); !lItems.empty())
        RunQueued(fRecording, [this, lPitchList = std::move(lItems)] { DeliverPitchData(lPitchList); });
}

void tAudioInputProcess::DeliverPitchData(const tArrayOfPitchData& aPitchList)
{
    Guarded(QString(cStoppedMessage) + " Error calling OnPitchData", [&] {
        try {
            Fire(fOnPitchData, aPitchList);
        } catch (...) {
            // Before the report, so that the blocks that are queued already do not repeat it.
            Stop();
            // Stop leaves deliveries queued under fRecording alive, so they are cancelled here.
            fRecording.Renew();
            throw;
        }
    });
}

void tAudioInputProcess::PostBlock(int aTimeStamp)
{
    if (!gMessageHandler)
        return;
    const std::scoped_lock lLock(fPostedLock);
    // When the queue is full the oldest block goes. The first number rises with it, so the others
    // keep the numbers already posted.
    if (CountOf(fPostedBlocks) == cMaxPostedBlocks) {
        fPostedBlocks.pop_front();
        ++fFirstPostedNumber;
    }
    fPostedBlocks.push_back(fBlock);
    gMessageHandler->PostMessage(cRecordedBlockMessage, fFirstPostedNumber + CountOf(fPostedBlocks) - 1, aTimeStamp);
}

std::optional<tAudioBlock> tAudioInputProcess::TakeRecordedBlock(int aBlockNumber)
{
    const std::scoped_lock lLock(fPostedLock);
    // Negative for a block that was dropped, was taken or belongs to an earlier recording.
    const int lIndex = aBlockNumber - fFirstPostedNumber;
    if (!IsValidIndex(fPostedBlocks, lIndex))
        return std::nullopt;
    const tAudioBlock lBlock = fPostedBlocks[lIndex];
    // Older blocks go too. With a first number of 10, taking 12 removes 10, 11 and 12, and the
    // first number becomes 13.
    fPostedBlocks.erase(fPostedBlocks.begin(), fPostedBlocks.begin() + lIndex + 1);
    fFirstPostedNumber = aBlockNumber + 1;
    return lBlock;
}

void tAudioInputProcess::SetPeakValue(int aLevel)
{
    fPeakmeterDB = aLevel;
    // Tied to fLifetime, not fRecording, so that the silent level of a stop still arrives when
    // fRecording is renewed. The level is read on delivery, so a late event reports the newest
    // one.
    RunQueued(fLifetime, [this] {
        Fire(OnPeakMeter1, fPeakmeterDB.load());
        Fire(OnPeakMeter2, fPeakmeterDB.load());
        Fire(OnPeakMeter3, fPeakmeterDB.load());
    });
}

} // namespace velkora
