/*
 * Drives a running server over real HTTP on loopback and checks its replies, the files it leaves
 * in its data folder and how it behaves over a restart. A fixture gives each test a fresh
 * temporary folder and a started server; well-formed requests go through an HTTP client library,
 * while cut-off or malformed ones are written to a raw socket. Tests that need accounts or
 * database limits reach the store through WithStore. Restart tests stop the fixture's server
 * before starting a second one on the same folder and port, so the fixture's client reaches the
 * successor.
 */
#include "server/Server.h"

#include "cloud/site/UpdateCheck.h"
#include "foundation/core/Enums.h"
#include "foundation/files/Paths.h"
#include "foundation/files/TextFiles.h"
#include "foundation/settings/ContactInfo.h"
#include "foundation/settings/ProductSettings.h"
#include "foundation/texts/Languages.h"
#include "foundation/texts/Texts.h"
#include "server/Roster.h"
#include "support/Files.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gmock/gmock.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velkora::server {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Server : public testing::Test {
protected:
    // Every test body finds the server already listening, so files it puts in the folder
    // afterwards meet a running server.
    Server() { fServer.Start(); }

    // A new client for each call keeps no connection open across a restart. The address is read
    // from fServer even after it was stopped, which is why a successor must take over its port.
    httplib::Client Client() const { return httplib::Client(fServer.BaseAddress().toStdString()); }

    /// Sends the head of a request and no more, and answers what comes back until the server closes.
    std::string HeadersOnly(const std::string& aHead) const
    {
        const int lSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in lAddress{.sin_family = AF_INET, .sin_port = htons(QUrl(fServer.BaseAddress()).port())};
        lAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // If the server neither answers nor closes, recv fails after 30 seconds and the loop ends
        // with what came so far, so a test fails instead of hanging.
        const timeval cSafetyBound{.tv_sec = 30};
        setsockopt(lSocket, SOL_SOCKET, SO_RCVTIMEO, &cSafetyBound, sizeof cSafetyBound);
        std::string lReply;
        // MSG_NOSIGNAL keeps a connection the server has already closed from ending the test
        // process with SIGPIPE. A failed connect or a partial send yields an empty reply, which no
        // expected status line matches.
        if (connect(lSocket, reinterpret_cast<const sockaddr*>(&lAddress), sizeof lAddress) == 0
            && send(lSocket, aHead.data(), aHead.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(aHead.size())) {
            std::array<char, 4096> lBlock{};
            // recv gives 0 when the server closes and -1 on an error or the time limit; both end
            // the loop.
            for (ssize_t lRead; (lRead = recv(lSocket, lBlock.data(), lBlock.size(), 0)) > 0;)
                lReply.append(lBlock.data(), static_cast<std::size_t>(lRead));
        }
        close(lSocket);
        return lReply;
    }

    // Declared before fServer, so the folder exists when the server is built and is removed only
    // after the server is gone.
    QTemporaryDir fFolder;
    tServer fServer{{.DataFolder = fFolder.path()}};
};

TEST_F(Server, ServesTheSiteAndNothingBesideIt)
{
    EXPECT_THAT(Client().Post("/download/qv_homeinfo.txt")->body, testing::StartsWith("MD;"));
    // An open range starting at byte 39 returns the last two bytes, so this also pins the file's
    // length at 41 bytes.
    EXPECT_EQ(Client().Get("/download/qv_download_file_info.txt", {{"Range", "bytes=39-"}})->body, "t\n");
    EXPECT_THAT(Client().Get("/cloud/userpw-reset")->body, HasSubstr("password"));
    // The site lies in a folder below the data folder, so one step up would reach the database.
    // The step is tried plain, percent-encoded and with encoded backslashes; the last path names a
    // folder, which must not be listed.
    for (const char* lPath : {"/../cloud.db", "/%2e%2e/cloud.db", "/download/..%5c..%5ccloud.db", "/download/"})
        EXPECT_EQ(Client().Get(lPath)->status, 404) << lPath;

    // The query string alone, without path or question mark, becomes one line of the log.
    EXPECT_EQ(Client().Post("/g/collect?v=2&en=startup")->status, 204);
    EXPECT_THAT(ReadLines(fFolder.filePath("analytics.log")), testing::ElementsAre("v=2&en=startup"));
}

