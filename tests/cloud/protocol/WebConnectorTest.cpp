/*
 * Checks the cloud protocol at three levels: the exact text of commands, the verdict of the reply
 * parser on whole documents, and a connector that talks to a test service. The fixture makes the
 * global HTTP manager, gives the connector the credentials of admin and keeps what OnComplete
 * delivers in fReply, which the tests read once FinishRequests has run. The last test changes the
 * size limit, the site address and the state of the service one after the other, so its steps
 * depend on their order.
 */
#include "cloud/protocol/WebConnector.h"

#include "cloud/TextIds.h"
#include "cloud/http/AsyncHTTP.h"
#include "courses/assignments/Assignment.h"
#include "foundation/core/Exception.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Texts.h"
#include "support/Reports.h"
#include "support/cloud/ScriptedSite.h"
#include "support/cloud/Service.h"

#include <gmock/gmock.h>

namespace velkora {
namespace {

using enum tCloudApiVersion;
using enum tHTTPRequestCommandType;
using enum tWebConnectResult;

TEST(CloudCommands, AreWordedByteForByte)
{
    // The user name goes out in lower case and escaped in the body, while account, name and
    // password become attributes of the request element, where quotes and apostrophes are escaped
    // as well.
    EXPECT_EQ(
        QString(BuildRequestXML(command::GetUser("A&B"), cavRequest, {"s", "u", "\"&'"}, "id")),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<request method=\"getuser\" apiversion=\"?\" clientid=\"id\" "
        "account=\"s\" username=\"u\" password=\"&quot;&amp;&apos;\">\r\n"
        "<user>\r\n  <username>a&amp;b</username>\r\n</user>\r\n</request>");
    // The same command differs by version: under cavApi12 the argument is sent as an id, and a
    // negative one is accepted; under cavApi11 it is sent as a file name. Even the indentation
    // differs, four spaces against two.
    EXPECT_EQ(command::GetTutor("-12", cavApi12).Body, "<tutor>\r\n    <id>-12</id>\r\n</tutor>\r\n");
    EXPECT_EQ(command::GetTutor("12", cavApi11).Body, "<tutor>\r\n  <filename>12</filename>\r\n</tutor>\r\n");
    // The empty first argument adds no element to the body.
    EXPECT_EQ(command::ListUsers({}, "5", "<").Body, "  <timestamp>5</timestamp>\r\n  <cursor>&lt;</cursor>\r\n");
    EXPECT_EQ(command::PostResults({}).Body, "<results>\r\n</results>");
}

TEST(ResponseData, JudgesAReplyAsAWhole)
{
    const auto lOk = [](const char* aContent) {
        return QByteArray("<r status='ok' datetime='1'>") + aContent + "</r>";
    };
    // An element such as new does no harm, but a single result, class, tutor or user that cannot
    // be used spoils the whole reply. The status is compared with its case, so OK fails where ok
    // passes, and datetime is required. A well-formed error with an unlisted code gives
    // weUnknownError, not a parser error.
    const std::pair<QByteArray, tWebConnectResult> cCases[] = {
        {lOk("<new/><tutor version='2.0'/><results><result version='3.0'/></results>"), weNoError},
        {lOk("<results><result><localtime>5</localtime></result></results>"), weParserError},
        {lOk("<class><id>one</id></class>"), weParserError},
        {lOk("<tutor><filename>a</filename><id>x</id></tutor>"), weParserError},
        {lOk("<user/>"), weParserError},
        {"<r status='OK' datetime='1'/>", weParserError},
        {"<r status='ok'/>", weParserError},
        {"<html>", weParserError},
        {"<r status='error' code='999'/>", weUnknownError},
    };
    for (const auto& [lDocument, lResult] : cCases)
        EXPECT_EQ(tResponseData::ParseXML(lDocument).Result, lResult) << lDocument.constData();
    // Code, message and the additional element are joined, the last one in brackets: 150, x and y.
    EXPECT_EQ(
        tResponseData::ParseXML("<r status='error' code='150' message='x'><additional>y</additional></r>").ErrorMessage,
        "Error: 150 x (y)");
}

class WebConnector : public testing::Test {
protected:
    WebConnector()
    {
        gAsyncHTTPManager = std::make_unique<tAsyncHTTPManager>();
        // The name carries blanks while the password is looked up for the bare name.
        fConnector.SetCredentials({"school", " admin ", fService.Password("school", "admin")});
        fConnector.OnComplete = [this](auto, const tResponseData& aData) { fReply = aData; };
    }
    // A destructor body runs before the members are destroyed, so the manager is gone before the
    // connector, fReply and the service.
    ~WebConnector() override { gAsyncHTTPManager.reset(); }

