#include "Service.h"
#include "Rig.h"

#include "foundation/cipher/PasswordHash.h"
#include "foundation/core/Format.h"
#include "server/Roster.h"
#include "server/Store.h"
#include "server/api/Api.h"

#include <QFile>

namespace velkora::fuzz {
namespace {

constexpr int cPasswordCost = 4;
const char* const cPassword = "fuzz";

/// The sample school, with one password for everybody, saved once. Each request gets a copy.
const QString& SampleStoreFile()
{
    static const QString cFile = [] {
        const QString lFile = ScratchFolder() + "/Sample.db";
        QFile::remove(lFile);
        server::tStore lStore(lFile);
        server::FillWithSamples(lStore, server::tSampleCourse{77, "Scales", "Scales.tut", "bytes"}, cPasswordCost);
        lStore.Run("UPDATE users SET password = ?", HashPassword(cPassword, cPasswordCost));
        return lFile;
    }();
    return cFile;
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
    const QString lFile = ScratchFolder() + "/Store.db";
    QFile::remove(lFile);
    if (!QFile::copy(SampleStoreFile(), lFile))
        std::abort();
    server::tStore lStore(lFile);
    // The copy is thrown away, so waiting for the disk would only slow the engine down.
    lStore.Run("PRAGMA synchronous = OFF");
    lStore.Run("PRAGMA journal_mode = MEMORY");
    server::tApi lApi(lStore, cPasswordCost);
    return lApi.Answer(aRequest);
}

} // namespace velkora::fuzz