// A school names its server as the program's web site and cloud: whatever the program links to must be there, in
// each language. The shop's pages are the maker's alone, and nothing in the program offers them.
TEST_F(Server, HoldsThePagesThatTheProgramLinksTo)
{
    constexpr tUrlIDs cShopPages[] = {uidProductGeneric, uidProductSubscription, uidProductVelkoraStudio,
                                      uidProductAppStore, uidProductFullCourseProduct};
    // These settings are shared by the whole process, so they are cleared again once the addresses
    // have been followed.
    for (const char* lKey : {"WebSite", "CloudSite"})
        gProductSettings.SetValue(lKey, fServer.BaseAddress());
    QStringList lAddresses{tUpdateCheck::GenerateUpdateURL(), gContactInfo.UrlCloudServerFront()};
    for (const QString& lLanguage : tLanguagesBase::QVLangNames()) {
        // An empty language file is written for each name so that LoadLanguage finds one; the
        // addresses are then collected anew under that language.
        test::WriteFile(gPath.GetTempFolder() + lLanguage + ".lan", {});
        ASSERT_TRUE(gProgStr.LoadLanguage(gPath.GetTempFolder(), lLanguage));
        for (const tUrlIDs lPage : EnumRange(uidSupport, uidMusicXMLHelp))
            if (std::ranges::find(cShopPages, lPage) == std::end(cShopPages))
                lAddresses << gContactInfo.GetURL(lPage);
    }
    lAddresses.removeDuplicates();
    // The pages' own links are followed too, and their style sheet must come as one.
    static const QRegularExpression cLink(R"re(href="([^"]*)")re");
    QStringList lMissing;
    // The list grows while it is walked, so the loop goes by index and reads the size again each
    // round. It ends because a link is appended only if the list does not hold it yet.
    for (qsizetype lIndex = 0; lIndex < lAddresses.size(); ++lIndex) {
        const QUrl lAddress(lAddresses[lIndex]);
        // Dropping the first character and putting a slash in front turns an empty path into "/"
        // and leaves "/support/a.html" as it is.
        const auto lReply = Client().Get('/' + lAddress.path(QUrl::FullyEncoded).mid(1).toStdString());
        const char* lType = lAddress.path().endsWith(".css") ? "text/css" : "text/html";
        // An address outside this server counts as missing even if the same path exists here. The
        // test for an empty reply must come before the reply is dereferenced.
        if (!lAddress.toString().startsWith(fServer.BaseAddress()) || !lReply || lReply->status != 200
            || !lReply->get_header_value("Content-Type").starts_with(lType)) {
            lMissing << lAddress.toString();
            continue;
        }
        // Relative links are resolved against the page that holds them, so the list holds absolute
        // addresses and duplicates can be recognised.
        for (const auto& lLink : cLink.globalMatch(QString::fromStdString(lReply->body)))
            if (const QString lTarget = lAddress.resolved(QUrl(lLink.captured(1))).toString();
                !lAddresses.contains(lTarget))
                lAddresses << lTarget;
    }
    // Comparing the joined list with an empty string makes a failure print every missing address
    // at once.
    EXPECT_EQ(lMissing.join('\n').toStdString(), "");
    for (const char* lKey : {"WebSite", "CloudSite"})
        gProductSettings.SetValue(lKey, {});
    EXPECT_THAT(Client().Get("/support/musicxml-import.html")->body, HasSubstr("MusicXML"));

    // A page of the school's own is kept over a restart.
    const QString lOwnPage = fFolder.filePath("site/theory-guide/course-introduction.html");
    ASSERT_TRUE(WriteLines(lOwnPage, {"<p>Our own guide</p>"}));
    fServer.Stop();
    // The successor takes the same folder, to find the replaced page, and the same port, because
    // Client() still asks fServer for the address.
    tServer lNext({.DataFolder = fFolder.path(), .Port = QUrl(fServer.BaseAddress()).port()});
    lNext.Start();
    EXPECT_EQ(Client().Get("/theory-guide/course-introduction.html")->body, "<p>Our own guide</p>\n");
    EXPECT_THAT(Client().Get("/theory-guide/ch05/chapter-5-1.html")->body, HasSubstr("Chords"));
}

TEST_F(Server, SurvivesRubbishAndKeepsItsDataAndPortOverARestart)
{
    // The length is given because the text begins with a zero byte and would otherwise be taken as
    // empty. The reply has status 200 all the same: the API reports its errors as a code in the
    // body.
    const auto lReply = Client().Post("/api/1.2", std::string("\0\xFF<<", 4), "text/xml");
    EXPECT_EQ(lReply->status, 200);
    EXPECT_THAT(lReply->body, HasSubstr("code=\"150\""));

    fServer.WithStore([](tStore& aStore) { ApplyRoster(aStore, {"school, anna, student"}, 4); });
    fServer.Stop();
    tServer lNext({.DataFolder = fFolder.path(), .Port = QUrl(fServer.BaseAddress()).port()});
    lNext.Start();
    // The request carries no password. Code 103 is also the answer to a wrong password, while an
    // unknown user gets 101, so this shows that anna outlived the restart.
    EXPECT_THAT(Client().Post("/api/1.2", R"(<request account="school" username="anna"/>)", "text/xml")->body,
                HasSubstr("code=\"103\""));
}

// After a restart the server remembers no password as right: the start of a body is checked all the same, so that a
// wrong password is refused before the rest of the body comes, and a right one's body is taken whole.
TEST_F(Server, ChecksThePasswordOfABodyFromItsStartAlsoWhereItRemembersNone)
{
    std::string lPassword;
    // The password is generated when the roster is applied and must be taken from the result here,
    // for the login further down.
    fServer.WithStore([&](tStore& aStore) {
        lPassword = ApplyRoster(aStore, {"school, anna, student"}, 4)[0].Password.toStdString();
    });
    fServer.Stop();
    tServer lNext({.DataFolder = fFolder.path(), .Port = QUrl(fServer.BaseAddress()).port()});
    lNext.Start();
    const auto lStart = [](const std::string& aPassword) {
        return R"(<request method="postresults" apiversion="1.2" account="school" username="anna" password=")"
               + aPassword + R"("><results>)";
    };
    // The stated lengths are 5120 and 61440 bytes, yet 4196 bytes are sent in both cases. The
    // refusal therefore has to come while at least 924 bytes are still outstanding.
    for (const std::size_t lSize : {std::size_t{5} << 10, std::size_t{60} << 10}) {
        SCOPED_TRACE(lSize);
        // Of a body stated whole, its start and no more.
        const std::string lWrong = lStart("wrong");
        const std::string lCut = lWrong + std::string((4 << 10) + 100 - lWrong.size(), ' ');
        EXPECT_THAT(
            HeadersOnly("POST /api/1.2 HTTP/1.1\r\nContent-Length: " + std::to_string(lSize) + "\r\n\r\n" + lCut),
            AllOf(testing::StartsWith("HTTP/1.1 200"), HasSubstr("code=\"103\"")));
    }
    // The padding puts the closing tags more than 60 KiB after the password, so an ok shows that
    // the body was read on to its end after the early check.
    const std::string lRight = lStart(lPassword) + std::string(60 << 10, ' ') + "</results></request>";
    EXPECT_THAT(Client().Post("/api/1.2", lRight, "text/xml")->body,
                AllOf(HasSubstr("status=\"ok\""), Not(HasSubstr("code="))));
}

