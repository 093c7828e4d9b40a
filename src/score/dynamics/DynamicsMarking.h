#pragma once

#include <QString>

#include <cstdint>

namespace velkora {

/// The ordinals are stored. From dmPPPPPP to dmFFFFFF each is one degree louder than the one before.
enum class tDynamicsMarking : std::uint8_t {
    dmNone,
    dmPPPPPP,
    dmPPPPP,
    dmPPPP,
    dmPPP,
    dmPP,
    dmP,
    dmMP,
    dmM,
    dmMF,
    dmF,
    dmFF,
    dmFFF,
    dmFFFF,
    dmFFFFF,
    dmFFFFFF,
    dmFP,
    dmPF,
    dmS,
    dmZ,
    dmSF,
    dmSFZ,
    dmSFF,
    dmSFFZ,
    dmSFP,
    dmSFZP,
    dmSFPP,
    dmR,
    dmRF,
    dmRFZ,
    dmFZ,
    dmNiente
};

/// A word printed before a marking.
enum class tDynamicsOtherMarking : std::uint8_t { domNone, domPiu, domMeno, domPoco, domMolto };

/// The dynamic in force wherever none is known.
inline constexpr tDynamicsMarking cDefaultDynamics = tDynamicsMarking::dmM;

/// The MIDI velocities that dynamics can give a note.
inline constexpr int cMinDynamicsVelocity = 10;
inline constexpr int cMaxDynamicsVelocity = 127;

/// "mf", "sfz": also the name of the marking's MusicXML element.
QString MarkingName(tDynamicsMarking aMark);
/// 0 for the accents (sfz, fp), which have no loudness of their own.
int MarkingVelocity(tDynamicsMarking aMark);
/// dmNone for a name that is no marking's.
tDynamicsMarking MarkingFromName(const QString& aName);

/// "più ", "meno ": each ends in a blank.
QString OtherMarkingName(tDynamicsOtherMarking aMark);
/// domNone for a name that is no such word. The closing blank counts.
tDynamicsOtherMarking OtherMarkingFromName(const QString& aName);

} // namespace velkora