    // Sends one command, lets the requests finish and expects success. The result refers to
    // fReply, which the next completion overwrites, so a caller copies what it needs before
    // running another command.
    const tResponseData& Run(const tCloudCommand& aCommand)
    {
        EXPECT_TRUE(fConnector.Send(aCommand));
        test::FinishRequests();
        EXPECT_EQ(fReply.Result, weNoError) << cCommandWireNames.Name(aCommand.Type) << ' ' << fReply.ErrorMessage;
        return fReply;
    }

    test::tService fService;
    tWebConnector fConnector;
    tResponseData fReply;
};

TEST_F(WebConnector, SpeaksEveryCommandWithTheServer)
{
    // ListTutors is refused before CheckAccount has run and is accepted further down, so the
    // account check has to stay the first command that is sent.
    EXPECT_FALSE(fConnector.Send(command::ListTutors()));
    EXPECT_EQ(fConnector.GetLastRequestResult(ctListTutors), weAPIInvalid);
    Run(command::CheckAccount());
    EXPECT_EQ(Run(command::GetAccountInfo()).AccountInfo.Title, "Riverside Music School");

    Run(command::CreateUser("<user><username>eve</username><password>p</password></user>"));
    Run(command::EditUser("<user><username>eve</username><email>e</email></user>"));
    EXPECT_EQ(Run(command::GetUser("Eve")).Username, "eve");
    EXPECT_EQ(Run(command::ListUsers("2", "0", {})).Username, "cleo");
    Run(command::DeleteUser("eve"));

    // Zero, 0xFF and a less-than sign, 99 times over, make 297 bytes that plain XML text could not
    // carry. The explicit length 3 keeps the leading zero from ending the literal.
    const QByteArray cBytes = QByteArray("\0\xFF<", 3).repeated(99);
    // 1 shifted by 50 does not fit into 32 bits, so the local time has to travel as a 64-bit
    // number.
    Run(command::PostResults({{.Localtime = 1LL << 50, .DataVersion = tResultDataVersion::rdv21, .DataBin = cBytes}}));
    Run(command::DeleteResults("admin", 1LL << 50, true));
    // Deleting leaves the result on the service: it still comes back, marked as deleted and with
    // its bytes and version intact.
    const tXMLresultData lResult = Run(command::GetResults({{"admin", 0}})).UserResultList.at(0).ResultList.at(0);
    EXPECT_TRUE(lResult.Deleted && lResult.DataBin == cBytes && lResult.DataVersion == tResultDataVersion::rdv21);

    // The top bit is set, so the id is negative when read as signed. The list has to return it
    // unsigned, while DeleteTutor at the end sends its signed decimal form.
    constexpr std::uint64_t cCourseID = 0xFEDCBA9876543210;
    Run(command::PostTutor({"A & B", "A.tut", "Me", cCourseID, -1, cBytes}, false));
    EXPECT_EQ(Run(command::ListTutors()).TutorList.Items.at(0).TutorID, cCourseID);
    EXPECT_EQ(Run(command::GetTutor("A.tut", cavApi12)).TutorList.Items.at(0).DataBin, cBytes);

    const int lClassID = Run(command::CreateClass("<Brass>")).ClassList.at(0).ClassID;
    Run(command::EditClass({"Winds", lClassID}));
    EXPECT_EQ(Run(command::ListClasses()).ClassList.size(), 3u);
    tAssignment lAssignment{tAssignmentTypeID::AssignmentClass(lClassID), {cCourseID}, 1};
    Run(command::AddAssignment(lAssignment));
    lAssignment.Deadline = "Friday";
    Run(command::EditAssignment(lAssignment));
    // The deadline was sent as Friday but is looked for in lower case.
    EXPECT_TRUE(Run(command::ListAssignments()).Document.contains("friday"));
    Run(command::RemoveAssignment(1));

    tXMLassetData lAsset =
        Run(command::CreateAsset({{}, "logo", tAssetScope::ascClass, lClassID, -1, "<", cBytes})).AssetList.at(0);
    Run(command::EditAsset(lAsset));
    EXPECT_EQ(Run(command::ListAssets({"logo"})).AssetList.at(0).Version, 2);
    EXPECT_EQ(Run(command::GetAssets({lAsset.UniqueID})).AssetList.at(0).ClassID, lClassID);
    Run(command::DeleteAsset(lAsset.UniqueID, "logo", lAsset.Scope));
    Run(command::DeleteClass(lClassID));
    Run(command::DeleteTutor(QString::number(static_cast<std::int64_t>(cCourseID)), cavApi12));
}

TEST_F(WebConnector, SendsNameAndPasswordWithoutTheControlCharactersAroundThem)
{
    // The octal escapes frame the name with the characters 1 and 27, and the password stands
    // between a tab and 0x7F.
    fConnector.SetCredentials({"school", "\001admin\033", '\t' + fService.Password("school", "admin") + '\x7f'});
    EXPECT_EQ(fConnector.Credentials().Username, "admin");
    Run(command::CheckAccount());
}

TEST_F(WebConnector, ARequestKeepsTheCompletionHandlerThatWasSetWhenItWasMade)
{
    QStringList lCalls;
    // Both requests below are made while this handler is set. It is called once, after the two of
    // them, and replacing it in between has no effect until the next request.
    fConnector.OnAllCommandRequestsComplete = [&] { lCalls << "first"; };
    fConnector.Send(command::CheckAccount());
    fConnector.LogIn({"school", "anna", fService.Password("school", "anna")}, {});
    fConnector.OnAllCommandRequestsComplete = [&] { lCalls << "second"; };
    test::FinishRequests();
    EXPECT_EQ(lCalls, QStringList{"first"});

    fConnector.Send(command::CheckAccount());
    test::FinishRequests();
    EXPECT_EQ(lCalls, QStringList({"first", "second"}));
}

TEST_F(WebConnector, TellsHowEachCommandEnded)
{
    fConnector.LogIn({"school", "anna", "wrong"}, [&](const tResponseData& aData) { fReply = aData; });
    test::FinishRequests();
    EXPECT_EQ(fReply.Result, weInvalidPassword);

    test::ExpectReport("tWebConnector.DoOnComplete");
    // The handler passed here only throws, so it is OnComplete that fills fReply with
    // weInvalidData.
    fConnector.Send(command::CheckAccount(), [](const auto&) { Raise("unusable"); });
    test::FinishRequests();
    EXPECT_EQ(fReply.Result, weInvalidData);

    fConnector.Send(command::ListClasses());
    fConnector.CancelAllRequests();
    EXPECT_EQ(fConnector.GetLastRequestResult(ctListClasses), weUserCancel);

    // The service answered: a reply too long to read is no lost connection.
    fConnector.MaxReplySize = 100;
    fConnector.Send(command::ListClasses());
    test::FinishRequests();
    EXPECT_EQ(fReply.Result, weParserError);
    EXPECT_EQ(fReply.ErrorMessage, Text(text::CloudReplyTooLarge, 0));
    fConnector.MaxReplySize = tAsyncHTTPSend::cMaxResponseSize;

    // Nor is a reply that a proxy cuts half way.
    test::tScriptedSite lProxy;
    // Twenty bytes end right after the word ok, before its closing quote, so not even the first
    // element is complete.
    lProxy.Answer = [](const auto&) {
        return test::tScriptedSite::tReply{.Body = "<response status='ok' datetime='5'>", .BreakOffAfter = 20};
    };
    gProductSettings.SetValue("CloudSite", lProxy.Address());
    fConnector.Send(command::ListClasses());
    test::FinishRequests();
    EXPECT_EQ(fReply.Result, weParserError);
    EXPECT_EQ(fReply.ErrorMessage, Text(text::CloudReplyBrokeOff));
    // The address has to lead back to the service before that is stopped; otherwise the last
    // command would still reach the proxy.
    gProductSettings.SetValue("CloudSite", fService.Server().BaseAddress());

    fService.Server().Stop();
    fConnector.Send(command::ListClasses());
    test::FinishRequests();
    EXPECT_EQ(fReply.Result, weNoConnection);
}

} // namespace
} // namespace velkora