TEST_F(Server, RefusesABodyOverTheLimitHoweverItIsSent)
{
    std::string lPassword;
    fServer.WithStore([&](tStore& aStore) {
        lPassword = ApplyRoster(aStore, {"school, tessa, teacher"}, 4)[0].Password.toStdString();
    });
    const std::string lHead =
        R"(<request method="posttutor" apiversion="1.2" account="school" username="tessa" password=")" + lPassword
        + R"("><tutor><filename>Big.tut</filename><id>5</id><data>)";
    const std::string lTail = "</data></tutor></request>";
    const std::string lFiller(1 << 20, 'A');
    const auto lChunked = [&](std::size_t aMegabytes) {
        // The strings are captured by reference and outlive the requests, but aMegabytes is a
        // parameter of the outer lambda and must be copied. As no length is given, the client
        // sends the body in chunks. A write fails once the server has closed, and returning false
        // then gives up the request.
        return [&, aMegabytes](std::size_t, httplib::DataSink& aSink) {
            bool lIsSent = aSink.write(lHead.data(), lHead.size());
            for (std::size_t lBlock = 0; lIsSent && lBlock < aMegabytes; ++lBlock)
                lIsSent = aSink.write(lFiller.data(), lFiller.size());
            lIsSent = lIsSent && aSink.write(lTail.data(), lTail.size());
            aSink.done();
            return lIsSent;
        };
    };

    // 33554433 is 32 MiB plus one byte. No body follows, so the refusal must rest on the stated
    // length alone.
    EXPECT_THAT(HeadersOnly("POST /api/1.2 HTTP/1.1\r\nContent-Length: 33554433\r\n\r\n"),
                testing::StartsWith("HTTP/1.1 413"));
    // 33 MiB without a stated length can only be found too large while it is read. The server may
    // close before the client has finished sending, so a broken request counts as a refusal as
    // well as code 150 does.
    const auto lWithoutLength = Client().Post("/api/1.2", lChunked(33), "text/xml");
    EXPECT_TRUE(!lWithoutLength || lWithoutLength->body.find("code=\"150\"") != std::string::npos);
    const auto lElsewhere = Client().Post("/g/collect?v=2", lChunked(1), "text/plain");
    EXPECT_TRUE(!lElsewhere || lElsewhere->status == 413);
    // 65537 is 64 KiB plus one byte: this path has a far lower limit than the API.
    EXPECT_THAT(HeadersOnly("POST /g/collect?v=2 HTTP/1.1\r\nContent-Length: 65537\r\n\r\n"),
                testing::StartsWith("HTTP/1.1 413"));
    // A few KiB that would unpack to 64 MiB in memory.
    const QByteArray lPacked = qCompress(QByteArray(64 << 20, '\0')).mid(4);
    const auto lCompressed = Client().Post("/g/collect?v=2", {{"Content-Encoding", "deflate"}}, lPacked.data(),
                                           lPacked.size(), "text/plain");
    EXPECT_TRUE(!lCompressed || lCompressed->status == 415);
    // A refusal must leave no trace: no course from the oversized upload and no log line from the
    // refused collect requests.
    fServer.WithStore([](tStore& aStore) { EXPECT_EQ(aStore.Number("SELECT count(*) FROM courses"), 0); });
    EXPECT_FALSE(QFile::exists(fFolder.filePath("analytics.log")));

    // The same body with 1 MiB of filler is accepted, so the refusal above came from the size and
    // not from the form of the request.
    EXPECT_THAT(Client().Post("/api/1.2", lChunked(1), "text/xml")->body, HasSubstr("status=\"ok\""));
}

