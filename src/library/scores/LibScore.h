#pragma once

#include "foundation/streams/Stream.h"
#include "foundation/time/DateTime.h"
#include "foundation/types/Versions.h"
#include "library/scores/ScoreTypes.h"
#include "music/metre/MetreTypes.h"
#include "music/tones/Diatonic.h"

#include <QByteArray>
#include <QString>

namespace velkora {

class tVoiceListEdit;
class tVoiceListStaff;

inline constexpr int cDefaultScoreTempo = 120;
/// The row of a score that no database holds.
inline constexpr std::int64_t cNoRow = -1;

/// What a library lists, filters and sorts by without decoding a score.
struct tScoreHeader {
    QString Title;
    QString Composer;
    QString Creator;
    QString Category;
    int Key = 0; ///< The key signature.
    tScaleMode ScaleMode = tScaleMode::scmMajor;
    int Tempo = cDefaultScoreTempo; ///< In beats of the metre.
    tTimeSignatureIndex TimeSignature = tTimeSignatureIndex::ts4_4;
    int BarCount = 0;
    int VoiceCount = 0; ///< Without the chord voice.
    int EditVoiceIndex = -1;
    bool Chords = false;
    tSwingPlayV5file PlayInSwing = 0;
    tDateTime TimeStamp = 0;
    std::int64_t RowId = cNoRow;
    std::uint32_t BlobHash = 0;
};

/// One score of a library: its stored bytes (the blob), a header, and the voices, which are decoded on first use.
///
/// The blob is the master copy. Editing leaves the unique id alone; only `Stamp` gives a score a new one.
class tLibScore {
public:
    /// For the libraries. Others get a score from `tScoreLibraryBase::CreateNewScore`.
    tLibScore(tScoreHeader aHeader, QByteArray aBlob);
    ~tLibScore();
    Q_DISABLE_COPY_MOVE(tLibScore)

    static tLibScorePtr CreateNew(const QString& aCreator);
    /// The same score under the same id, but in no row.
    static tLibScorePtr CreateCopy(const tLibScore& aSource);
    /// Takes the header and the blob, and drops the decoded voices.
    void Assign(const tLibScore& aSource);

    // Identity

    tScoreID UniqueId() const;
    /// Also accepts an id whose time was rounded the other way at an exact half.
    bool CompareID(tScoreID aID) const;
    /// Sets the time stamp and hashes the blob.
    void Stamp(tDateTime aTimeStamp);
    tDateTime TimeStamp() const { return fHeader.TimeStamp; }
    void SetTimeStamp(tDateTime aValue) { fHeader.TimeStamp = aValue; }
    std::uint32_t BlobHash() const { return fHeader.BlobHash; }
    std::int64_t RowId() const { return fHeader.RowId; }
    void SetRowId(std::int64_t aValue) { fHeader.RowId = aValue; }

    // The header

    const tScoreHeader& Header() const { return fHeader; }
    const QString& Title() const { return fHeader.Title; }
    void SetTitle(const QString& aValue) { fHeader.Title = aValue; }
    const QString& Composer() const { return fHeader.Composer; }
    void SetComposer(const QString& aValue) { fHeader.Composer = aValue; }
    const QString& Category() const { return fHeader.Category; }
    void SetCategory(const QString& aValue) { fHeader.Category = aValue; }
    int Tempo() const { return fHeader.Tempo; }
    void SetTempo(int aValue) { fHeader.Tempo = aValue; }
    bool Chords() const { return fHeader.Chords; }
    void SetChords(bool aValue) { fHeader.Chords = aValue; }
    const QString& Creator() const { return fHeader.Creator; }
    int Key() const { return fHeader.Key; }
    tScaleMode ScaleMode() const { return fHeader.ScaleMode; }
    tTimeSignatureIndex TimeSignature() const { return fHeader.TimeSignature; }
    int BarCount() const { return fHeader.BarCount; }
    int VoiceCount() const { return fHeader.VoiceCount; }
    int EditVoiceIndex() const { return fHeader.EditVoiceIndex; }
    tSwingPlayV5file PlayInSwing() const { return fHeader.PlayInSwing; }
    /// In ticks.
    int BarLength() const;
    int BeatLength() const;

    // The music

    const QByteArray& Blob() const { return fBlob; }
    tVoiceListVersion VoiceListVersion() const;
    /// Never keep the reference: `Assign`, `AssignVoiceList` and a library's `Refresh` drop the list.
    tVoiceListEdit& VoiceList();
    bool IsVoiceListAssigned() const { return fVoiceList != nullptr; }
    /// False when the blob is damaged or of a newer version. `VoiceList` is then empty, and never written back.
    bool IsReadable();
    /// Replaces the music, and updates the header.
    void AssignVoiceList(tVoiceListStaff& aVoiceList);
    /// Does the same after `VoiceList` was edited in place.
    void VoiceListChanged();
    /// Reads a private copy of the music into an empty list.
    bool LoadVoiceListFromBlob(tVoiceListStaff& aVoiceList) const;

    // The voices. An index counts the real voices, the chord voice included; one without a voice gives nothing.

    /// "2", or "1+Chords".
    QString VoiceCountString() const { return VoiceCountString(VoiceCount(), Chords()); }
    static QString VoiceCountString(int aCount, bool aChords);
    /// "Chords", "1.", "2."
    QString VoiceIndexStr(int aIndex);
    bool VoiceIndexHasPitch(int aIndex);
    bool VoiceIndexIsPolyphonic(int aIndex);

    // The record inside a stream. It holds neither the creator nor the edit voice.

    bool ReadFromStream(tStream& aStream);
    /// Converts the score's own blob to that version first. Answers the bytes written.
    int WriteToStream(tStream& aStream, tVoiceListVersion aVersion);

private:
    void Decode();
    void SaveVoiceListToBlob(tVoiceListStaff& aVoiceList, tVoiceListVersion aVersion);
    void UpdateFromVoiceList(const tVoiceListStaff& aVoiceList);

    tScoreHeader fHeader;
    QByteArray fBlob;
    std::unique_ptr<tVoiceListEdit> fVoiceList;
    bool fDecodingFailed = false;
};

} // namespace velkora
