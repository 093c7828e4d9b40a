#pragma once

#include "music/notes/NotePosition.h"
#include "music/notes/NoteTypes.h"
#include "score/dynamics/DynamicsMarking.h"

#include <memory>

namespace velkora {

/// The ordinals of these two are stored.
enum class tDynamicsType : std::uint8_t { dtNone, dtMarking, dtWedge, dtLine, dtWords, dtOtherMarking };
enum class tDynamicRangeType : std::uint8_t {
    dcNone,
    dcCrescendo,
    dcDecrescendo,
    dcDiminuendo,
    dcNonCrescendo,
    dcNonDiminuendo
};

/// Where a dynamic starts or stops, and how loud the voice is there.
struct tDynamicsPoint {
    tDynamicsMarking Mark = tDynamicsMarking::dmNone;
    /// In the voice that the dynamics belong to; -1 when unset.
    int NoteIndex = -1;
    tNotePosition Position;
    /// -1 until it is computed.
    int Velocity = -1;
    /// The stop of a range coincides with a marking of the same mark.
    bool HasMarkeringIncluded = false;

    bool HasMarking() const { return Mark != tDynamicsMarking::dmNone; }
    bool IsValid() const;
    /// Sets the mark, and the velocity that the mark stands for.
    void UpdateMarkVelocity(tDynamicsMarking aMark);
    void UpdateMarkVelocity(tDynamicsMarking aMark, int aVelocity);
};

/// One dynamic of a voice, anchored at a note.
class tVoiceDynamics {
public:
    virtual ~tVoiceDynamics() = default;

    /// A blank item of the type; none for dtNone.
    static std::unique_ptr<tVoiceDynamics> CreateClass(tDynamicsType aType);
    virtual std::unique_ptr<tVoiceDynamics> Clone() const = 0;
    virtual tDynamicsType DynamicsType() const = 0;
    /// Whether this kind of item sets the loudness. With `aMustHaveVelocity`, its velocity must be known as well.
    virtual bool HasSoundVelocity(bool aMustHaveVelocity) const;

    /// The words of a words item or a line, or the MusicXML name of a wedge.
    QString Name;
    tNotationPlacement Placement = tNotationPlacement::npNone;
    tDynamicsPoint Point;
    /// The display row under the staff: 0 or 1.
    int Number = 0;
    /// It lies in the bars of an excerpt, but outside its exact range.
    bool Grayed = false;

protected:
    tVoiceDynamics(QString aName, tNotationPlacement aPlacement, int aNoteIndex);
    tVoiceDynamics(const tVoiceDynamics&) = default;
};

/// p, mf, sfz.
class tVoiceDynamicsMarking final : public tVoiceDynamics {
public:
    explicit tVoiceDynamicsMarking(tDynamicsMarking aMark = tDynamicsMarking::dmNone,
                                   tNotationPlacement aPlacement = tNotationPlacement::npNone, int aNoteIndex = -1,
                                   bool aOtherDynamics = false);

    std::unique_ptr<tVoiceDynamics> Clone() const override;
    tDynamicsType DynamicsType() const override { return tDynamicsType::dtMarking; }
    bool HasSoundVelocity(bool aMustHaveVelocity) const override;

    /// The loudness in percent of forte; 0 when the mark alone decides.
    float SoundDynamics() const { return fSoundDynamics; }
    /// Also computes the velocity. `aNoteIndex` is the note that the caller takes the marking to stand on.
    void SetSoundDynamics(int aNoteIndex, float aSoundDynamics);
    /// Sets the sound dynamics that give exactly this velocity.
    void SetSoundVelocity(int aVelocity);
    /// Computes the velocity unless it is known.
    void UpdateSoundDynamics();
    QString GetOtherDynamicsName() const;

