/*
 * Puts tApi through whole XML requests over small sample stores and checks the replies and the
 * rows left behind. In the fixture, Send adds the sender's remembered password and parses the
 * reply into fReply, which Found reads, so Found speaks of the last request sent. Download builds
 * on both to act as a client that fetches results again and again. Tests in the fixture that need
 * a file or a clock open another tStore and make fApi anew on it; that tApi must go before its
 * store does. The tests of tStore alone use no fixture.
 */
#include "server/api/Api.h"

#include "server/Roster.h"
#include "server/api/Limits.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <ranges>

#include <sqlite3.h>
#include <sys/stat.h>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

// FillWithSamples, ApplyRoster and tApi are given this one value throughout, so logins are stored
// and checked at the same cost.
constexpr int cPasswordCost = 4;

// GoogleTest makes a new object of this class for each test, so a change to the store, the
// passwords or the reply in one test is not seen in the next.
class Api : public testing::Test {
protected:
    // The members are made before this body runs, so fApi already stands on the still empty fStore
    // when the samples come in; it has to find accounts that were stored after it was made.
    Api() { Remember(FillWithSamples(fStore, tSampleCourse{77, "Scales", "Scales.tut", "bytes"}, cPasswordCost)); }

    // Keeps each password under account/username, the key that SendBytes looks up in lower case: a
    // sender School/ANNA finds the entry school/anna. A later call for another store replaces the
    // entries of the same names, so Send then uses the logins of the store filled last.
    void Remember(const std::vector<tNewLogin>& aLogins)
    {
        for (const tNewLogin& lLogin : aLogins)
            fPasswords[lLogin.Account + '/' + lLogin.Username] = lLogin.Password;
    }

    /// The sender is "account/user", or a user of the school. Answers the error code, or 0.
    int Send(const QString& aSender, const QString& aMethod, const QString& aBody = {})
    {
        // The text becomes valid UTF-8 here, so bytes that are malformed on purpose have to go
        // through SendBytes instead.
        return SendBytes(aSender, aMethod, aBody.toUtf8());
    }

    /// With a body that need not be UTF-8.
    int SendBytes(QString aSender, const QString& aMethod, const QByteArray& aBody)
    {
        // A bare name gets the school's account in front, so anna is sent as school/anna. The
        // parameter is taken by value because it is changed here.
        if (!aSender.contains('/'))
            aSender.prepend("school/");
        // The body is added as bytes after the start tag was turned into UTF-8, so it reaches the
        // server unchanged. For a sender that was never remembered, such as school/zoe, the map
        // makes an empty password; the tests that send one expect the account or the user to be
        // refused.
        const QByteArray lRequest =
            OSFormat(R"(<request method="%s" apiversion="?" account="%s" username="%s" password="%s">)", aMethod,
                     aSender.section('/', 0, 0), aSender.section('/', 1), fPasswords[aSender.toLower()])
                .toUtf8()
            + aBody + "</request>";
        const QByteArray lReply = fApi->Answer(lRequest);
        fReplySize = lReply.size();
        // Parsing replaces what fReply held before, so anything needed from an earlier reply, such
        // as its time or its cursor, has to be read before the next request is sent.
        EXPECT_TRUE(fReply.load_string(lReply.constData()));
        // A reply without a code gives an empty text, which toInt turns into 0, so 0 means that
        // the reply names no error.
        return Found("@code").toInt();
    }

    /// What an XPath finds in the last reply, joined by blanks.
    QString Found(const QString& aPath) const
    {
        // The path starts at the reply's root element, so @code is an attribute of that root.
        // Nothing found and a single empty text both give an empty string, which a caller cannot
        // tell apart. For an element, only the text directly in it is taken, not that of the
        // elements inside it.
        QStringList lTexts;
        for (const pugi::xpath_node& lNode : fReply.document_element().select_nodes(aPath.toUtf8().constData()))
            lTexts << (lNode.attribute() ? lNode.attribute().value() : lNode.node().child_value());
        return lTexts.join(' ');
    }

    static QString User(const QString& aName, const QString& aSections = {})
    {
        // The name goes in as it stands, without escaping, so a test can put a character reference
        // into it and leave the decoding to the server.
        return "<user><username>" + aName + "</username>" + aSections + "</user>";
    }

    static QString Results(const QString& aName, const QString& aMore = {})
    {
        return "<results><username>" + aName + "</username>" + aMore + "</results>";
    }

    // The data is broken by a line end, while replies are expected to give it back joined, as
    // AQID. The flag is text because it is put into the XML as it stands; a result sent with true
    // is kept when a teacher deletes by local time.
    static QString Result(int aLocalTime, const char* aIsAssigned = "false")
    {
        return OSFormat("<result version=\"2.0\"><localtime>%d</localtime><assignedcourseresult>%s"
                        "</assignedcourseresult><data>AQ\r\nID</data></result>",
                        aLocalTime, aIsAssigned);
    }

    /// Results of 1 MB each, stored long ago at a time of their own.
    void StoreLargeResults(const QString& aName, int aCount) { StoreLargeResults(fStore, aName, aCount); }
    // Takes the store as an argument so that a test with a store of its own can use it too. It
    // writes rows directly, past the checks, limits and times of change that an upload through
    // tApi would meet.
    static void StoreLargeResults(tStore& aStore, const QString& aName, int aCount)
    {
        // Row i gets the local time i and the time of change 1000000 * i, so neighbours lie 1000
        // seconds apart. A reader who asks from a minute before row 5, at 4940000, therefore does
        // not reach row 4 at 4000000 again. The user is found by name alone, whatever the account.
        aStore.Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO results (user, localtime, version, assigned, data, changed) "
                   "SELECT id, i, '2.0', 0, zeroblob(1000000), 1000000 * i FROM users, n WHERE name = ?",
                   std::int64_t(aCount), aName);
    }

    /// One who downloads results as the program does: each user from a minute before the time of the last reply that
    /// brought some of theirs.
    struct tReader {
        QString Name;
        // The time to go on from, in milliseconds, for each user on its own. A user not asked for
        // before starts at 0, which asks for everything.
        std::map<QString, std::int64_t> Kept;
        /// How often each result came, by user, local time and state.
        std::map<QString, int> Came;
        // Counts successful downloads, so that loops can stop after a few and tests can bound how
        // many a transfer takes.
        int Replies = 0;

        // Needs at least one entry in Came, since the largest of an empty range is undefined; a
        // caller that may have received nothing has to check that first. Deletions count apart
        // from the results they delete, because the state is part of the key.
        int MostTimesAnyCame() const { return std::ranges::max(Came | std::views::values); }
        // Counts different results, not how often they came. A key reads like "anna 5 active", and
        // the blanks in the comparison matter: " active" does not match the end of "anna 5
        // inactive", and "anna " does not match a user whose name only begins with anna.
        int Count(const QString& aUser, const QString& aState) const
        {
            return int(std::ranges::count_if(Came, [&](const auto& aResult) {
                return aResult.first.startsWith(aUser + ' ') && aResult.first.endsWith(' ' + aState);
            }));
        }
    };

    // Sends one request for all users named, each with its own start time, then notes what came. A
    // failed assertion in here leaves this function only, not the test that called it.
    void Download(tReader& aReader, const QStringList& aUsers)
    {
        QString lRequest;
        for (const QString& lUser : aUsers) {
            const std::int64_t lKept = aReader.Kept[lUser];
            // A kept time of 5000000 asks from 4940000. Below one minute the start is 0, so that
            // the subtraction never gives a negative time.
            lRequest += Results(lUser, OSFormat("<servertime>%d</servertime>", lKept < 60000 ? 0 : lKept - 60000));
        }
        ASSERT_EQ(Send(aReader.Name, "getresults", lRequest), 0);
        ++aReader.Replies;
        // Checked at each download, so the tests that use this reader hold the bound on a reply's
        // size without saying so themselves.
        EXPECT_LT(fReplySize, cLargestReply);
        for (const pugi::xml_node lResults : fReply.document_element().children("results")) {
            const QString lUser = lResults.child_value("username");
            for (const pugi::xml_node lResult : lResults.children("result")) {
                ++aReader.Came[lUser + ' ' + lResult.child_value("localtime") + ' ' + lResult.child_value("state")];
                // The time moves on only for a user of whom something came. One with no results in
                // this reply keeps the older time, so the next request asks again from there and
                // cannot skip a result that this reply left out.
                aReader.Kept[lUser] = Found("@datetime").toLongLong();
            }
        }
    }

    static QString Course(const QString& aFileName, const QString& aID, const char* aOverwrite = "false")
    {
        // The file name is put in unescaped, so callers can pass a path, a character reference or
        // a placeholder to be replaced later.
        return OSFormat("<tutor allowoverwrite=\"%s\"><filename>%s</filename><id>%s</id><data>AQID</data></tutor>",
                        aOverwrite, aFileName, aID);
    }

    // A store in memory, new for each test. It has to be declared before fApi, which is built on
    // it: members are made in this order and destroyed in the reverse one, so the store outlives
    // the tApi that uses it.
    tStore fStore{":memory:"};
    /// Made again as a restart would make it.
    std::optional<tApi> fApi{std::in_place, fStore, cPasswordCost};
    // Keyed by account/username in lower case. A test may change an entry to send a wrong
    // password, or add one for a user it created.
    std::map<QString, QString> fPasswords;
    pugi::xml_document fReply;
    // The size of the reply as sent, before parsing, for comparison with cLargestReply.
    qsizetype fReplySize = 0;
};