TEST_F(Server, GivesEachMalformedBodyARefusalOfItsOwn)
{
    // Each body goes out byte for byte through the raw socket, since a client library would frame
    // it correctly. "Why" is a part of the message expected in the reply, so a refusal for another
    // reason fails the case. In the chunked bodies the leading 4 is the length of "<a/>".
    const struct {
        const char* Head;
        std::string Body;
        const char* Why;
    } cCases[] = {
        {"Transfer-Encoding: chunked", "4\r\n<a/>\r\n0\r\nX-After: 1\r\n\r\n", "trailer"},
        {"Transfer-Encoding: chunked", "4x\r\n<a/>\r\n0\r\n\r\n", "chunks are malformed"},
        {"Content-Length: 4\r\nTransfer-Encoding: chunked", "4\r\n<a/>\r\n0\r\n\r\n", "states its length twice"},
        {"Transfer-Encoding: identity\r\nContent-Length: 4", "<a/>", "states its length twice"},
        {"Transfer-Encoding: gzip, chunked", "4\r\n<a/>\r\n0\r\n\r\n", "transfer coding gzip, chunked is not"},
        {"Transfer-Encoding: chunked, chunked", "4\r\n<a/>\r\n0\r\n\r\n", "transfer coding chunked, chunked"},
        {"Content-Encoding: gzip\r\nContent-Length: 9", "not gzip!", "not in the coding gzip"},
        {"Content-Encoding: zstd\r\nContent-Length: 4", "<a/>", "coding zstd is not one"},
    };
    for (const auto& lCase : cCases) {
        const std::string lReply =
            HeadersOnly(std::string("POST /api/1.2 HTTP/1.1\r\n") + lCase.Head + "\r\n\r\n" + lCase.Body);
        EXPECT_THAT(lReply, testing::StartsWith("HTTP/1.1 200")) << lCase.Why;
        EXPECT_THAT(lReply, testing::AllOf(HasSubstr("code=\"150\""), HasSubstr(lCase.Why)));
    }

    // The counterpart to the refusals: a body in a known coding is unpacked and understood, so the
    // answer is 101 for an unknown user and not 150.
    const QByteArray lRequest = R"(<request method="getuser" account="school" username="nobody"/>)";
    const QByteArray lPacked = qCompress(lRequest).mid(4);
    const auto lReply =
        Client().Post("/api/1.2", {{"Content-Encoding", "deflate"}}, lPacked.data(), lPacked.size(), "text/xml");
    EXPECT_THAT(lReply->body, HasSubstr("code=\"101\""));
}