    /// The marking was written as free text.
    bool OtherDynamics = false;
    tDynamicsOtherMarking DOM = tDynamicsOtherMarking::domNone;

private:
    float fSoundDynamics = 0;
};

/// A "più" or "meno" that no marking follows.
class tVoiceDynamicsOtherMarking final : public tVoiceDynamics {
public:
    explicit tVoiceDynamicsOtherMarking(tDynamicsOtherMarking aMark = tDynamicsOtherMarking::domNone,
                                        tNotationPlacement aPlacement = tNotationPlacement::npNone,
                                        int aNoteIndex = -1);

    std::unique_ptr<tVoiceDynamics> Clone() const override;
    tDynamicsType DynamicsType() const override { return tDynamicsType::dtOtherMarking; }

    tDynamicsOtherMarking DOM = tDynamicsOtherMarking::domNone;
};

class tVoiceDynamicsWords final : public tVoiceDynamics {
public:
    explicit tVoiceDynamicsWords(QString aWords = {}, tNotationPlacement aPlacement = tNotationPlacement::npNone,
                                 int aNoteIndex = -1);

    std::unique_ptr<tVoiceDynamics> Clone() const override;
    tDynamicsType DynamicsType() const override { return tDynamicsType::dtWords; }
};

/// A dynamic that runs from one note to a later one.
class tVoiceDynamicsRange : public tVoiceDynamics {
public:
    bool HasSoundVelocity(bool aMustHaveVelocity) const override;

    bool IsCrescendo() const;
    bool IsDiminuendo() const;
    bool IsNonCrescendo() const;
    /// The change of loudness over the range, in percent of forte.
    float SoundDynamicsPercent() const;

    /// Ends the range before the given note. `aNumber` must be the number it was started with.
    void UpdateStop(int aNoteIndex, int aNumber, int aStopBarNum);
    /// `aBarNum` is the bar of the stop note, `aStopBarNum` the last bar the range is drawn in (-1 keeps it).
    void UpdateStopAtBar(int aBarNum, int aStopBarNum);
    /// Computes `VelocityCoef` from the two points.
    void UpdateSoundDynamics(int aBarLength);

    tDynamicsPoint PointStop;
    int StopBarNum = -1;
    /// The range ends at the bar line before the bar of its stop note.
    bool StopAtBar = false;
    /// The change of velocity per tick.
    float VelocityCoef = 0;
    tDynamicRangeType RangeType = tDynamicRangeType::dcNone;
    /// Pairs the start with its stop during an import.
    int NumberId = 0;

protected:
    /// The start of the name ("cres", "dim") gives the range type.
    tVoiceDynamicsRange(QString aName, tNotationPlacement aPlacement, int aNoteIndex, int aNumber);
};

/// A hairpin.
class tVoiceDynamicsWedge final : public tVoiceDynamicsRange {
public:
    /// The name is "crescendo" or "diminuendo".
    explicit tVoiceDynamicsWedge(QString aXmlDynamicName = {},
                                 tNotationPlacement aPlacement = tNotationPlacement::npNone, int aNoteIndex = -1,
                                 int aNumber = 0, bool aNiente = false);

    std::unique_ptr<tVoiceDynamics> Clone() const override;
    tDynamicsType DynamicsType() const override { return tDynamicsType::dtWedge; }

    void UpdateStop(int aNoteIndex, int aNumber, int aStopBarNum, bool aNiente);

    /// It grows from silence or dies away to it.
    bool Niente = false;
};

/// Words with a line that shows how far they hold: "cresc. - - -".
class tVoiceDynamicsLine final : public tVoiceDynamicsRange {
public:
    explicit tVoiceDynamicsLine(QString aWords = {}, tNotationPlacement aPlacement = tNotationPlacement::npNone,
                                int aNoteIndex = -1, int aNumber = 0, bool aDashed = false);

    std::unique_ptr<tVoiceDynamics> Clone() const override;
    tDynamicsType DynamicsType() const override { return tDynamicsType::dtLine; }

    bool Dashed = false;
};

} // namespace velkora
