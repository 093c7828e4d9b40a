#include "Service.h"

#include "foundation/core/Format.h"
#include "server/Roster.h"
#include "server/Store.h"
#include "server/api/Api.h"

#include <iterator>

namespace velkora::fuzz {
namespace {

constexpr int cPasswordCost = 4;
const char* const cPassword = "fuzz";
/// The password's hash at that cost, with a salt of the bytes 0 to 15: a salt drawn afresh would give every run other
/// bytes to compare, and so other inputs to try.
const char* const cPasswordHash =
    "scrypt$4$000102030405060708090a0b0c0d0e0f$6ce94fc61a9da6babd0ca958e28d1191c85560c09dbd023f9fbef10c97c635d3";

/// The sample school lives in memory, where every connection of the process may attach it by this name.
const QString cSampleStore = "file:fuzz-sample?mode=memory&cache=shared";
/// In an order in which each row finds those it refers to.
const char* const cTables[] = {"accounts", "users",   "sections",    "classes", "enrolments",
                               "results",  "courses", "assignments", "assets",  "sqlite_sequence"};

/// The sample school, with one password for everybody, made once and held open until the process ends, for a memory
/// database is gone with its last connection.
void PrepareSampleStore()
{
    static const server::tStore* const cStore = [] {
        auto* lStore = new server::tStore(cSampleStore);
        server::FillWithSamples(*lStore, server::tSampleCourse{77, "Scales", "Scales.tut", "bytes"}, cPasswordCost);
        lStore->Run("UPDATE users SET password = ?", QString(cPasswordHash));
        return lStore;
    }();
    (void)cStore;
}

/// The store that answers, in memory too, with the sample attached. Opening a database and reading its schema for
/// every request would cost more than the request itself.
server::tStore& WorkingStore()
{
    static server::tStore* const cStore = [] {
        PrepareSampleStore();
        auto* lStore = new server::tStore(":memory:");
        lStore->Run("ATTACH ? AS sample", cSampleStore);
        return lStore;
    }();
    return *cStore;
}

/// Makes the working store a copy of the sample again, so that nothing of an earlier request is left.
void ResetWorkingStore()
{
    server::tStore& lStore = WorkingStore();
    lStore.InTransaction([&] {
        for (auto lTable = std::rbegin(cTables); lTable != std::rend(cTables); ++lTable)
            lStore.Run(OSFormat("DELETE FROM main.%s", *lTable));
        for (const char* lTable : cTables)
            lStore.Run(OSFormat("INSERT INTO main.%s SELECT * FROM sample.%s", lTable, lTable));
    });
}

QByteArray Request(const QString& aSender, const QString& aMethod, const QString& aBody = {})
{
    return OSFormat(R"(<request method="%s" apiversion="1.2" account="%s" username="%s" password="%s">%s</request>)",
                    aMethod, aSender.section('/', 0, 0), aSender.section('/', 1), cPassword, aBody)
        .toUtf8();
}

QString Result(int aLocalTime)
{
    return OSFormat("<result version=\"2.0\"><localtime>%d</localtime><assignedcourseresult>false"
                    "</assignedcourseresult><data>AQID</data></result>",
                    aLocalTime);
}

} // namespace

std::vector<QByteArray> SampleRequests()
{
    return {
        Request("school/anna", "checkaccount"),
        Request("school/anna", "getuser", "<user><username>anna</username></user>"),
        Request("school/anna", "edituser", "<user><username>anna</username><email>a@b.example</email></user>"),
        Request("school/teacher", "listusers"),
        Request("school/anna", "postresults", "<results>" + Result(10) + Result(20) + "</results>"),
        Request("school/teacher", "getresults", "<results><username>anna</username></results>"),
        Request("school/teacher", "posttutor",
                "<tutor allowoverwrite=\"true\"><filename>Scales.tut</filename><id>77</id><data>AQID</data></tutor>"),
        Request("school/anna", "gettutor", "<tutor><id>77</id></tutor>"),
        Request("school/teacher", "listassignments"),
        Request("school/teacher", "createclass", "<class><title>Brass</title></class>"),
        Request("school/anna", "listclasses"),
        Request("school/anna", "listassets"),
        Request("school/anna", "getaccountinfo"),
    };
}

QByteArray AnswerOnSampleStore(const QByteArray& aRequest)
{
    ResetWorkingStore();
    // A new service, for the one before would remember whose passwords it has checked. Its checks neither read the
    // system's clock nor sleep, so that a guess costs every run the same and no run its time.
    server::tApi lApi(WorkingStore(), cPasswordCost,
                      {.Slots = 1,
                       .Wait = [](std::chrono::steady_clock::duration) {},
                       .Clock = [] { return std::chrono::steady_clock::time_point(); }});
    return lApi.Answer(aRequest);
}

} // namespace velkora::fuzz
