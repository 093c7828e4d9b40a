/*
 * Keeps a score as stored bytes and a header, and decodes the voices when they are first asked
 * for. Edits made in place reach the bytes through `VoiceListChanged`, while `AssignVoiceList`
 * brings in another list; both then refresh the header from the music. Neither touches the hash or
 * the time stamp, from which the id is computed, so `Stamp` has to follow when an edited score
 * needs a new id. If decoding fails, callers get an empty list and the bytes stay as they were.
 */
#include "library/scores/LibScore.h"

#include "foundation/core/Check.h"
#include "foundation/core/Guarded.h"
#include "foundation/core/Numbers.h"
#include "foundation/streams/Checksums.h"
#include "foundation/texts/Texts.h"
#include "foundation/time/Clock.h"
#include "library/TextIds.h"
#include "music/metre/TimeSignatureList.h"
#include "music/records/FileV6.h"
#include "score/chords/VoiceChordQuality.h"
#include "score/lists/VoiceListEdit.h"

namespace velkora {
namespace {

/// Every stored score id depends on it: never change it.
constexpr std::uint32_t cBlobHashSeed = 0x534F4E47;
constexpr int cDecisecondsPerDay = cSecondsPerDay * 10;

// The hash fills the upper 32 bits and the time the lower 32. The hash is widened before the
// shift, and the time is cut to 32 bits so that it cannot spill into the hash. Day 5000 is
// 4,320,000,000 deciseconds, which leaves 25,032,704.
tScoreID MakeID(std::uint32_t aBlobHash, std::int64_t aDeciseconds)
{
    return tScoreID{aBlobHash} << 32 | static_cast<std::uint32_t>(aDeciseconds);
}

} // namespace

tLibScore::tLibScore(tScoreHeader aHeader, QByteArray aBlob)
    : fHeader(std::move(aHeader))
    , fBlob(std::move(aBlob))
{
}

// Defined here because the header only forward declares `tVoiceListEdit`, and the `unique_ptr`
// needs the complete type to delete it.
tLibScore::~tLibScore() = default;

tLibScorePtr tLibScore::CreateNew(const QString& aCreator)
{
    auto lScore = std::make_shared<tLibScore>(tScoreHeader{.Creator = aCreator, .TimeStamp = Now()}, QByteArray());
    // Fills the header from a freshly made list. The blob stays empty, which
    // `LoadVoiceListFromBlob` accepts as a score without stored music.
    lScore->UpdateFromVoiceList(lScore->VoiceList());
    return lScore;
}

// Copies the bytes, not the decoded voices, so edits not yet passed to `VoiceListChanged` are
// missing from the copy.
tLibScorePtr tLibScore::CreateCopy(const tLibScore& aSource)
{
    auto lCopy = std::make_shared<tLibScore>(aSource.fHeader, aSource.fBlob);
    lCopy->SetRowId(cNoRow);
    return lCopy;
}

// Takes the row id along with the header, unlike `CreateCopy`. The decoded list belongs to the old
// blob and has to go.
void tLibScore::Assign(const tLibScore& aSource)
{
    fHeader = aSource.fHeader;
    fBlob = aSource.fBlob;
    fVoiceList.reset();
}

tScoreID tLibScore::UniqueId() const
{
    return MakeID(BlobHash(), DaysToDeciseconds(TimeStamp()));
}

bool tLibScore::CompareID(tScoreID aID) const
{
    // The time stamp counts days, so half a day is 432,000 deciseconds.
    return aID == UniqueId() || aID == MakeID(BlobHash(), Round<std::int64_t>(TimeStamp() * cDecisecondsPerDay));
}

// Hashes the blob as it stands, so changes to the music must be written to it beforehand.
void tLibScore::Stamp(tDateTime aTimeStamp)
{
    fHeader.TimeStamp = aTimeStamp;
    fHeader.BlobHash = fBlob.isEmpty() ? 0 : MurmurHash3_x86_32(fBlob, cBlobHashSeed);
}

int tLibScore::BarLength() const
{
    return tTimeSignatureList::GetBarLength(TimeSignature());
}

int tLibScore::BeatLength() const
{
    return tTimeSignatureList::GetBeatLength(TimeSignature());
}

// The first byte of the blob holds its version, so this needs no decoding. An empty blob has no
// first byte to read.
tVoiceListVersion tLibScore::VoiceListVersion() const
{
    return fBlob.isEmpty() ? tVoiceListVersion::vlvNotSet : tVoiceListStaff::ByteToVoiceListVersion(fBlob.front());
}

tVoiceListEdit& tLibScore::VoiceList()
{
    if (!fVoiceList)
        Decode();
    return *fVoiceList;
}

void tLibScore::Decode()
{
    fVoiceList = std::make_unique<tVoiceListEdit>();
    fDecodingFailed = !LoadVoiceListFromBlob(*fVoiceList);
    if (fDecodingFailed) {
        // A failed read may have filled part of the list, so a new empty one replaces it.
        // Returning here also keeps the header's bar count.
        fVoiceList = std::make_unique<tVoiceListEdit>();
        return;
    }

    const int lBarCount = fVoiceList->BarCount();
    Check(lBarCount == BarCount() || !fVoiceList->TimeSignature().HasRhythm(),
          "_WARNINTERNAL_tLibScore.GetVoiceList: Title:%s fBarCount:%d <> Blob.VoiceList.BarCount:%d", Title(),
          BarCount(), lBarCount);
    // The music decides the bar count, even when the header disagreed.
    fHeader.BarCount = lBarCount;
}

bool tLibScore::IsReadable()
{
    // Called for its effect: the flag says nothing about the present blob until decoding has run.
    VoiceList();
    return !fDecodingFailed;
}

bool tLibScore::LoadVoiceListFromBlob(tVoiceListStaff& aVoiceList) const
{
    if (fBlob.isEmpty())
        return true;

    // Starts as false, so a read that does not finish counts as failed.
    bool lWasRead = false;
    Guarded("tLibScore.LoadVoiceListFromBlob", [&] {
        tMemoryStream lStream(fBlob);
        bool lHasUnknownData = false;
        lWasRead = aVoiceList.ReadStream(lStream, lHasUnknownData);
    });
    return lWasRead;
}

void tLibScore::SaveVoiceListToBlob(tVoiceListStaff& aVoiceList, tVoiceListVersion aVersion)
{
    tMemoryStream lStream;
    // Replaces the blob only if something was written, so an empty result keeps the old music.
    if (aVoiceList.WriteStream(lStream, aVersion) > 0)
        fBlob = lStream.data();
}

void tLibScore::AssignVoiceList(tVoiceListStaff& aVoiceList)
{
    SaveVoiceListToBlob(aVoiceList, tVoiceListVersion::vlv80);
    UpdateFromVoiceList(aVoiceList);
    // Last, because it may be the very list that was passed.
    fVoiceList.reset();
}

void tLibScore::VoiceListChanged()
{
    // After a failed decoding the list is empty, and writing it would destroy the bytes that could
    // not be read.
    if (!fVoiceList || fDecodingFailed)
        return;
    SaveVoiceListToBlob(*fVoiceList, tVoiceListVersion::vlv80);
    UpdateFromVoiceList(*fVoiceList);
}

// Title, tempo and the `Chords` flag are not derived from the list and keep their values.
void tLibScore::UpdateFromVoiceList(const tVoiceListStaff& aVoiceList)
{
    fHeader.EditVoiceIndex = aVoiceList.SelectedVoiceIndex();
    fHeader.Key = aVoiceList.Key().Signature();
    fHeader.ScaleMode = aVoiceList.Key().Scale();
    fHeader.TimeSignature = aVoiceList.TimeSignature().Index();
    fHeader.BarCount = aVoiceList.BarCount();
    fHeader.PlayInSwing = SwingToV5(aVoiceList.Swing8th(), aVoiceList.Swing16th());
    fHeader.VoiceCount = aVoiceList.CountRealVoices(false);
}

QString tLibScore::VoiceCountString(int aCount, bool aChords)
{
    return QString::number(aCount) + (aChords ? '+' + Text(text::ChordsVoice) : QString());
}

QString tLibScore::VoiceIndexStr(int aIndex)
{
    const tStaffVoiceArray lVoices = VoiceList().RealVoices();
    if (!IsValidIndex(lVoices, aIndex))
        return {};
    if (IsChordVoice(*lVoices[aIndex]))
        return Text(text::ChordsVoice);
    // Counts the note voices up to and including this one, so numbers start at 1 and skip chords.
    // For notes, chords, notes, index 2 gives "2.".
    const auto lNumber = std::count_if(lVoices.begin(), lVoices.begin() + aIndex + 1,
                                       [](const tVoiceStaffPtr& aVoice) { return !IsChordVoice(*aVoice); });
    return QString::number(lNumber) + '.';
}

// Judges by the clef alone; a voice without a stave has no pitch here.
bool tLibScore::VoiceIndexHasPitch(int aIndex)
{
    using enum tClefType;
    const tVoiceStaffPtr lVoice = VoiceList().RealVoices(aIndex);
    return lVoice && lVoice->HasStave() && IsAnyOf(lVoice->GetStave()->ClefType(), ctG, ctF, ctC, ctG_8vb);
}

bool tLibScore::VoiceIndexIsPolyphonic(int aIndex)
{
    const tVoiceStaffPtr lVoice = VoiceList().RealVoices(aIndex);
    return lVoice && lVoice->IsPolyphonic();
}

} // namespace velkora
