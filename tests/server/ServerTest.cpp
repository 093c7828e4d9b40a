#include "server/Server.h"

#include "foundation/files/TextFiles.h"
#include "server/Roster.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gmock/gmock.h>
#include <httplib.h>

namespace velkora::server {
namespace {

using testing::HasSubstr;

class Server : public testing::Test {
protected:
    Server() { fServer.Start(); }

    httplib::Client Client() const { return httplib::Client(fServer.BaseAddress().toStdString()); }

    QTemporaryDir fFolder;
    tServer fServer{{.DataFolder = fFolder.path()}};
};

TEST_F(Server, ServesTheSiteAndNothingBesideIt)
{
    EXPECT_THAT(Client().Post("/download/qv_homeinfo.txt")->body, testing::StartsWith("MD;"));
    EXPECT_EQ(Client().Get("/download/qv_download_file_info.txt", {{"Range", "bytes=39-"}})->body, "t\n");
    EXPECT_THAT(Client().Get("/cloud/userpw-reset")->body, HasSubstr("password"));
    for (const char* lPath : {"/../cloud.db", "/%2e%2e/cloud.db", "/download/..%5c..%5ccloud.db", "/download/"})
        EXPECT_EQ(Client().Get(lPath)->status, 404) << lPath;

    EXPECT_EQ(Client().Post("/g/collect?v=2&en=startup")->status, 204);
    EXPECT_THAT(ReadLines(fFolder.filePath("analytics.log")), testing::ElementsAre("v=2&en=startup"));
}

TEST_F(Server, SurvivesRubbishAndKeepsItsDataAndPortOverARestart)
{
    const auto lReply = Client().Post("/api/1.2", std::string("\0\xFF<<", 4), "text/xml");
    EXPECT_EQ(lReply->status, 200);
    EXPECT_THAT(lReply->body, HasSubstr("code=\"150\""));
    const auto lTooLarge = Client().Post("/api/1.2", std::string(33 << 20, 'x'), "text/xml");
    EXPECT_TRUE(!lTooLarge || lTooLarge->status == 413);

    fServer.WithStore([](tStore& aStore) { ApplyRoster(aStore, {"school, anna, student"}, 4); });
    fServer.Stop();
    tServer lNext({.DataFolder = fFolder.path(), .Port = QUrl(fServer.BaseAddress()).port()});
    lNext.Start();
    EXPECT_THAT(Client().Post("/api/1.2", R"(<request account="school" username="anna"/>)", "text/xml")->body,
                HasSubstr("code=\"103\""));
}

TEST_F(Server, ListensBeyondLoopbackOnlyWithACertificate)
{
    EXPECT_THROW(tServer({.DataFolder = fFolder.path(), .Address = "0.0.0.0"}), tException);
}

} // namespace
} // namespace velkora::server
