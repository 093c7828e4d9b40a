/*
 * Renders a tMainProfile as text for warnings, adding the score instrument's index only where it
 * has a meaning.
 */
#include "sound/profiles/ProfileTypes.h"

#include "foundation/core/Format.h"

namespace velkora {

QString tMainProfile::PrintStr() const
{
    QString lText = OSFormat("ProfileID:%-11s ", cMainProfileNames.Name(ProfileID));
    if (ProfileID == tMainProfileID::ptInstruments)
        lText += OSFormat("ScoreInstrumentIndex:%3d ", ScoreInstrumentIndex);
    return lText;
}

} // namespace velkora
