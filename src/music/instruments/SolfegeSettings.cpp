/*
 * Works out which MIDI tones a row of solfege buttons covers. The first tone and the number of
 * buttons follow from step I, the octave offset and the options, and the highest tone follows from
 * those two.
 */
#include "music/instruments/SolfegeSettings.h"

#include "foundation/core/Enums.h"
#include "foundation/core/Format.h"
#include "music/tones/Diatonic.h"

namespace velkora {

using enum tSolfegeOption;

QString DebugOutput(tSolfegeOptions aOptions)
{
    // The names must stand in the order of the enum.
    constexpr auto cNames =
        EnumNames<tSolfegeOption>("TwoOctaves", "AddTopTone", "PrefRomanTonenaming", "StickyUpdate");
    QString lList;
    for (const tSolfegeOption lOption : aOptions)
        lList += cNames.Name(lOption) + ",";
    return lList.isEmpty() ? lList : "[" + lList + "]";
}

bool tSolfegeSettings::GetOption(tSolfegeOption aOption) const
{
    return Options.Contains(aOption);
}

void tSolfegeSettings::SetOption(tSolfegeOption aOption, bool aValue)
{
    Options.Set(aOption, aValue);
}

int tSolfegeSettings::GetFirstButtonTone() const
{
    return KeyStepI + cSemitonesPerOctave * OctaveOffsetFromStepI;
}

int tSolfegeSettings::GetHighestButtonTone() const
{
    // The last button is included, so 12 buttons from 60 end at 71.
    return GetFirstButtonTone() + GetButtonCount() - 1;
}

int tSolfegeSettings::GetButtonCount() const
{
    // The top tone closes the octave: 13 buttons for one octave, 25 for two.
    return cSemitonesPerOctave * (GetOption(soTwoOctaves) ? 2 : 1) + (GetOption(soAddTopTone) ? 1 : 0);
}

QString tSolfegeSettings::DebugStr() const
{
    return OSFormat("KeyStepI=%d, OctaveOffset=%d, [%s]", KeyStepI, OctaveOffsetFromStepI, DebugOutput(Options));
}

} // namespace velkora
