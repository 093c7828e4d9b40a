/*
 * Checks which news lines of the site are shown to whom, and how often the news file is fetched. A
 * line consists of fields that each end in a semicolon, a hash sign and the text. The second test
 * runs the program four times against a scripted site and moves the clock.
 */
#include "cloud/site/LiveInfo.h"

#include "foundation/time/Clock.h"
#include "support/Time.h"
#include "support/cloud/ScriptedSite.h"

#include <QDateTime>

#include <gmock/gmock.h>

namespace velkora {
namespace {

using testing::ElementsAre;

QString Day(int aDaysFromToday)
{
    return ToQDateTime(Today() + aDaysFromToday).toString("ddMMyyyy");
}

TEST(InfoCodedData, ShowsAMessageOnlyToThoseItIsMeantFor)
{
    const struct {
        QString Head;
        bool IsShown;
    } cCases[] = {
        {"MD;;;;;;;", true},
        {"M;;;;;;;", false},
        {"WD;;;;;;;", false},
        {"MD;7.0.0;7.2.0;!CN;English_US Deutsch;" + Day(0) + ';' + Day(0) + ';', true},
        {"MD;7.2.1;;;;;;", false},
        {"MD;;7.1.999;;;;;", false},
        {"MD;;;!CN,DK;;;;", false},
        {"MD;;;;Deutsch;;;", false},
        {"MD;;;;;" + Day(1) + ";;", false},
        {"MD;;;;;;" + Day(-1) + ';', false},
    };
    for (const auto& lCase : cCases) {
        const QString lLine = lCase.Head + "#<b>News</b>; #1";
        const tInfoCodedData lInfo = tInfoCodedData::FromString(lLine).value();
        // 0x07020000 is version 7.2.0: inside 7.0.0 to 7.2.0, below 7.2.1 and above 7.1.999.
        EXPECT_EQ(lInfo.ShowInLiveInfo(false, lInfo.IsInMainFilter(0x07020000, "DK", "English_US")), lCase.IsShown)
            << lLine;
        EXPECT_EQ(lInfo.GetAsString(), lLine);
    }
    for (const char* lMalformed : {"MD;;;;;;#x", "#x", "MD;;;;;;;#", "MD;;;;;;;"})
        EXPECT_FALSE(tInfoCodedData::FromString(lMalformed)) << lMalformed;
}

TEST(LiveInfo, IsFetchedOnceADayAndAgainAfterAFailure)
{
    test::tScriptedSite lSite;
    QStringList lShown;
    const auto lStartProgram = [&] {
        tLiveInfo lInfo;
        lInfo.GetInfoText([&](const QString& aText) { lShown << aText; }, "DK");
        test::FinishRequests();
    };

    lStartProgram();
    lSite.Replies["/download/qv_homeinfo.txt"].Body = "rubbish\r\nMD;;;;;;;#First\r\nMD;;;;;;;#Second\r\n";
    lStartProgram();
    lSite.Replies["/download/qv_homeinfo.txt"].Body = "MD;;;;;;;#Newer";
    lStartProgram();
    test::Advance(cMillisecondsPerDay);
    lStartProgram();

    // The first run gets no text, so the second asks again and shows First, the third repeats it
    // without a request, and the next day brings Newer: three requests in four runs.
    EXPECT_THAT(lShown, ElementsAre("First", "First", "Newer"));
    EXPECT_EQ(lSite.Requests.size(), 3u);
}

} // namespace
} // namespace velkora
