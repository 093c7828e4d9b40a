#include "support/library/TestLibrary.h"

#include "foundation/files/Paths.h"
#include "foundation/time/Clock.h"
#include "score/chords/VoiceChordLeadSheet.h"
#include "support/score/TestScore.h"

namespace velkora::test {

tLibScorePtr MakeScore(const QString& aTitle, const QStringList& aVoices)
{
    tTestScore lVoices;
    tSystem& lStaves = lVoices.SheetParams().Staves();
    const bool lHasChords = aVoices.value(0).contains(':');
    if (lHasChords)
        lVoices.Write<tVoiceChordLeadSheet>(aVoices.front());
    for (int lStave = 0; const QString& lText : aVoices.mid(lHasChords ? 1 : 0)) {
        if (!lStaves.HasIndex(lStave))
            lStaves.AddStave(tClefType::ctG);
        lVoices.Write(lText).SetStaffDestStave(lStave++);
    }

    tLibScorePtr lScore = tLibScore::CreateNew("Teacher");
    lScore->AssignVoiceList(lVoices);
    lScore->SetTitle(aTitle);
    lScore->SetChords(lHasChords);
    lScore->Stamp(Now());
    return lScore;
}

QStringList Titles(const tScoreList& aScores)
{
    QStringList lTitles;
    for (const tLibScorePtr& lScore : aScores)
        lTitles += lScore->Title();
    return lTitles;
}

QString FactoryDatabasePath()
{
    return gPath.GetResourcesFolder() + "SongDatabase/songdatabase.db";
}

QString tLibraryTest::PathOf(const QString& aFileName)
{
    return gPath.GetDataFolder() + aFileName;
}

} // namespace velkora::test
