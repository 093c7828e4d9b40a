#pragma once

#include "support/Printers.h"
#include "support/Reports.h"
#include "support/music/Naming.h"
#include "support/score/TestScore.h"

#include <gmock/gmock.h>

namespace velkora::test {

/// A test with a score in 4/4, in which tones and chords can be named.
class tScoreTest : public testing::Test {
protected:
    tScopedTonesNaming fNaming;
    tTestScore fScore;
};

inline QByteArray ScoreBytes(tVoiceListStaff& aScore, tVoiceListVersion aVersion = tVoiceListVersion::vlv80,
                             tVoiceListStreamingOptions aOptions = {})
{
    tMemoryStream lStream;
    aScore.WriteStream(lStream, aVersion, aOptions);
    return lStream.data();
}

/// A score that is read from bytes, and how that went.
struct tLoadedScore : tVoiceListStaff {
    explicit tLoadedScore(const QByteArray& aBytes)
    {
        tMemoryStream lStream(aBytes);
        IsRead = ReadStream(lStream, HasUnknownData);
    }

    bool IsRead = false;
    bool HasUnknownData = false;
};

} // namespace velkora::test