TEST_F(Server, CompressesTextThatIsLargeEnoughAndNothingElse)
{
    const QString lSite = fServer.SiteFolder();
    QByteArray lText;
    for (int lLine = 0; lLine < 20'000; ++lLine)
        lText += "Line " + QByteArray::number(lLine) + " of a long page\n";
    // WriteLines ends the line with a newline of its own, so the last one is cut off here and the
    // file equals lText again.
    WriteLines(lSite + "long.txt", {QString::fromLatin1(lText.chopped(1))});
    QFile lPacked(lSite + "packed.zip");
    ASSERT_TRUE(lPacked.open(QIODevice::WriteOnly));
    lPacked.write(qCompress(lText));
    lPacked.close();

    const httplib::Headers cAsTheProgramAsks{{"Accept-Encoding", "gzip, deflate, br"}};
    const auto lLong = Client().Get("/long.txt", cAsTheProgramAsks);
    EXPECT_EQ(lLong->get_header_value("Content-Encoding"), "gzip");
    // The client has unpacked the body by now, so it is compared with the plain text.
    EXPECT_EQ(lLong->body, lText.toStdString());
    for (const char* lPath : {"/packed.zip", "/download/qv_homeinfo.txt"})
        EXPECT_EQ(Client().Get(lPath, cAsTheProgramAsks)->get_header_value("Content-Encoding"), "") << lPath;
    // A quality of 0 forbids gzip. The server then sends the text plain, although br would be
    // accepted.
    EXPECT_EQ(Client().Get("/long.txt", {{"Accept-Encoding", "gzip;q=0, br"}})->get_header_value("Content-Encoding"),
              "");
    const auto lRange = Client().Get("/long.txt", {{"Accept-Encoding", "gzip"}, {"Range", "bytes=5-6"}});
    EXPECT_EQ(lRange->status, 206);
    EXPECT_EQ(lRange->body, "0 ");
}

TEST_F(Server, TheAnalyticsLogKeepsItsNewestLinesWithinItsLimit)
{
    const QString lLog = fFolder.filePath("analytics.log");
    QFile lFull(lLog);
    ASSERT_TRUE(lFull.open(QIODevice::WriteOnly));
    // The file starts at 8388600 bytes. "en=one" with its newline adds 7 and gives 8388607, one
    // below 8 MiB, so it still fits. Another 7 would pass the limit, so the full log moves to ".1"
    // and "en=two" starts a new one.
    lFull.write(QByteArray((8 << 20) - 9, 'x') + '\n');
    lFull.close();

    for (const char* lTarget : {"/g/collect?en=one", "/g/collect?en=two"})
        EXPECT_EQ(Client().Post(lTarget)->status, 204);
    EXPECT_EQ(QFileInfo(lLog).size(), 7);
    EXPECT_EQ(ReadLines(lLog).value(0).left(10), "en=two");
    EXPECT_EQ(QFileInfo(lLog + ".1").size(), (8 << 20) - 1);
    EXPECT_EQ(ReadLines(lLog + ".1").value(1), "en=one");

    // Nothing can be written where a folder stands in the log's place.
    ASSERT_TRUE(QFile::remove(lLog) && QDir().mkdir(lLog));
    EXPECT_EQ(Client().Post("/g/collect?en=lost")->status, 500);
}

TEST_F(Server, KeepsItsDataFromOtherLocalUsers)
{
    // A mask of every group and other permission; a file or folder passes if none of these bits is
    // set.
    constexpr auto cOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                             | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString lOlder = fFolder.filePath("older/");
    ASSERT_TRUE(QDir().mkpath(lOlder));
    // The temporary store closes at the end of the statement, so the database exists before its
    // permissions are loosened and before a server opens it.
    tStore(lOlder + "cloud.db").Run("CREATE TABLE t (x)");
    WriteLines(lOlder + "analytics.log", {"v=2"});
    for (const QString& lPath : {lOlder, lOlder + "cloud.db", lOlder + "analytics.log"})
        QFile::setPermissions(lPath, QFile::permissions(lPath) | QFileDevice::ReadOther | QFileDevice::ReadGroup);

    // The first folder holds files that others may read, which the server must tighten; the second
    // does not exist yet, and the server must create it closed. Both names end in a slash because
    // file names are appended to them directly.
    for (const QString& lFolder : {lOlder, fFolder.filePath("new/")}) {
        tServer lServer({.DataFolder = lFolder});
        lServer.Start();
        httplib::Client(lServer.BaseAddress().toStdString()).Post("/g/collect?v=2");
        // Writing to the database makes sure its write-ahead log is there. The files are checked
        // while the server still runs, because closing the store removes that log.
        lServer.WithStore([](tStore& aStore) { aStore.Run("CREATE TABLE IF NOT EXISTS u (x)"); });
        EXPECT_EQ(QFile::permissions(lFolder) & cOthers, 0) << lFolder;
        const QStringList lFiles = QDir(lFolder).entryList(QDir::Files);
        EXPECT_THAT(lFiles, testing::IsSupersetOf({"cloud.db", "cloud.db-wal", "analytics.log"}));
        for (const QString& lFile : lFiles)
            EXPECT_EQ(QFile::permissions(lFolder + lFile) & cOthers, 0) << lFolder << lFile;
    }
}

TEST_F(Server, StartsOnAFullDiskServesWhatItHoldsAndStoresAgainOnceThereIsRoom)
{
    const QTemporaryDir lFolder;
    const QDir lData(lFolder.path());
    std::string lPassword;
    {
        tServer lBefore({.DataFolder = lFolder.path()});
        lBefore.WithStore([&](tStore& aStore) {
            lPassword = ApplyRoster(aStore, {"school, anna, student"}, 4)[0].Password.toStdString();
        });
        lBefore.Start();
    }
    // As on a full disk, the database's shared index cannot grow, and a page of the site that went missing cannot be
    // written again.
    QFile::remove(lData.filePath("cloud.db-shm"));
    // A pipe can be neither resized nor mapped into memory, so it stands in for an index file that
    // finds no room. The remove above is not checked, because a clean close may already have
    // deleted the file.
    ASSERT_EQ(mkfifo(QFile::encodeName(lData.filePath("cloud.db-shm")).constData(), S_IRUSR | S_IWUSR), 0);
    ASSERT_TRUE(QDir(lData.filePath("site/support")).removeRecursively());
    ASSERT_TRUE(WriteLines(lData.filePath("site/support"), {"a file where the folder was"}));

    tServer lFull({.DataFolder = lFolder.path()});
    lFull.Start();
    // Nor can a file be made for a large body or reply.
    ASSERT_TRUE(QDir(lData.filePath("spool")).removeRecursively());
    ASSERT_TRUE(WriteLines(lData.filePath("spool"), {"a file where the folder was"}));
    httplib::Client lClient(lFull.BaseAddress().toStdString());
    // Sends one request about anna's own record, signed with her password. The sections are the
    // fields to change and stay empty for a plain read.
    const auto lSend = [&](const std::string& aMethod, const std::string& aSections) {
        const std::string lRequest = "<request method=\"" + aMethod
                                     + R"(" apiversion="1.2" account="school" username="anna" password=")" + lPassword
                                     + R"("><user><username>anna</username>)" + aSections + "</user></request>";
        return lClient.Post("/api/1.2", lRequest, "text/xml")->body;
    };
    EXPECT_THAT(lSend("edituser", "<email>anna@school.example</email>"), HasSubstr("status=\"ok\""));

    // The database may grow no more.
    lFull.WithStore([](tStore& aStore) { aStore.Run("PRAGMA max_page_count = 1"); });
    // 512 KiB cannot fit into the pages already there, unlike the short address stored before.
    const std::string lLarge = "<userdata>" + std::string(1 << 19, 'x') + "</userdata>";
    EXPECT_THAT(lSend("edituser", lLarge),
                HasSubstr(R"(code="199" message="The server's disk is full, so nothing was stored; try again later")"));
    // The refused edit must be undone as a whole: the earlier address is still there and nothing
    // of the large text is.
    EXPECT_THAT(lSend("getuser", ""), AllOf(HasSubstr("anna@school.example"), Not(HasSubstr("xxx"))));

    lFull.WithStore([](tStore& aStore) { aStore.Run("PRAGMA max_page_count = 1000000"); });
    // The same request now succeeds on the same running server, so the failure has left nothing
    // blocked.
    EXPECT_THAT(lSend("edituser", lLarge), HasSubstr("status=\"ok\""));
    EXPECT_THAT(lSend("getuser", ""), HasSubstr(lLarge));
    // The page could not be written again and is simply not found, while the rest of the site is
    // still served.
    EXPECT_EQ(lClient.Get("/support/index.html")->status, 404);
    EXPECT_EQ(lClient.Get("/cloud/")->status, 200);
}

// As a service manager ends it: the server stops and closes its store, which leaves no journal to recover.
TEST_F(Server, EndsOnAStopSignalWithItsStoreClosed)
{
    ASSERT_TRUE(QFileInfo::exists(fFolder.filePath("cloud.db-wal")));
    // The signal is raised from the callback, inside the test's own process. It must be handled by
    // then, or its default action would end the whole test run.
    EXPECT_EQ(fServer.ServeUntilStopped([] { ASSERT_EQ(::raise(SIGTERM), 0); }), 0);
    // A result without a reply converts to false: nobody listens on the port any more.
    EXPECT_FALSE(Client().Get("/download/qv_homeinfo.txt"));
    // SQLite deletes both files when the last connection closes cleanly, so their absence shows
    // that the store was closed and not just abandoned.
    for (const char* lName : {"cloud.db-wal", "cloud.db-shm"})
        EXPECT_FALSE(QFileInfo::exists(fFolder.filePath(lName))) << lName;
}

TEST_F(Server, ListensBeyondLoopbackOnlyWithACertificate)
{
    EXPECT_THROW(tServer({.DataFolder = fFolder.path(), .Address = "0.0.0.0"}), tException);
}

} // namespace
} // namespace velkora::server