TEST_F(Api, RefusesWhatTheSenderMayNotDo)
{
    // Each row is one request and the code it must get. The first row is allowed and shows that
    // account and user names are taken without regard to case. The rows sent by legacy/teacher
    // name things of another account, and anna of the school gets the same 300 there as a user who
    // does not exist at all.
    const struct {
        QString Sender, Method, Body;
        int Code;
    } cCases[] = {
        {"School/ANNA", "getuser", User("Anna"), 0},
        {"nowhere/anna", "checkaccount", "", 101},
        {"school/zoe", "checkaccount", "", 102},
        {"closed/student", "checkaccount", "", 110},
        {"anna", "getuser", User("ben"), 120},
        {"anna", "getresults", Results("ben"), 120},
        {"anna", "listusers", "", 120},
        {"anna", "deleteresults", Results("anna"), 120},
        {"anna", "deletetutor", "<tutor><id>77</id></tutor>", 120},
        {"teacher", "edituser", User("admin"), 120},
        {"teacher", "deleteuser", User("anna"), 120},
        {"admin", "deleteuser", User("admin"), 120},
        {"legacy/teacher", "getuser", User("anna"), 300},
        {"legacy/teacher", "gettutor", "<tutor><id>77</id></tutor>", 400},
        {"legacy/teacher", "deleteclass", "<class><id>1</id></class>", 200},
        {"legacy/teacher", "removeassignment", "<assignment id=\"1\"/>", 150},
        {"teacher", "posttutor", Course("../Evil.tut", "5"), 150},
        {"teacher", "createclass", "<class><title>Choir</title></class>", 201},
        {"teacher", "listusers", "<cursor>1 OR 1</cursor>", 150},
        {"anna", "getuser", "<user>", 150},
        {"anna", "dance", "", 503},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(Send(lCase.Sender, lCase.Method, lCase.Body), lCase.Code) << lCase.Sender << ' ' << lCase.Method;

    // Spoils the password only on the side of the test, so account and user are still found and
    // just the password is wrong.
    fPasswords["school/anna"] += 'x';
    EXPECT_EQ(Send("anna", "checkaccount"), 103);
}

// A bad name must be refused when a user is created or edited, while a user who already has one
// keeps working.
TEST_F(Api, RefusesUserNamesThatNoFileCanHold)
{
    // XML turns a bare carriage return into a line feed, while one written as a character
    // reference stays a carriage return, so both spellings are tried. The other entries cover both
    // slashes, the two names that stand for folders, and a control character.
    for (const QString lName : {"a/b", "a\\b", ".", "..", "an&#1;na", "an\rna", "an&#x0D;na"}) {
        EXPECT_EQ(Send("admin", "createuser", User(lName, "<password>pw</password>")), 150) << lName;
        EXPECT_THAT(Found("@message").toStdString(), testing::HasSubstr("A user name may not")) << lName;
        EXPECT_EQ(Send("teacher", "edituser", User(lName, "<email>x</email>")), 150) << lName;
    }
    // The school's six sample users must be all there are, so none of the refused creations left a
    // row.
    EXPECT_EQ(*fStore.Number("SELECT count(*) FROM users WHERE account = 1"), 6);

    // A student whom an older roster named so still logs in, and keeps the profile up to date.
    fStore.Run("UPDATE users SET name = ? WHERE name = 'ben'", QString("b\\en"));
    // Send looks the password up by the name it is given, so the renamed user needs an entry under
    // the new name.
    fPasswords["school/b\\en"] = fPasswords["school/ben"];
    EXPECT_EQ(Send("b\\en", "edituser", User("b\\en", "<userdata><zoom>150</zoom></userdata>")), 0);
    // The teacher's edit carries the same bad name that was refused in the loop above. It passes
    // here because a user of that name is stored.
    EXPECT_EQ(Send("teacher", "edituser", User("b\\en", "<email>b@school.example</email>")), 0);
    EXPECT_EQ(Send("teacher", "getuser", User("b\\en")), 0);
    EXPECT_EQ(Found("user/email"), "b@school.example");

    // The first line is good and the second is not. That zoe is missing afterwards shows that a
    // roster is applied whole or not at all.
    EXPECT_THROW(ApplyRoster(fStore, {"school, zoe, student", "school, \x01zed, student"}, cPasswordCost), tException);
    EXPECT_FALSE(fStore.Number("SELECT 1 FROM users WHERE name = 'zoe'"));
}

TEST_F(Api, RefusesANulAndASecondRootElement)
{
    // The doubled percent sign leaves one placeholder after this call, so the method can be filled
    // in by a second call for each request.
    const QString lTeacher =
        OSFormat(R"(method="%%s" apiversion="1.2" account="school" username="teacher" password="%s")",
                 fPasswords["school/teacher"]);
    // The placeholder in the file name is passed as an argument, not as part of a format, so it
    // survives and can be replaced by different spellings of a NUL below.
    const QByteArray lCourse =
        OSFormat("<request %s>%s</request>", OSFormat(lTeacher, "posttutor"), Course("Evil.tut%s.exe", "9")).toUtf8();
    const QByteArray lClass =
        OSFormat("<request %s><class><title>Strings</title></class></request>", OSFormat(lTeacher, "createclass"))
            .toUtf8();
    // Three spellings of a NUL, as a byte and as a decimal and a hexadecimal reference, then two
    // documents with a second root, once a full request and once an empty element. Each
    // replacement works on a copy because replace changes the array in place.
    for (const QByteArray& lRequest :
         {QByteArray(lCourse).replace("%s", QByteArray(1, '\0')), QByteArray(lCourse).replace("%s", "&#0;"),
          QByteArray(lCourse).replace("%s", "&#x00;"), lClass + lClass, lClass + "<request/>"}) {
        ASSERT_TRUE(fReply.load_string(fApi->Answer(lRequest).constData()));
        EXPECT_EQ(Found("@code"), "150") << lRequest.toStdString();
    }
    // The code alone is not enough: had the file name been cut at the NUL, or the first of two
    // requests been carried out, a row would stand here.
    EXPECT_FALSE(fStore.Number("SELECT 1 FROM courses WHERE filename LIKE 'Evil%'"));
    EXPECT_FALSE(fStore.Number("SELECT 1 FROM classes WHERE title = 'Strings'"));
    // The reference for the digit 0 also begins with a zero but is an ordinary character, so the
    // file name Evil.tut0.exe is accepted. The refusal must go by the value of a reference and not
    // by how it is written.
    fReply.load_string(fApi->Answer(QByteArray(lCourse).replace("%s", "&#x30;")).constData());
    EXPECT_EQ(Found("@status"), "ok");
}

TEST_F(Api, RefusesTextThatIsNotUtf8WhereverItWouldBeStored)
{
    // Field is the name that the message must give. For the attribute x that is the section it
    // stands in, classdata, because a section is checked as a whole.
    const struct {
        QString Sender, Method;
        QByteArray Body, Field;
    } cCases[] = {
        {"anna", "edituser", "<user><username>anna</username><userdata><a>%s</a></userdata></user>", "a"},
        {"anna", "edituser", "<user><username>anna</username><classdata x=\"%s\"/></user>", "classdata"},
        {"teacher", "edituser", "<user><username>anna</username><firstname>%s</firstname></user>", "firstname"},
        {"teacher", "createclass", "<class><title>%s</title></class>", "title"},
        {"teacher", "posttutor",
         "<tutor><filename>New.tut</filename><id>5</id><title>%s</title><data>AQID</data></tutor>", "title"},
        {"anna", "createasset", "<asset><type>logo</type><scope>USER</scope><name>%s</name><data>AQID</data></asset>",
         "name"},
        {"teacher", "addassignment",
         "<assignment><username>dan</username><workbookid>77</workbookid><options>%s</options></assignment>",
         "options"},
    };
    // A byte that never starts a character, a sequence cut short, an overlong slash and a surrogate.
    for (const QByteArray lWrong : {"\xFF", "caf\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
        // Every wrong sequence goes into every field, which makes 28 requests. The placeholder is
        // replaced in bytes, since text that passed through a QString could no longer be
        // malformed.
        for (const auto& lCase : cCases) {
            EXPECT_EQ(SendBytes(lCase.Sender, lCase.Method, QByteArray(lCase.Body).replace("%s", lWrong)), 150)
                << lCase.Method << ' ' << lCase.Field.toStdString();
            EXPECT_EQ(Found("@message"), "The field " + lCase.Field + " holds text that is not UTF-8");
        }
    }
    // The samples hold no sections, so any row in that table would come from one of the refused
    // requests.
    EXPECT_FALSE(
        fStore.Number("SELECT 1 FROM sections UNION SELECT 1 FROM users WHERE name = 'anna' AND firstname != 'Anna'"));
    EXPECT_FALSE(fStore.Number("SELECT 1 FROM courses WHERE filename = 'New.tut'"));
    EXPECT_FALSE(fStore.Number("SELECT 1 FROM assets UNION SELECT 1 FROM assignments WHERE options != ''"));
    EXPECT_EQ(*fStore.Number("SELECT count(*) FROM classes"), 3);

    // The counterpart to the refusals: characters of two and of three bytes are stored and come
    // back unchanged.
    EXPECT_EQ(Send("anna", "edituser", User("anna", "<userdata><a>Zoë 音</a></userdata>")), 0);
    Send("anna", "getuser", User("anna"));
    EXPECT_EQ(Found("user/userdata/a"), "Zoë 音");
}

// Order is what counts here: account, user and password are checked from the start tag before any
// memory is taken for the tree. Otherwise anyone could make the server pay for a large tree
// without a login.
TEST_F(Api, KnowsTheSenderBeforeItReadsTheTreeThatTheBudgetPaysFor)
{
    // Two MiB of empty elements cost the parser far more than two MiB; the budget holds four, and a quarter of it may
    // go to one request's tree.
    tMemoryBudget lBudget(4 << 20);
    // 524288 elements of four bytes each make the 2 MiB of text.
    const QString lElements = QString("<a/>").repeated(512 << 10);
    // Gives the code and what the request held just before its share was given back. An XML
    // declaration and a comment stand in front of the root, and the password is in single quotes,
    // so the search for the start tag has to cope with all three.
    const auto lSend = [&](const QString& aAccount, const QString& aPassword, const QString& aBody) {
        tBudgetShare lShare(lBudget);
        const QString lRequest = OSFormat("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<!-- by hand -->"
                                          R"(<request method="edituser" apiversion="?" account="%s" username="anna")"
                                          R"( password='%s'>%s</request>)",
                                          aAccount, aPassword, aBody);
        EXPECT_TRUE(fReply.load_string(fApi->Answer(lRequest.toUtf8(), "local", &lShare).constData()));
        return std::pair(Found("@code"), lShare.Held());
    };
    const QString lPassword = fPasswords["school/anna"];
    EXPECT_EQ(lSend("nowhere", lPassword, lElements), std::pair(QString("101"), std::size_t{0}));
    // The password contains a closing angle bracket, which inside quotes does not end the tag.
    // Code 103, and not 150, shows that the tag was read to its true end.
    EXPECT_EQ(lSend("school", "wrong>", lElements), std::pair(QString("103"), std::size_t{0}));
    // With the right password the tree is begun and then given up, because its elements do not fit
    // into the quarter that one request may take.
    EXPECT_EQ(lSend("school", lPassword, lElements).first, "150");
    EXPECT_THAT(Found("@message").toStdString(), testing::HasSubstr("more elements"));
    // The shares ended with each call of lSend, so nothing of the refused requests may still be
    // counted.
    EXPECT_EQ(lBudget.Left(), lBudget.Whole());

    // An ordinary request of 64 KiB succeeds and holds 1 MiB, a quarter of the budget of 4 MiB.
    EXPECT_EQ(lSend("school", lPassword, User("anna", "<userdata>" + QString(64 << 10, 'u') + "</userdata>")),
              std::pair(QString(), std::size_t{1 << 20}));
    tBudgetShare lOthers(lBudget);
    // 3.5 of the 4 MiB are taken, which leaves less than the 1 MiB that a request's tree was just
    // seen to hold. The same login that worked before is now put off with 199.
    ASSERT_TRUE(lOthers.GrowTo((7 << 20) / 2));
    EXPECT_EQ(lSend("school", lPassword, User("anna")).first, "199");
}

// A request is a stranger's only until its start tag's password is found right: from then on what its tree and its
// reply take is its user's, so that strangers who hold all of their quarter keep no student's request out, while a
// wrong password is refused before it takes anything beyond its first part.
TEST_F(Api, TakesARequestForItsUsersOnceItsPasswordIsFoundRight)
{
    tMemoryBudget lBudget(8 << 20, 16 << 10);
    tBudgetShare lStrangers(lBudget, "strangers", false);
    // Grows the strangers' share to the last byte it can get, so a request still counted as a
    // stranger's would find no room beyond its first part.
    ASSERT_TRUE(lStrangers.GrowTo(lBudget.MostOfStrangers() + lBudget.FirstPart()));
    const auto lSend = [&](const QString& aPassword) {
        tBudgetShare lShare(lBudget, "school", false);
        const QString lRequest =
            OSFormat(R"(<request method="getuser" apiversion="?" account="school" username="anna" password="%s">)"
                     "%s</request>",
                     aPassword, User("anna"));
        EXPECT_TRUE(fReply.load_string(fApi->Answer(lRequest.toUtf8(), "school", &lShare).constData()));
        return Found("@code");
    };
    // The password is checked for the first time in the first round and is known to be right in
    // the second; both must move the request to its user's memory.
    for (int lTime = 0; lTime < 2; ++lTime) {
        EXPECT_EQ(lSend(fPasswords["school/anna"]), "") << "the first login and the next";
        EXPECT_EQ(Found("user/username"), "anna");
    }
    EXPECT_EQ(lSend("wrong"), "103");
    // Shows that the strangers were at their limit all the while: one byte more is refused.
    // Without this check, the requests above might have passed just because there was room left.
    EXPECT_FALSE(lStrangers.GrowTo(lBudget.MostOfStrangers() + lBudget.FirstPart() + 1));
}

// A reply is paid for as it is built, by the user whose password it carries, from whatever address: one that finds no
// room is refused before it is whole. The stored results are read only as its text is written, so the text alone
// takes the memory, never a tree of them too.
TEST_F(Api, ChargesAReplyToItsUserAsItIsBuiltAndRefusesOneThatFindsNoRoom)
{
    StoreLargeResults("anna", 4);
    // One user, or one address, may hold 8 MiB; the reply's text takes over 5 MiB.
    tMemoryBudget lBudget(16 << 20);
    // The same bytes are sent each time, so the codes can differ only because of the memory that
    // is free.
    const QByteArray lRequest =
        OSFormat(R"(<request method="getresults" apiversion="?" account="school" username="anna" password="%s">%s)"
                 "</request>",
                 fPasswords["school/anna"], Results("anna"))
            .toUtf8();
    // The caller's share is passed in and stays open after the call, so what the reply holds can
    // still be measured and still stands in the way of the next download.
    const auto lDownload = [&](tBudgetShare& aShare) {
        const QByteArray lReply = fApi->Answer(lRequest, "local", &aShare);
        EXPECT_TRUE(fReply.load_string(lReply.constData()));
        return std::pair(Found("@code"), lReply.size());
    };
    {
        tBudgetShare lAtSchool(lBudget, "school");
        const auto [lCode, lSize] = lDownload(lAtSchool);
        ASSERT_EQ(lCode, "");
        EXPECT_EQ(fReply.document_element().select_nodes("results/result").size(), std::size_t{4});
        // The text is about 5.3 million bytes, because base64 turns each 1000000 bytes into
        // 1333336 characters. The share must cover all of it, but stay below one and a half times
        // that, which a second copy of the results would exceed.
        EXPECT_GE(lAtSchool.Held(), std::size_t(lSize)) << "the text";
        EXPECT_LT(lAtSchool.Held(), std::size_t(lSize + lSize / 2)) << "the results also in a tree";
        // While the first reply is held, a second one of the same user would bring the total over
        // 10 MiB, more than the 8 MiB allowed. It comes under another address, so the refusal
        // shows that the user is counted and not just the address.
        tBudgetShare lAtHome(lBudget, "home");
        EXPECT_EQ(lDownload(lAtHome).first, "199") << "the user's share is held from the other address";
        EXPECT_THAT(Found("@message").toStdString(), testing::HasSubstr("busy"));
    }
    EXPECT_EQ(lBudget.Left(), lBudget.Whole());

    tBudgetShare lOthers(lBudget, "others");
    tBudgetShare lMore(lBudget, "more");
    // 8 and 4 MiB under two names leave 4 of the 16 MiB. The reply needs more than 5 MiB, so it
    // fails for want of room in the whole budget, though its user holds nothing yet.
    ASSERT_TRUE(lOthers.GrowTo(8 << 20) && lMore.GrowTo(4 << 20));
    {
        tBudgetShare lAtSchool(lBudget, "school");
        EXPECT_EQ(lDownload(lAtSchool).first, "199") << "other senders hold the budget";
    }
    // The reply that was given up halfway returned all it had taken, which leaves just what the
    // two other shares do not hold.
    EXPECT_EQ(lBudget.Left(), std::size_t{4 << 20});
}

// Spooled, a large reply is written to its file once, as its results are read and encoded, so that neither its text
// nor its results wait in memory while it is sent: it holds its size of the disk instead. It reads as it did in memory.
TEST_F(Api, WritesALargeReplyToAFileOfItsOwnAsItIsEncoded)
{
    StoreLargeResults("anna", 4);
    const QString lPassword = fPasswords["school/anna"];
    // A small row behind the large ones, whose bytes give AP8Q in base64. It shows that stored
    // bytes are encoded rightly, which blobs full of zeros alone could not.
    fStore.Run("INSERT INTO results (user, localtime, version, assigned, data, changed) "
               "SELECT id, 9, '2.0', 0, X'00FF10', 9000000 FROM users WHERE name = 'anna'");
    const QByteArray lRequest =
        OSFormat(R"(<request method="getresults" apiversion="?" account="school" username="anna" password="%s">%s)"
                 "</request>",
                 lPassword, Results("anna"))
            .toUtf8();
    // The two replies are made at different moments, so their time has to be cut out before they
    // can be compared.
    const auto lWithoutTime = [](QByteArray aReply) {
        return QString::fromUtf8(aReply).remove(QRegularExpression(R"( datetime="\d+")"));
    };
    // Taken before spooling is turned on, as the text that the file must match.
    const QString lInMemory = lWithoutTime(fApi->Answer(lRequest));
    ASSERT_THAT(lInMemory.toStdString(), testing::HasSubstr("<data>AP8Q</data>"));

    const QTemporaryDir lSpool;
    fApi->SpoolLargeReplies(QFile::encodeName(lSpool.path()).toStdString());
    tMemoryBudget lBudget(64 << 20);
    tMemoryBudget lDisk(64 << 20);
    // Memory and disk are two budgets with a share each, so the test can see which of them a reply
    // is charged to.
    tBudgetShare lShare(lBudget, "school");
    tBudgetShare lDiskShare(lDisk, "school");
    std::chrono::milliseconds lHoldBack{0};
    const std::optional<tApiReply> lReply =
        fApi->AnswerUnlessHeldBack(lRequest, "local", &lShare, &lDiskShare, false, lHoldBack);
    // The result is empty for a request that is held back, so it has to be checked before File or
    // Text is used.
    ASSERT_TRUE(lReply && lReply->File);
    EXPECT_TRUE(lReply->Text.empty());
    EXPECT_EQ(lWithoutTime(QByteArray::fromStdString(lReply->File->Read(0, lReply->File->Size()))), lInMemory);
    // The disk share holds just the size of the file, while the memory share must stay well below
    // it.
    EXPECT_EQ(lDiskShare.Held(), lReply->File->Size());
    EXPECT_LT(lShare.Held(), lReply->File->Size() / 2) << "the text or the results in memory";
    EXPECT_EQ(QDir(lSpool.path()).entryList(QDir::Files).size(), 1);

    // Turns the same request into one for the user's profile by replacing the method and the body.
    // Spooling is still on, so only the size of the reply can decide between Text and File.
    const std::optional<tApiReply> lSmall = fApi->AnswerUnlessHeldBack(
        QByteArray(lRequest).replace("getresults", "getuser").replace(Results("anna").toUtf8(), User("anna").toUtf8()),
        "local", &lShare, &lDiskShare, false, lHoldBack);
    ASSERT_TRUE(lSmall);
    EXPECT_FALSE(lSmall->File) << "a small reply goes to a file";
    EXPECT_THAT(lSmall->Text, testing::HasSubstr("<username>anna</username>"));
}

// The marks that stand for stored bytes in a reply's tree hold a key of that reply's own: a user's text that looks like
// one comes back as it was stored.
TEST_F(Api, GivesATextThatLooksLikeAMarkOfStoredBytesAsItWasStored)
{
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // written in one piece, the 0, b and 1 would become part of the escapes before them.
    const QString lText = QStringLiteral("a\x7f"
                                         "0\x7f"
                                         "b\x7f"
                                         "1:0\x7f\x7f");
    ASSERT_EQ(Send("anna", "edituser", User("anna", "<email>" + lText + "</email>")), 0);
    ASSERT_EQ(Send("anna", "getuser", User("anna")), 0);
    EXPECT_EQ(Found("user/email"), lText);

    // A name that ends in the mark's edge stands just before the mark of its asset's bytes.
    ASSERT_EQ(Send("anna", "createasset",
                   "<asset><type>logo</type><scope>USER</scope><name>n\x7f</name><data>AQID</data></asset>"),
              0);
    ASSERT_EQ(Send("anna", "getassets", "<assets><id>1</id></assets>"), 0);
    // Name and data stand next to each other in the reply, so a mark found one character too early
    // would damage both.
    EXPECT_EQ(Found("asset/name") + ' ' + Found("asset/data"), "n\x7f AQID");
}

// The answer has to come from the start tag. The elements behind it are never closed, so a check
// that first parsed the whole request could not give these codes.
TEST_F(Api, TellsAStrangerFromTheStartOfTheRequestAlone)
{
    const QString lElements = QString("<a/>").repeated(100);
    // An empty code means that nothing is refused at this point. A wrong password for a user who
    // exists is such a case; it is left to the full check in Answer.
    const struct {
        QString Start;
        const char* Code;
    } cCases[] = {
        {R"(<?xml version="1.0"?><request method="getuser" account="School" username="ANNA" password="wrong">)", ""},
        {R"(<request method="getuser" account="nowhere" username="anna">)", "101"},
        {R"(<request method="getuser" account="school" username="nobody">)", "102"},
        {R"(<request method="getuser" account="school")", "150"},
        {"<other>", "150"},
    };
    for (const auto& lCase : cCases) {
        const std::optional<QByteArray> lRefusal = fApi->RefusalOfStranger((lCase.Start + lElements).toUtf8());
        // No refusal is replaced by an empty response, so Found gives an empty code for it and not
        // that of the case before.
        EXPECT_TRUE(fReply.load_string(lRefusal.value_or("<response/>").constData()));
        EXPECT_EQ(Found("@code"), lCase.Code) << lCase.Start.toStdString();
    }
}

// The start of a body that stays in memory is looked at as soon as it may hold the start tag; until the tag has come
// whole, or as many bytes as it may take, more bytes could still change what the checks make of it.
TEST_F(Api, TellsWhetherTheStartOfARequestHoldsItsStartTag)
{
    const QByteArray lTag = R"(<request method="getuser" account="school" username="anna" password="p">)";
    // A comment that never closes gives false at about 10000 bytes and true at 65536 and more.
    // From there on more bytes cannot help, so the caller can stop waiting and let the checks
    // refuse the request.
    const struct {
        QByteArray Start;
        bool HoldsIt;
    } cCases[] = {
        {lTag, true},
        {"<?xml version=\"1.0\"?>\n" + lTag + "<user>", true},
        {lTag.chopped(1) + "/>", true},
        {lTag.chopped(1), false},
        {R"(<?xml version="1.0"?><request method="getuser" account="sch)", false},
        {"<?xml version=\"1.0\"?>", false},
        {"<!-- " + QByteArray(10'000, ' '), false},
        {"", false},
        {QByteArray(64 << 10, ' '), true},
        {"<!-- " + QByteArray(64 << 10, ' '), true},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(tApi::HoldsItsStart(lCase.Start), lCase.HoldsIt) << lCase.Start.left(80).toStdString();
}

// A body that names a user is read on with the memory of known senders only once that user's password was found
// right before: a name alone, which anyone in the class knows, keeps it among the strangers.
TEST_F(Api, TakesASenderForLoggedInOnlyWithAPasswordFoundRightBefore)
{
    // The 70 KiB of blanks make the start longer than the 64 KiB within which a start tag has to
    // stand, as with a large body that has come only in part.
    const auto lStart = [](const char* aAccount, const char* aUser, const QString& aPassword) {
        return OSFormat(R"(<request method="postresults" apiversion="?" account="%s" username="%s" password="%s">)",
                        aAccount, aUser, aPassword)
                   .toUtf8()
               + "<results>" + QByteArray(70 << 10, ' ');
    };
    const QString lPassword = fPasswords["school/anna"];
    // Asked before any login, the right password still counts for nothing, since no check of it
    // has been made. The request sent next is what makes the server remember it.
    EXPECT_FALSE(fApi->IsLoggedIn(lStart("school", "anna", lPassword))) << "no check of it yet";
    ASSERT_EQ(Send("anna", "getuser", User("anna")), 0);
    // Names count without regard to case here too. Anna's password does not help ben or another
    // account, so what is remembered belongs to account, user and password together.
    const struct {
        QByteArray Start;
        bool IsLoggedIn;
    } cCases[] = {
        {lStart("School", "ANNA", lPassword), true},    {lStart("school", "anna", "wrong"), false},
        {lStart("school", "ben", lPassword), false},    {lStart("nowhere", "anna", lPassword), false},
        {"<other>" + QByteArray(70 << 10, ' '), false},
    };
    for (const auto& lCase : cCases)
        EXPECT_EQ(fApi->IsLoggedIn(lCase.Start), lCase.IsLoggedIn) << lCase.Start.left(100).toStdString();
}

// The sender's name is made from account, user and password. A guesser who tries other passwords
// therefore gets other names and cannot use up what is counted for the real user.
TEST_F(Api, TakesTheRequestsOfAUserWithOnePasswordForOneSenderAndAGuesserForAnother)
{
    const auto lSender = [](const char* aStart) { return tApi::SenderNamed(QByteArray(aStart) + "<user/></request>"); };
    const QByteArray lAnna = lSender(R"(<request method="getresults" account="school" username="anna" password="p">)");
    EXPECT_FALSE(lAnna.isEmpty());
    EXPECT_EQ(lSender(R"(<request method="getuser" account="School" username="ANNA" password="p">)"), lAnna);
    // The password must not stand readable in the name.
    EXPECT_FALSE(lAnna.contains("\"p\""));
    EXPECT_NE(lSender(R"(<request method="getuser" account="school" username="anna" password="q">)"), lAnna);
    EXPECT_NE(lSender(R"(<request method="getuser" account="school" username="ben" password="p">)"), lAnna);
    // Without a request tag there is no sender, which callers see as an empty name.
    EXPECT_EQ(lSender("<other>"), "");
}

TEST_F(Api, AStrangerCannotHideTheStartTagBehindAPrologOrAnotherElement)
{
    tMemoryBudget lBudget(4 << 20);
    const QString lElements = QString("<a/>").repeated(512 << 10);
    const QString lStart =
        R"(<request method="getuser" apiversion="?" account="nowhere" username="anna" password="x">)";
    // In the second row a closing bracket stands in a comment within the DOCTYPE, where it ends
    // nothing. The fourth row stretches the tag itself past 64 KiB. The last two both leave the
    // DOCTYPE open, but one runs past that bound while the other just ends, so their messages
    // differ.
    const struct {
        QString Request;
        const char* Code;
        const char* Message;
    } cCases[] = {
        {"<!DOCTYPE request>" + lStart + lElements + "</request>", "101", "Unknown account"},
        {R"(<!DOCTYPE request [ <!ELEMENT a EMPTY> <!-- > --> ]>)" + lStart + lElements + "</request>", "101",
         "Unknown account"},
        {"<other>" + lElements + "</other>", "150", "The element request is missing"},
        {"<request " + QString(64 << 10, ' ') + "method='getuser'>" + lElements + "</request>", "150", "start tag"},
        {"<!DOCTYPE request [" + lElements, "150", "start tag does not stand within"},
        {"<!DOCTYPE request [ <a/>", "150", "not well-formed"},
    };
    for (const auto& lCase : cCases) {
        tBudgetShare lShare(lBudget);
        EXPECT_TRUE(fReply.load_string(fApi->Answer(lCase.Request.toUtf8(), "local", &lShare).constData()));
        EXPECT_EQ(Found("@code"), lCase.Code) << lCase.Request.left(60).toStdString();
        EXPECT_THAT(Found("@message").toStdString(), testing::HasSubstr(lCase.Message));
        // Nothing of the tree was built.
        EXPECT_EQ(lShare.Held(), std::size_t{0}) << lCase.Request.left(60).toStdString();
    }
}

// The server starts with its roster again on a full disk, so a roster that was applied before may write nothing at
// all: a store that refuses every write stands for that disk.
TEST_F(Api, ARosterAppliedAgainWritesNothing)
{
    // The sum of all times of change stands for the state of the table: a user who was written
    // would get a new time and alter it.
    const auto lChanged = [&] { return fStore.Number("SELECT sum(changed) FROM users"); };
    const auto lBefore = lChanged();
    // SQLite then refuses writes on this connection with an error while reading goes on, so any
    // write at all shows up as an exception.
    fStore.Run("PRAGMA query_only = ON");
    // The lines match the samples, so nothing is to be stored. The list that comes back is empty
    // because no new login was made.
    EXPECT_TRUE(
        ApplyRoster(fStore, {"school, anna, student, Anna, Berg, Choir", "closed, student, student"}, cPasswordCost)
            .empty());
    // The counterpart: another class or a new account does need a write and must throw. This shows
    // that the store really refuses writes and that the call above made none.
    EXPECT_THROW(ApplyRoster(fStore, {"school, anna, student, Anna, Berg, Band"}, cPasswordCost), eSQLite3Error);
    EXPECT_THROW(ApplyRoster(fStore, {"new, anna, student"}, cPasswordCost), eSQLite3Error);
    fStore.Run("PRAGMA query_only = OFF");
    EXPECT_EQ(lChanged(), lBefore);
    ApplyRoster(fStore, {"school, anna, student, Anna, Berg, Band"}, cPasswordCost);
    EXPECT_NE(lChanged(), lBefore);
}

TEST_F(Api, EditsOnlyTheSectionsThatWereSentAndMayBeChanged)
{
    Send("anna", "edituser", User("anna", "<email>a@b.example</email><userdata><zoom>150</zoom></userdata>"));
    // The time of the edit just made, sent along as the state that the client knows. It has to be
    // read before the next request replaces fReply.
    const QString lEdited = "<timestamp>" + Found("@datetime") + "</timestamp>";
    // A student may not change access or classes. They are passed over without an error, while the
    // email in the same request is stored.
    EXPECT_EQ(Send("anna", "edituser", User("anna", lEdited + "<access>teacher</access><classes/><email>c</email>")),
              0);
    // Carries the same time once more, but the email was changed after it. The edit is refused
    // with 305, so that it cannot overwrite what the client has not seen.
    EXPECT_EQ(Send("anna", "edituser", User("anna", lEdited + "<email>late</email>")), 305);

    Send("anna", "getuser", User("anna"));
    EXPECT_EQ(Found("user/access | user/classes/classid"), "student 1");
    EXPECT_EQ(Found("user/email"), "c");
    // userdata was not part of the second edit and is still there: a section that is left out is
    // kept, not cleared.
    EXPECT_EQ(Found("user/userdata/zoom"), "150");
}

TEST_F(Api, AnAdministratorCreatesAndDeletesUsers)
{
    const QString lNew = User("Eve", "<password>s3cret</password><access>teacher</access>");
    // The second creation with the same name gets 301, so it does not replace the user or the
    // password.
    EXPECT_EQ(Send("admin", "createuser", lNew), 0);
    EXPECT_EQ(Send("admin", "createuser", lNew), 301);
    // The new login comes from the test and not from FillWithSamples, so Send has to be told of
    // it.
    fPasswords["school/eve"] = "s3cret";
    EXPECT_EQ(Send("eve", "listtutors"), 0);

    EXPECT_EQ(Send("admin", "deleteuser", User("eve")), 0);
    EXPECT_EQ(Send("eve", "listtutors"), 102);
}

TEST_F(Api, ListsChangedStudentsInPages)
{
    QStringList lRoster;
    // 150 pupils and the four sample students make the 154 counted below; teacher and
    // administrator are not among them.
    for (int lNumber = 0; lNumber < 150; ++lNumber)
        lRoster << OSFormat("school, pupil%d, student", lNumber);
    ApplyRoster(fStore, lRoster, cPasswordCost);

    Send("teacher", "listusers");
    EXPECT_EQ(Found("userCount"), "154");
    // The names are taken before the next page replaces the reply, and the cursor of the first
    // page is what leads to the second. An empty cursor marks the last page.
    QStringList lNames = Found("user/username").split(' ');
    Send("teacher", "listusers", "<cursor>" + Found("cursor") + "</cursor>");
    lNames += Found("user/username").split(' ');
    EXPECT_EQ(Found("cursor"), "");
    // A set counts each name once, so 154 names mean that nobody was lost between the pages.
    EXPECT_EQ(QSet(lNames.begin(), lNames.end()).size(), 154);

    // Asking from the time of the last page brings only those changed since. An assignment counts
    // as a change of the student it is given to, so dan comes and nobody else.
    const QString lSince = "<timestamp>" + Found("@datetime") + "</timestamp>";
    Send("teacher", "addassignment", "<assignment><username>dan</username><workbookid>77</workbookid></assignment>");
    Send("teacher", "listusers", lSince);
    EXPECT_EQ(Found("user/username | user/assignments/assignment/workbookid"), "dan 77");
}

TEST_F(Api, RefusesAFieldOrSectionOverItsLimitByName)
{
    // Exactly 1 MiB. As userdata or email it is already too long, because the tags of the section
    // count as well. A first name or a title is measured by its text alone, so those rows need one
    // more character.
    const QString lFull(1 << 20, 'x');
    // One byte over 1 MiB before encoding. The limit for data applies to the decoded bytes and not
    // to the longer base64 text.
    const QString lBase64Full = QByteArray((1 << 20) + 1, 'x').toBase64();
    const struct {
        QString Sender, Method, Body, Field;
    } cCases[] = {
        {"anna", "edituser", User("anna", "<userdata>" + lFull + "</userdata>"), "userdata"},
        {"anna", "edituser", User("anna", "<email>" + lFull + "</email>"), "email"},
        {"teacher", "edituser", User("anna", "<firstname>" + lFull + "x</firstname>"), "firstname"},
        {"teacher", "createclass", "<class><title>" + lFull + "x</title></class>", "title"},
        {"anna", "postresults",
         "<results><result version=\"2.0\"><localtime>5</localtime><data>" + lBase64Full + "</data></result></results>",
         "data"},
    };
    for (const auto& lCase : cCases) {
        EXPECT_EQ(Send(lCase.Sender, lCase.Method, lCase.Body), 150) << lCase.Field;
        EXPECT_EQ(Found("@message"), "The field " + lCase.Field + " holds more than 1 MiB");
    }

    // The two tags take 10 and 11 characters, so with 21 characters less the whole section is
    // exactly 1 MiB and still fits.
    const QString lLargest = "<userdata>" + QString((1 << 20) - 21, 'x') + "</userdata>";
    EXPECT_EQ(Send("anna", "edituser", User("anna", lLargest)), 0);
    Send("anna", "getuser", User("anna"));
    EXPECT_EQ(Found("user/userdata").size(), (1 << 20) - 21);
    // The email refused above was not stored.
    EXPECT_EQ(Found("user/email"), "");
}

TEST_F(Api, EndsAPageOfStudentsEarlyWhenTheirSectionsAreLarge)
{
    QStringList lRoster;
    for (int lNumber = 0; lNumber < 30; ++lNumber)
        lRoster << OSFormat("school, pupil%d, student", lNumber);
    ApplyRoster(fStore, lRoster, cPasswordCost);
    // Written straight into the table with the tags around it, the form in which a section is
    // stored and counted.
    fStore.Run("INSERT INTO sections SELECT id, 'userdata', ? FROM users WHERE name LIKE 'pupil%'",
               "<userdata>" + QByteArray(1 << 20, 'x') + "</userdata>");

    Send("teacher", "listusers");
    QStringList lNames = Found("user/username").split(' ');
    // The test with 154 students got them all in two pages, so one page can hold at least 77.
    // Fewer than 30 of these 34 must therefore come from their size and not from a limit on their
    // number.
    EXPECT_LT(lNames.size(), 30);
    // Follows the cursor to its end however many pages it takes; the set then shows that ending a
    // page early skipped nobody.
    while (!Found("cursor").isEmpty()) {
        Send("teacher", "listusers", "<cursor>" + Found("cursor") + "</cursor>");
        lNames += Found("user/username").split(' ');
    }
    EXPECT_EQ(QSet(lNames.begin(), lNames.end()).size(), 34);
}

TEST_F(Api, StoresAResultOnceAndTellsOfItsDeletion)
{
    // The second round sends the same local times again, as a client does that never saw the first
    // reply. They must not be stored twice.
    for (int lAttempt = 0; lAttempt < 2; ++lAttempt)
        Send("anna", "postresults", "<results>" + Result(10) + Result(20, "true") + Result(30) + "</results>");
    const QString lSince = "<servertime>" + Found("@datetime") + "</servertime>";
    // The first result is good and the second is empty. The list below lacks 40, so one bad result
    // makes the server refuse the whole upload.
    EXPECT_EQ(Send("anna", "postresults", "<results>" + Result(40) + "<result/></results>"), 150);
    Send("teacher", "getresults", Results("anna") + Results("ben"));
    EXPECT_EQ(Found("results/result/localtime"), "10 20 30");

    // 10 and 20 both lie up to 25, but 20 was sent as an assigned result and stays. Anna therefore
    // hears of 10 alone, which comes with the state inactive and is not just left out.
    Send("teacher", "deleteresults", Results("anna", "<localtimeto>25</localtimeto>"));
    Send("anna", "getresults", Results("anna", lSince));
    EXPECT_EQ(Found("results/result/*"), "10 false AQID inactive");

    EXPECT_EQ(Send("teacher", "getresults", Results("anna") + Results("zoe")), 300);
    // One unknown name fails the whole request. The reply names that user and brings nothing of
    // anna.
    EXPECT_EQ(Found("*"), "zoe");
}

TEST_F(Api, AReplyOfResultsEndsEarlyAndTheProgramGoesOnFromItsTime)
{
    // 40 results of 1 MiB, each stored at a time of its own long ago, and one small result of ben's.
    fStore.Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
               "INSERT INTO results (user, localtime, version, assigned, data, changed) "
               "SELECT id, i, '2.0', 0, zeroblob(1048576), 1000000 * i FROM users, n WHERE name = 'anna'");
    Send("ben", "postresults", "<results>" + Result(7) + "</results>");

    // anna's results, stored before the server started, come first, and each reply's time, as it reads, goes on with
    // them; so ben's newer result waits for the reply that ends after it, and nothing comes twice.
    tReader lTeacher{"teacher"};
    // The limit on replies stops the loop if the results cease to come, so that the checks below
    // fail and the test does not run on.
    while (lTeacher.Count("anna", "active") < 40 && lTeacher.Replies < 5) {
        Download(lTeacher, {"anna", "ben", "cleo"});
        EXPECT_NE(Found("results[username='anna']/result/localtime"), "");
        // Users without results in this reply are named all the same, so the client can tell that
        // they were looked at.
        if (lTeacher.Replies == 1) {
            EXPECT_EQ(Found("results/username"), "anna ben cleo");
        }
    }
    EXPECT_EQ(lTeacher.Count("anna", "active"), 40);
    EXPECT_EQ(lTeacher.Count("ben", "active"), 1);
    // All 40 results in exactly three replies, so at least one held 14 or more. A server that
    // ended its replies much too early would pass the other checks and fail this one.
    EXPECT_EQ(lTeacher.Replies, 3);
    EXPECT_EQ(lTeacher.MostTimesAnyCame(), 1);
}

TEST_F(Api, ADeletionOfManyLargeResultsReachesEveryReaderInRepliesWithinTheirBound)
{
    StoreLargeResults("anna", 60);
    Send("ben", "postresults", "<results>" + Result(7) + "</results>");
    tReader lAnna{"anna"}, lTeacher{"teacher"};
    // Both readers first fetch everything while it is active, since only then is the deletion news
    // that they have to hear. Came counts by state, so these downloads do not add to the count of
    // the deletions.
    while (lAnna.Count("anna", "active") < 60 && lAnna.Replies < 10)
        Download(lAnna, {"anna"});
    while (lTeacher.Count("anna", "active") < 60 && lTeacher.Replies < 10)
        Download(lTeacher, {"anna", "ben"});

    // The local times run from 1 to 60, so all of anna's results go at once. Told at a single
    // time, 60 MB of them could not fit into one reply.
    ASSERT_EQ(Send("teacher", "deleteresults", Results("anna", "<localtimeto>100</localtimeto>")), 0);
    Send("ben", "postresults", "<results>" + Result(8) + "</results>");
    // Anna goes first and never meets a restart, so each deletion must reach her exactly once. The
    // teacher meets one after the second reply and may get some twice.
    for (const auto& [lReader, lUsers] : {std::pair(&lAnna, QStringList{"anna"}), {&lTeacher, {"anna", "ben"}}}) {
        const int lBefore = lReader->Replies;
        for (int lReply = 0; lReply < 8 && lReader->Count("anna", "inactive") < 60; ++lReply) {
            Download(*lReader, lUsers);
            // The student with little to fetch is never crowded out.
            if (lReply == 0 && lUsers.size() == 2) {
                EXPECT_EQ(Found("results[username='ben']/result/localtime"), "8");
            }
            // A restart forgets where the teacher's reply ended, which then comes again from where its time leads.
            if (lReply == 1 && lReader == &lTeacher)
                fApi.emplace(fStore, cPasswordCost);
        }
        EXPECT_EQ(lReader->Count("anna", "inactive"), 60) << lReader->Name.toStdString();
        // Counts only the replies since the deletion, so that many small replies would not pass as
        // success.
        EXPECT_LE(lReader->Replies - lBefore, 6) << lReader->Name.toStdString();
        EXPECT_EQ(lReader->MostTimesAnyCame(), lReader == &lAnna ? 1 : 2);
    }
}

TEST_F(Api, ADownloadGoesOnWhereTheLastEndedAndBringsNothingTwice)
{
    // Three students upload while their teacher downloads again and again; one of them uploads much at once.
    tReader lTeacher{"teacher"};
    const QStringList lClass{"anna", "ben", "cleo"};
    // In each round the uploads come before the download, so new results keep arriving while the
    // teacher is still working through dan's 40 MB.
    for (int lRound = 1; lRound <= 30; ++lRound) {
        for (const QString& lStudent : lClass)
            Send(lStudent, "postresults", "<results>" + Result(lRound) + "</results>");
        if (lRound == 10)
            StoreLargeResults("dan", 40);
        Download(lTeacher, lClass + QStringList{"dan"});
    }
    // One more download without new uploads, for whatever the last round still left over. After
    // it, 3 * 30 + 40 results must have come, each of them once.
    Download(lTeacher, lClass + QStringList{"dan"});
    EXPECT_EQ(lTeacher.Came.size(), 3 * 30 + 40);
    EXPECT_EQ(lTeacher.MostTimesAnyCame(), 1);

    // After a restart, the last minute comes once more.
    fApi.emplace(fStore, cPasswordCost);
    Send("anna", "postresults", "<results>" + Result(31) + "</results>");
    Download(lTeacher, lClass + QStringList{"dan"});
    Download(lTeacher, lClass + QStringList{"dan"});
    // Only anna's one new result may be added to the set. What else comes after the restart is a
    // repeat and raises a count, but no count may pass 2.
    EXPECT_EQ(lTeacher.Came.size(), 3 * 30 + 40 + 1);
    EXPECT_LE(lTeacher.MostTimesAnyCame(), 2);
}

// The school's computer keeps the time of a reply that ended early among the results of a deletion made long ago;
// then the server forgets that reply, and another computer of the same teacher is given the same time. Whatever the
// server forgot, the time that the first computer holds leads it past nothing that it did not get.
TEST_F(Api, AReplyThatTheServerForgotLeadsNoReaderPastWhatItDidNotGet)
{
    const QString lLarge = QByteArray(1'000'000, 'x').toBase64();
    // BensSize works as a switch: 0 gives small results and anything else gives results of 1000000
    // bytes each.
    const struct {
        const char* Name;
        int BensNew;
        int BensSize;
    } cCases[] = {{"a small result", 1, 0}, {"15 MB of results", 15, 1}};
    for (const auto& lCase : cCases) {
        // Both cases use the same store and the same local times, so the rows of the first have to
        // go before the second.
        fStore.Run("DELETE FROM results");
        StoreLargeResults("anna", 60);
        // Gives all 60 results one time of change, two minutes ago and thus before the minute that
        // a reader goes back. A time that led past them would lose the rest for good.
        fStore.Run("UPDATE results SET active = 0, changed = ? WHERE user = (SELECT id FROM users WHERE name = 'anna')",
                   QDateTime::currentMSecsSinceEpoch() - 120'000);
        Send("ben", "postresults", "<results>" + Result(7) + "</results>");
        tReader lSchool{"teacher"}, lOther{"teacher"};
        Download(lSchool, {"anna", "ben"});
        // Makes sure that the first reply really ended in the midst of the deletion; otherwise the
        // rest would test nothing.
        ASSERT_LT(lSchool.Count("anna", "inactive"), 60);

        // A new tApi knows nothing of the reply just given and has only the time that the reader
        // brings.
        fApi.emplace(fStore, cPasswordCost);
        QString lNew;
        for (int lResult = 0; lResult < lCase.BensNew; ++lResult) {
            lNew += lCase.BensSize
                        ? OSFormat("<result version=\"2.0\"><localtime>%d</localtime><data>%s</data></result>",
                                   100 + lResult, lLarge)
                        : Result(100 + lResult);
        }
        ASSERT_EQ(Send("ben", "postresults", "<results>" + lNew + "</results>"), 0);
        // The other reader asks from 0 and may be given a time that the school's computer holds
        // already. This has to happen before the school goes on.
        Download(lOther, {"anna", "ben"});
        for (int lReply = 0; lReply < 6; ++lReply)
            Download(lSchool, {"anna", "ben"});
        EXPECT_EQ(lSchool.Count("anna", "inactive"), 60) << lCase.Name;
        EXPECT_EQ(lSchool.Count("ben", "active"), 1 + lCase.BensNew) << lCase.Name;
        EXPECT_LE(lSchool.MostTimesAnyCame(), 2) << lCase.Name;
    }
}

// An older version gave a deletion one time of change. At the start such a time is parted into times that fit a
// reply; on a full disk, where that cannot be written, the server still starts, and parts the time among replies.
TEST_F(Api, AStartPartsATimeOfChangeTooLargeForAReplyWhereItMay)
{
    StoreLargeResults("anna", 60);
    fStore.Run("UPDATE results SET active = 0, changed = 5000000");
    // How many different times the results have: 1 before they are parted.
    const auto lTimes = [&] { return *fStore.Number("SELECT count(DISTINCT changed) FROM results"); };
    // This start cannot write the parted times. It must neither throw nor change anything, and the
    // download after it must still bring a part of the results.
    fStore.Run("PRAGMA query_only = ON");
    fApi.emplace(fStore, cPasswordCost);
    EXPECT_EQ(lTimes(), 1);
    tReader lAnna{"anna"};
    Download(lAnna, {"anna"});
    EXPECT_GT(lAnna.Count("anna", "inactive"), 0);
    fStore.Run("PRAGMA query_only = OFF");

    fApi.emplace(fStore, cPasswordCost);
    // More than four times for 60 MB. The reader, who got a part under the old time, then has to
    // find the rest under the new ones.
    EXPECT_GT(lTimes(), 4);
    while (lAnna.Count("anna", "inactive") < 60 && lAnna.Replies < 8)
        Download(lAnna, {"anna"});
    EXPECT_EQ(lAnna.Count("anna", "inactive"), 60);
    EXPECT_LE(lAnna.MostTimesAnyCame(), 2);
}

// The start looks at every result to find such a time. It copies none of their data to do so, which on a large store
// would take a while and as much temporary space as the results, and on a nearly full disk would keep the old time.
TEST_F(Api, AStartFindsTimesTooLargeForAReplyWithoutCopyingTheResults)
{
    const QTemporaryDir lFolder;
    // The store lies in a file because the limit below counts SQLite's heap: a store in memory
    // would itself need the 60 MB there.
    tStore lStore(lFolder.filePath("cloud.db"));
    FillWithSamples(lStore, std::nullopt, cPasswordCost);
    StoreLargeResults(lStore, "anna", 60);
    lStore.Run("UPDATE results SET active = 0, changed = 5000000");
    // Temporary space in memory, and far less of it than the results' 60 MB.
    lStore.Run("PRAGMA temp_store = MEMORY");
    // The limit holds for all of SQLite in this process, so it must be lifted again even if the
    // test ends early, which the guard on the next line does. A start that copied the results
    // would run into it and fail.
    sqlite3_hard_heap_limit64(16'000'000);
    const auto lNoLimit = qScopeGuard([] { sqlite3_hard_heap_limit64(0); });
    fApi.emplace(lStore, cPasswordCost);
    EXPECT_GT(*lStore.Number("SELECT count(DISTINCT changed) FROM results"), 4);
    // lStore ends with this test but fApi is a member and would outlive it, so it has to be
    // cleared first.
    fApi.reset();
}

TEST_F(Api, TimesOfChangeKeepToTheClockAndNeverRunBack)
{
    const QTemporaryDir lFolder;
    const QString lFile = lFolder.filePath("cloud.db");
    std::int64_t lLatest = 0;
    // Sends a request, checks that its time is not before any seen so far, and carries the latest
    // on in lLatest, also across the restart.
    const auto lDatetime = [&](const QString& aSender, const QString& aMethod, const QString& aBody) {
        EXPECT_EQ(Send(aSender, aMethod, aBody), 0) << aMethod.toStdString();
        const std::int64_t lTime = Found("@datetime").toLongLong();
        EXPECT_GE(lTime, lLatest) << aMethod.toStdString();
        lLatest = std::max(lLatest, lTime);
        return lTime;
    };
    for (int lStart = 0; lStart < 2; ++lStart) {
        tStore lStore(lFile);
        // The second start finds the users in the file, so only the first fills it; the passwords
        // remembered then still hold.
        if (lStart == 0)
            Remember(FillWithSamples(lStore, std::nullopt, cPasswordCost));
        fApi.emplace(lStore, cPasswordCost);
        // A change takes a time after every time given, also before the restart.
        const std::int64_t lGiven = lLatest;
        const std::int64_t lChanged =
            lDatetime("anna", "postresults", "<results>" + Result(100 + lStart) + "</results>");
        // Equal would not do here: a reader who already has the earlier time could miss a change
        // that bears the same one.
        EXPECT_GT(lChanged, lGiven);
        lDatetime("anna", "getresults", Results("anna"));
        EXPECT_EQ(Found("results/result[last()]/localtime").toInt(), 100 + lStart);
        // Reading takes no time, however often it asks.
        for (int lRead = 0; lRead < 2000; ++lRead)
            lDatetime("anna", "checkaccount", "");
        // After 2000 reads the time is still bounded by the last change or the clock, whichever is
        // later. If each read used up a time, it would run ahead.
        EXPECT_LE(lLatest, std::max<std::int64_t>(lChanged, QDateTime::currentMSecsSinceEpoch()));
        // Times that ran ahead before a kill -9, or a clock set back since: what is stored still leads.
        if (lStart == 0) {
            // Puts the stored results a minute ahead of the clock, so the second start can only
            // keep the order by going on from what is stored.
            lLatest = QDateTime::currentMSecsSinceEpoch() + 60'000;
            lStore.Run("UPDATE results SET changed = ?", lLatest);
        }
        fApi.reset();
    }
}

// A reader is given a time that no change stored: the clock's, or one that changes which failed took. After a start
// on the same file, a later change still takes a time after it, so that the reader, who asks from a minute before it,
// gets that change.
TEST_F(Api, AChangeAfterARestartComesAfterEveryTimeGivenBefore)
{
    // In the first case the clock goes forward by five minutes and back by ten, so it ends five
    // minutes before its first value. In the second it is not set back, but 150 changes take times
    // while it stands still.
    const struct {
        const char* Name;
        std::int64_t SetBack;
        int Failed;
    } cCases[] = {{"the clock set back by ten minutes", 10 * 60'000, 0},
                  {"changes that failed ran ahead of the clock", 0, 150}};
    for (const auto& lCase : cCases) {
        const QTemporaryDir lFolder;
        const QString lFile = lFolder.filePath("cloud.db");
        std::int64_t lClock = 1'800'000'000'000;
        const auto lReadClock = [&] { return lClock; };
        std::optional<tStore> lStore(std::in_place, lFile, lReadClock);
        // Declared after lStore and so run before it ends. This way fApi is gone before its store
        // even if an assertion leaves the test early.
        const auto lForgetTheStore = qScopeGuard([&] { fApi.reset(); });
        Remember(FillWithSamples(*lStore, std::nullopt, cPasswordCost));
        fApi.emplace(*lStore, cPasswordCost);
        ASSERT_EQ(Send("anna", "postresults", "<results>" + Result(1) + "</results>"), 0);
        lClock += 5 * 60'000;
        for (int lFailed = 0; lFailed < lCase.Failed; ++lFailed) {
            // The exception undoes the transaction, so no stored row shows that a time was taken.
            // A start that looked only at the results would give such times again.
            EXPECT_THROW(lStore->InTransaction([&] {
                lStore->ChangeTime();
                throw std::runtime_error("failed");
            }),
                         std::runtime_error);
        }
        tReader lTeacher{"teacher"};
        Download(lTeacher, {"anna"});
        // This is the time that the next change has to pass. Download keeps it only if a result
        // came, hence the upload at the beginning.
        const std::int64_t lGiven = lTeacher.Kept["anna"];
        ASSERT_GE(lGiven, lClock - 1) << lCase.Name;

        lClock -= lCase.SetBack;
        // The order matters: first the tApi that uses the store goes, then emplace destroys the
        // old store before it opens the file again, as a real restart would.
        fApi.reset();
        lStore.emplace(lFile, lReadClock);
        fApi.emplace(*lStore, cPasswordCost);
        ASSERT_EQ(Send("anna", "postresults", "<results>" + Result(2) + "</results>"), 0);
        EXPECT_GT(Found("@datetime").toLongLong(), lGiven) << lCase.Name;
        Download(lTeacher, {"anna"});
        // The teacher asked from a minute before the time he kept and still got the second result,
        // though it was made when the clock showed less.
        EXPECT_EQ(lTeacher.Count("anna", "active"), 2) << lCase.Name;
    }
}

// A kill -9 while a change is written that stores a new mark with itself: the files as they were then are started
// again, with the clock set back. A reader given a time meanwhile, and the teacher who asks from a minute before the
// time he kept, still get the next change.
TEST_F(Api, AChangeAfterAKillInTheMidstOfAChangeComesAfterEveryTimeGivenBefore)
{
    const QTemporaryDir lFolder;
    const QString lFile = lFolder.filePath("cloud.db");
    const QString lLeft = lFolder.filePath("left.db");
    std::int64_t lClock = 1'800'000'000'000;
    const auto lReadClock = [&] { return lClock; };
    std::optional<tStore> lStore(std::in_place, lFile, lReadClock);
    const auto lForgetTheStore = qScopeGuard([&] { fApi.reset(); });
    Remember(FillWithSamples(*lStore, std::nullopt, cPasswordCost));
    fApi.emplace(*lStore, cPasswordCost);
    ASSERT_EQ(Send("anna", "postresults", "<results>" + Result(1) + "</results>"), 0);
    lClock += 60'000;
    tReader lTeacher{"teacher"};
    Download(lTeacher, {"anna"});
    // A second connection to the same file, which can tell the time that readers are given while
    // the change is still being written.
    const std::unique_ptr<tStore> lReader = lStore->OpenReader();
    ASSERT_TRUE(lReader);
    std::int64_t lGiven = lTeacher.Kept["anna"];
    EXPECT_THROW(lStore->InTransaction([&] {
        // Past the mark stored, so that the change stores one with itself.
        lClock += 3000;
        lStore->ChangeTime();
        // The latest time a reader could have been told before the kill; the next change has to
        // lie after it.
        lGiven = std::max(lGiven, lReader->ReadingTime());
        // The journal is copied along with the database, because in this mode new changes stand
        // there first. The copies are made inside the transaction, so they hold the files as a
        // kill would leave them.
        for (const char* lSuffix : {"", "-wal"})
            ASSERT_TRUE(QFile::copy(lFile + lSuffix, lLeft + lSuffix));
        throw std::runtime_error("killed");
    }),
                 std::runtime_error);
    ASSERT_GE(lGiven, lTeacher.Kept["anna"]);

    fApi.reset();
    lClock -= 10 * 60'000;
    // Goes on from the copy and not from the first file, whose transaction was ended in an orderly
    // way by the exception.
    lStore.emplace(lLeft, lReadClock);
    fApi.emplace(*lStore, cPasswordCost);
    ASSERT_EQ(Send("anna", "postresults", "<results>" + Result(2) + "</results>"), 0);
    EXPECT_GT(Found("@datetime").toLongLong(), lGiven);
    Download(lTeacher, {"anna"});
    EXPECT_EQ(lTeacher.Count("anna", "active"), 2);
}

// A restart moments after the last results: the times go on after the mark, which the clock has not reached. On a
// full disk, where no mark can be stored, they stay there. Either way, the results of the minute before come.
TEST_F(Api, TheResultsOfTheMinuteBeforeARestartComeAtTheFirstDownload)
{
    for (const bool lIsDiskFull : {false, true}) {
        const QTemporaryDir lFolder;
        const QString lFile = lFolder.filePath("cloud.db");
        // The database is kept to the server alone, as on a full disk, where the writer stores every mark.
        ASSERT_EQ(mkfifo(QFile::encodeName(lFile + "-shm").constData(), S_IRUSR | S_IWUSR), 0);
        std::int64_t lClock = 1'800'000'000'000;
        const auto lReadClock = [&] { return lClock; };
        std::optional<tStore> lStore(std::in_place, lFile, lReadClock);
        const auto lForgetTheStore = qScopeGuard([&] { fApi.reset(); });
        // Confirms that the pipe made above works: no second connection can be opened, so the
        // writer has to serve the reads too.
        ASSERT_FALSE(lStore->OpenReader());
        Remember(FillWithSamples(*lStore, std::nullopt, cPasswordCost));
        fApi.emplace(*lStore, cPasswordCost);
        // The clock moves by half a second after each upload. The three results lie at 0, 500 and
        // 1000 ms and the restart comes at 1500 ms, well within the minute.
        for (int lResult = 1; lResult <= 3; ++lResult, lClock += 500)
            ASSERT_EQ(Send("anna", "postresults", "<results>" + Result(lResult) + "</results>"), 0);

        fApi.reset();
        lStore.emplace(lFile, lReadClock);
        // Set after the store was opened and before tApi starts on it, so it is the start that has
        // to manage without writing.
        if (lIsDiskFull)
            lStore->Run("PRAGMA query_only = ON");
        fApi.emplace(*lStore, cPasswordCost);
        tReader lTeacher{"teacher"};
        Download(lTeacher, {"anna"});
        EXPECT_EQ(lTeacher.Count("anna", "active"), 3) << lIsDiskFull;
        lClock += 5000;
        Download(lTeacher, {"anna"});
        // The check for an empty map comes first because MostTimesAnyCame needs at least one
        // entry.
        EXPECT_LE(lTeacher.Came.empty() ? 0 : lTeacher.MostTimesAnyCame(), 2) << lIsDiskFull;
    }
}

TEST_F(Api, ALargeUploadStillComesWithTheOthersOfTheClass)
{
    Send("ben", "postresults", "<results>" + Result(7) + "</results>");
    QString lResults;
    const QString lData = QByteArray(1 << 20, 'x').toBase64();
    for (int lLocalTime = 1; lLocalTime <= 20; ++lLocalTime)
        lResults +=
            OSFormat("<result version=\"2.0\"><localtime>%d</localtime><data>%s</data></result>", lLocalTime, lData);
    ASSERT_EQ(Send("anna", "postresults", "<results>" + lResults + "</results>"), 0);

    Send("teacher", "getresults", Results("anna") + Results("ben"));
    EXPECT_EQ(Found("results[username='ben']/result/localtime"), "7");
    // Both bounds matter: fewer than 20 shows that anna's upload was too large for one reply, and
    // at least 2 that it still moves on next to ben's.
    EXPECT_THAT(Found("results[username='anna']/result/localtime").split(' ').size(),
                testing::AllOf(testing::Ge(2), testing::Lt(20)));
}

TEST_F(Api, AUserAskedForAgainAndAnAssetAskedForAgainComeOnce)
{
    Send("anna", "postresults", "<results>" + Result(10) + Result(20) + "</results>");
    // 40 entries that mean one user in two spellings. If each were answered, the reply would grow
    // with the length of the request and not with what is stored.
    Send("anna", "getresults", QString(Results("anna") + Results("ANNA")).repeated(20));
    EXPECT_EQ(Found("results/result/localtime"), "10 20");

    const QString lAsset = "<asset><type>logo</type><scope>USER</scope><data>AQID</data></asset>";
    Send("anna", "createasset", lAsset);
    Send("anna", "getassets", "<assets>" + QString("<id>1</id>").repeated(600) + "</assets>");
    EXPECT_EQ(Found("asset/id"), "1");

    // Two assets that would pass the largest reply together.
    fStore.Run("UPDATE assets SET data = zeroblob(?)", std::int64_t(25) << 20);
    // The second asset is made small through the API, and then both are set to 25 MiB in the
    // store. Together they are 50 MiB, over the 48 allowed, while each alone fits.
    Send("anna", "createasset", lAsset);
    fStore.Run("UPDATE assets SET data = zeroblob(?)", std::int64_t(25) << 20);
    EXPECT_EQ(Send("anna", "getassets", "<assets><id>1</id><id>2</id></assets>"), 150);
    EXPECT_EQ(Found("@message"), "The assets asked for hold more than 48 MiB; ask for fewer at a time");
    EXPECT_EQ(Send("anna", "getassets", "<assets><id>2</id></assets>"), 0);
}

TEST_F(Api, RefusesWhatWouldPassAUsersLimitByName)
{
    // Puts a counting table n with the numbers 1 to aCount in front of the given insert, so each
    // case can fill its table to the limit in one statement.
    const auto lFill = [&](const QString& aSql, std::int64_t aCount) {
        fStore.Run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) " + aSql, aCount);
    };
    const QString lAsset = "<asset><type>logo</type><scope>ACCOUNT</scope><data>AQID</data></asset>";
    // The cases run in order on one store. %u stands for the id of the sender. New results use the
    // local time -1, which the fill never gives, so that they are additions. The rows for the
    // course list use names like l1.tut and ids from 1001, apart from 1.tut and 1 of the case
    // before.
    const struct {
        const char* Fill;
        std::int64_t Count;
        QString Sender, Method, Body, Message;
    } cCases[] = {
        {"INSERT INTO results SELECT %u, i, '2.0', 0, 'x', 1, 1 FROM n", cResultQuota.Rows, "anna", "postresults",
         "<results>" + Result(-1) + "</results>",
         "The results of anna would pass a user's limit of 100000 results or 64 MiB"},
        {"INSERT INTO results SELECT %u, i, '2.0', 0, zeroblob(1 << 20), 1, 1 FROM n", cResultQuota.Bytes >> 20, "ben",
         "postresults", "<results>" + Result(-1) + "</results>",
         "The results of ben would pass a user's limit of 100000 results or 64 MiB"},
        {"INSERT INTO assets (account, type, scope, data, owner) SELECT 1, 'logo', 'ACCOUNT', 'x', %u FROM n",
         cAssetQuota.Rows, "teacher", "createasset", lAsset,
         "The assets of teacher would pass a user's limit of 1000 assets or 64 MiB"},
        {"INSERT INTO courses (account, filename, courseid, data, owner) SELECT 1, i || '.tut', i, 'x', %u FROM n",
         cCourseQuota.Rows, "admin", "posttutor", Course("New.tut", "5"),
         "The courses of admin would pass a user's limit of 1000 courses or 256 MiB"},
        // What an account lists in one reply, however many users share it.
        {"INSERT INTO courses (account, filename, courseid, data) SELECT 1, 'l' || i || '.tut', 1000 + i, 'x' FROM n",
         cCourseListQuota.Rows, "teacher", "posttutor", Course("Other.tut", "6"),
         "The courses of the account would pass its limit of 5000 courses or 8 MiB"},
        {"INSERT INTO assignments (course, class, assignedby, deadline, startdate, options, assignedtime) "
         "SELECT 1, 1, '', '', '', '', 0 FROM n",
         cAssignmentQuota.Rows, "teacher", "addassignment",
         "<assignment><username>dan</username><workbookid>77</workbookid></assignment>",
         "The assignments of the account would pass its limit of 5000 assignments or 8 MiB"},
        {"INSERT INTO classes (account, title) SELECT 1, 'Class ' || i FROM n", cClassQuota.Rows, "teacher",
         "createclass", "<class><title>Strings</title></class>",
         "The classes of the account would pass its limit of 1000 classes or 1 MiB"},
    };
    for (const auto& lCase : cCases) {
        lFill(QString(lCase.Fill)
                  .replace("%u", "(SELECT id FROM users WHERE account = 1 AND name = '" + lCase.Sender + "')"),
              lCase.Count);
        EXPECT_EQ(Send(lCase.Sender, lCase.Method, lCase.Body), 150) << lCase.Method;
        EXPECT_EQ(Found("@message"), lCase.Message);
    }
    EXPECT_EQ(*fStore.Number("SELECT count(*) FROM results WHERE localtime = -1"), 0);
    EXPECT_FALSE(fStore.Number("SELECT 1 FROM courses WHERE filename = 'New.tut'"));

    // What is stored already may be sent again, and the others are not held back.
    EXPECT_EQ(Send("anna", "postresults", "<results>" + Result(5) + "</results>"), 0);
    EXPECT_EQ(Send("cleo", "postresults", "<results>" + Result(-1) + "</results>"), 0);
    // The limit of classes is full for the school alone; another account can still create one.
    EXPECT_EQ(Send("legacy/teacher", "createclass", "<class><title>Strings</title></class>"), 0);
}

TEST_F(Api, EndsAPageOfStudentsEarlyWhenTheirNamesAreLarge)
{
    QStringList lRoster;
    for (int lNumber = 0; lNumber < 30; ++lNumber)
        lRoster << OSFormat("school, pupil%d, student", lNumber);
    ApplyRoster(fStore, lRoster, cPasswordCost);
    // Two names of 512 KiB each make 1 MiB for a pupil without any section, so names have to count
    // toward the size of a page as well.
    fStore.Run("UPDATE users SET firstname = ?, lastname = ? WHERE name LIKE 'pupil%'", QString(1 << 19, 'x'),
               QString(1 << 19, 'y'));
    Send("teacher", "listusers");
    EXPECT_LT(fReplySize, cLargestReply);
    EXPECT_LT(Found("user/username").split(' ').size(), 30);
    EXPECT_FALSE(Found("cursor").isEmpty());
}

TEST(Store, NamesTheOwnersOfCoursesAndAssetsInAStoreOfAnOlderVersion)
{
    const QTemporaryDir lFolder;
    const QString lFile = lFolder.filePath("cloud.db");
    {
        // The inner block closes this store before the file is opened again. Dropping the columns
        // gives the file the shape it had before owners were kept.
        tStore lOlder(lFile);
        lOlder.Run("ALTER TABLE courses DROP COLUMN owner");
        lOlder.Run("ALTER TABLE assets DROP COLUMN owner");
    }
    tStore lStore(lFile);
    // Opening the file was enough to bring the columns back, and each is there once.
    EXPECT_EQ(*lStore.Number("SELECT count(*) FROM pragma_table_info('courses') WHERE name = 'owner'"), 1);
    EXPECT_EQ(*lStore.Number("SELECT count(*) FROM pragma_table_info('assets') WHERE name = 'owner'"), 1);
}

TEST(Store, AReaderSeesWhatWasStoredAndWaitsForNoWriter)
{
    const QTemporaryDir lFolder;
    tStore lStore(lFolder.filePath("cloud.db"));
    lStore.Run("INSERT INTO accounts (name, title) VALUES ('school', 'Before')");
    const std::unique_ptr<tStore> lReader = lStore.OpenReader();
    ASSERT_TRUE(lReader);
    // The query ends with each call, so the next call looks at the store anew and does not stay
    // with what an earlier one saw.
    const auto lTitle = [&] {
        auto lRow = lReader->Query("SELECT title FROM accounts");
        return lRow.NextRow() ? lRow.ColumnText(0) : QString();
    };
    lStore.InTransaction([&] {
        lStore.Run("UPDATE accounts SET title = 'After'");
        // Asked inside the open transaction: the reader gets an answer at once and sees the last
        // committed title.
        EXPECT_EQ(lTitle(), "Before");
        EXPECT_THROW(lReader->ChangeTime(), std::logic_error);
    });
    EXPECT_EQ(lTitle(), "After");
    EXPECT_THROW(lReader->Run("UPDATE accounts SET title = 'Reader'"), eSQLite3Error);
    // A store in memory has no file that a second connection could open, so the caller gets
    // nothing and has to do without a reader.
    for (const char* lInMemory : {":memory:", "file:sample?mode=memory&cache=shared"})
        EXPECT_FALSE(tStore(lInMemory).OpenReader()) << lInMemory << " is not shared";
}

// Two readers that take turns, each beginning before the other ends, as downloads one after another do: some reader
// always uses the journal, so it never begins anew by itself. Changes go on all the while.
TEST(Store, KeepsTheJournalSmallWhileReadersOverlapAndRemovesItWhenClosed)
{
    constexpr std::int64_t cLargest = 256 << 10;
    const QTemporaryDir lFolder;
    const QString lJournal = lFolder.filePath("cloud.db-wal");
    // The journal's bound is given as 256 KiB. The 400 changes of 16 KiB below add up to 6.25 MiB,
    // so the journal would pass the bound many times over if it were never begun anew.
    tStore lStore(lFolder.filePath("cloud.db"), tChangeTimes::SystemClock, cLargest);
    lStore.Run("CREATE TABLE filler (data BLOB)");

    std::mutex lLock;
    std::condition_variable lChanged;
    int lBegun = 0;
    bool lIsDone = false;
    // Waits until the condition holds or the test is done, and returns false in the second case,
    // which ends the readers' loops. Callers must not hold lLock, since it is taken here.
    const auto lWaitFor = [&](const std::function<bool()>& aCondition) {
        std::unique_lock lWaiting(lLock);
        lChanged.wait(lWaiting, [&] { return lIsDone || aCondition(); });
        return !lIsDone;
    };
    std::vector<std::unique_ptr<tStore>> lReaders;
    std::vector<std::thread> lThreads;
    for (int lFirst : {0, 1}) {
        lReaders.push_back(lStore.OpenReader());
        ASSERT_TRUE(lReaders.back());
        // lFirst is copied because the loop variable changes while the thread runs. The reference
        // goes to the store itself and not to its pointer in the vector, so it stays valid when
        // the vector grows.
        lThreads.emplace_back([&, lFirst, &lReader = *lReaders.back()] {
            // One reader takes the turns 0, 2, 4 and the other 1, 3, 5. Turn 0 raises lBegun to 1,
            // which lets turn 1 begin; that raises it to 2, and only then may turn 0 end. So there
            // is no moment without a reader.
            for (int lTurn = lFirst; lWaitFor([&] { return lBegun == lTurn; }); lTurn += 2) {
                lReader.InTransaction([&] {
                    // The transaction alone may not hold the journal yet; this first read does. It
                    // therefore has to come before lBegun tells the other reader to go on.
                    lReader.Number("SELECT count(*) FROM filler");
                    {
                        // The lock is held for the count alone and must be free again before
                        // lWaitFor takes it.
                        const std::scoped_lock lBeginning(lLock);
                        ++lBegun;
                    }
                    lChanged.notify_all();
                    lWaitFor([&] { return lBegun > lTurn + 1; });
                });
            }
        });
    }
    qint64 lLargest = 0;
    for (int lChange = 0; lChange < 400; ++lChange) {
        lStore.InTransaction([&] { lStore.Run("INSERT INTO filler VALUES (randomblob(16384))"); });
        // Measured after every change and not just at the end, since the journal may have been
        // large in between and small again later.
        lLargest = std::max(lLargest, QFileInfo(lJournal).size());
    }
    {
        const std::scoped_lock lEnding(lLock);
        // Set under the lock, so that no thread can check it and then miss the notification.
        lIsDone = true;
    }
    lChanged.notify_all();
    for (std::thread& lThread : lThreads)
        lThread.join();
    // Guards the test itself: the readers must have taken turns at all, or the small journal would
    // prove nothing. After the join the count can be read without the lock.
    EXPECT_GT(lBegun, 2);
    EXPECT_LT(lLargest, 4 * cLargest);

    // SQLite removes the journal when the last connection closes, so the readers have to go before
    // the store does.
    lReaders.clear();
    lStore.Close();
    EXPECT_FALSE(QFileInfo::exists(lJournal));
    // The journal is gone, so all 400 rows must have reached the database file.
    EXPECT_EQ(*tStore(lFolder.filePath("cloud.db")).Number("SELECT count(*) FROM filler"), 400);
}

TEST(ApiOnAFile, AnswersReadersWhileAWriterHoldsTheStore)
{
    const QTemporaryDir lFolder;
    tStore lStore(lFolder.filePath("cloud.db"));
    const std::vector<tNewLogin> lLogins = FillWithSamples(lStore, std::nullopt, cPasswordCost);
    tApi lApi(lStore, cPasswordCost);
    const auto lAnna = std::ranges::find(lLogins, QString("anna"), &tNewLogin::Username);
    ASSERT_NE(lAnna, lLogins.end());
    const QByteArray lGetUser = OSFormat(R"(<request method="getuser" apiversion="?" account="%s" username="anna" )"
                                         R"(password="%s"><user><username>anna</username></user></request>)",
                                         lAnna->Account, lAnna->Password)
                                    .toUtf8();
    // A first answer before the writer begins, so that the login is known to work when the store
    // is held.
    EXPECT_THAT(lApi.Answer(lGetUser).toStdString(), testing::HasSubstr("status=\"ok\""));

    // A writer that holds the store until the reader was answered, or a guard time has passed.
    std::mutex lLock;
    std::condition_variable lChanged;
    bool lIsWriting = false;
    bool lIsAnswered = false;
    bool lWasAnsweredMeanwhile = false;
    // The writer keeps its transaction open until it hears that the reader was answered. If
    // readers had to wait for it, the wait would end after 60 seconds with false, so the test
    // would fail and not hang.
    std::thread lWriter([&] {
        lApi.WithStore([&](tStore& aStore) {
            aStore.InTransaction([&] {
                aStore.Run("UPDATE users SET firstname = 'Changing' WHERE name = 'anna'");
                std::unique_lock lGuard(lLock);
                lIsWriting = true;
                lChanged.notify_all();
                lWasAnsweredMeanwhile =
                    lChanged.wait_for(lGuard, std::chrono::seconds(60), [&] { return lIsAnswered; });
            });
        });
    });
    {
        std::unique_lock lGuard(lLock);
        // Waits until the update is made and not yet committed, so the next request surely falls
        // into the open transaction. While the writer waits for the answer, its lock on the mutex
        // is released.
        lChanged.wait(lGuard, [&] { return lIsWriting; });
    }
    const QByteArray lReply = lApi.Answer(lGetUser);
    {
        const std::scoped_lock lGuard(lLock);
        lIsAnswered = true;
        lChanged.notify_all();
    }
    // The join makes sure that the transaction is committed before the last request looks for the
    // new name.
    lWriter.join();
    EXPECT_TRUE(lWasAnsweredMeanwhile);
    // The answer given meanwhile must be whole and show the old name: a reader sees neither an
    // error nor a change that is still under way.
    EXPECT_THAT(lReply.toStdString(),
                testing::AllOf(testing::HasSubstr("status=\"ok\""), testing::Not(testing::HasSubstr("Changing"))));
    EXPECT_THAT(lApi.Answer(lGetUser).toStdString(), testing::HasSubstr("Changing"));
}

TEST_F(Api, AssignmentsFollowTheirCourse)
{
    // One above the smallest 64-bit number, so the id has to pass through parsing, storage and
    // replies without losing its sign or its last digits.
    const QString lID = "-9223372036854775807";
    // A file of this name is stored already, so the upload is refused until it allows overwriting.
    // The assignment made for the old id then points to the new one, and the course's version
    // rises to 2.
    EXPECT_EQ(Send("teacher", "posttutor", Course("Scales.tut", lID)), 401);
    EXPECT_EQ(Send("teacher", "posttutor", Course("Scales.tut", lID, "true")), 0);
    Send("anna", "getuser", User("anna"));
    EXPECT_EQ(Found("user/assignments/assignment/workbookid"), lID);
    Send("anna", "gettutor", "<tutor><id>" + lID + "</id></tutor>");
    EXPECT_EQ(Found("tutor/version | tutor/data"), "2 AQID");

    Send("teacher", "editassignment",
         "<assignment id=\"1\"><classid>2</classid><workbookid>" + lID + "</workbookid></assignment>");
    Send("teacher", "listassignments");
    EXPECT_EQ(Found("assignments/assignment/@id | assignments/assignment/classid"), "1 2");

    Send("teacher", "deletetutor", "<tutor><filename>Scales.tut</filename></tutor>");
    Send("cleo", "getuser", User("cleo"));
    // Deleting the course by its file name takes its assignments along, so no student is left with
    // one that leads nowhere.
    EXPECT_EQ(Found("user/assignments/assignment/@id"), "");
}

TEST_F(Api, TheOlderVersionAssignsThroughTheClass)
{
    Send("legacy/teacher", "editclass",
         "<class><id>3</id><title>Strings</title><courseTeacherQueue>A.tut</courseTeacherQueue></class>");
    // Sent by a student, who must see the teacher's list in the class. The reply gives the
    // account's own version, 1.1, whatever stood in the request.
    Send("legacy/student", "listclasses");
    EXPECT_EQ(Found("@apiversion | class/*"), "1.1 3 Strings A.tut");
}

TEST_F(Api, AssetsAreSeenAndChangedWithinTheirScope)
{
    // Two templates: the first is filled with a scope and the second with the id of an asset.
    const QString cAsset = "<asset><type>logo</type><scope classid=\"1\">%s</scope><data>AQID</data></asset>";
    const QString cEdit = "<asset><id>%d</id><name>New</name><data>BAUG</data></asset>";
    EXPECT_EQ(Send("anna", "createasset", OSFormat(cAsset, "CLASS")), 120);
    // The assets get their ids in this order, so 1 belongs to the class and 2 to anna alone.
    Send("teacher", "createasset", OSFormat(cAsset, "CLASS"));
    Send("anna", "createasset", OSFormat(cAsset, "USER"));

    // The expected text is the scopes, a blank and the ids. For cleo, who sees neither asset, only
    // the blank between two empty lists is left.
    for (const auto& [lUser, lSeen] : {std::pair("anna", "CLASS USER 1 2"), {"ben", "CLASS 1"}, {"cleo", " "}}) {
        Send(lUser, "listassets", "<assettype>logo</assettype>");
        EXPECT_EQ(Found("assets/assetgroup/@scope") + ' ' + Found("assets/assetgroup/id"), lSeen) << lUser;
    }
    // Anna sees the class's asset but may not change it, so she gets 120. Ben cannot see anna's
    // own, and his attempt gets 150, the code for a request that does not hold.
    EXPECT_EQ(Send("anna", "editasset", OSFormat(cEdit, 1)), 120);
    EXPECT_EQ(Send("ben", "deleteasset", OSFormat(cEdit, 2)), 150);
    Send("anna", "editasset", OSFormat(cEdit, 2));
    Send("anna", "getassets", "<assets><id>2</id></assets>");
    EXPECT_EQ(Found("asset/*"), "2 logo USER 2 New BAUG");
}

} // namespace
} // namespace velkora::server
