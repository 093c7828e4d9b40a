#pragma once

#include "onsets/Onsets.h"

#include <gtest/gtest.h>

namespace velkora::test {

using onsets::MeasureOnsets;
using onsets::tPartOnsets;
using onsets::UnreportedFaults;

/// Fails the test with each fault of every part.
inline void ExpectEveryPartOnItsBeats(const QByteArray& aDocument, tVoiceListStaff& aImported, const QString& aName)
{
    for (const tPartOnsets& lPart : MeasureOnsets(aDocument, aImported))
        for (const QString& lFault : lPart.Faults)
            ADD_FAILURE() << aName.toStdString() << ": " << lFault.toStdString();
}

} // namespace velkora::test
