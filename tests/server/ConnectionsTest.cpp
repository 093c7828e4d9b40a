#include "server/Connections.h"

#include "server/Addresses.h"
#include "server/Compression.h"
#include "server/Spool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include <gmock/gmock.h>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;
using tMs = tArrivalPace::tDuration;

TEST(ArrivalPace, GivesTheHeadersAGraceTimeAndTheRestALeastRate)
{
    const tArrivalPace lPace{.Grace = 10s, .LeastBytesPerSecond = 1000, .Longest = 60s};
    const struct {
        tMs Elapsed;
        std::uint64_t Received;
        tMs Left;
    } cCases[] = {{0s, 0, 10s},          {9s, 5, 1005ms},      {10s, 0, 0s},
                  {30s, 7, 0s},          {30s, 25'000, 5s},    {40s, 25'000, 0s},
                  {50s, 1'000'000, 10s}, {60s, 1'000'000, 0s}, {0s, 1'000'000, 60s}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(lPace.TimeLeft(lCase.Elapsed, lCase.Received), lCase.Left)
            << lCase.Elapsed.count() << " ms, " << lCase.Received << " bytes";
}

/// Lets tasks wait until a number of them have come, or until it is opened.
class tGate {
public:
    explicit tGate(int aExpected)
        : fExpected(aExpected)
    {
    }

    void Pass()
    {
        std::unique_lock lLock(fLock);
        ++fArrived;
        fChanged.notify_all();
        fChanged.wait(lLock, [this] { return fArrived >= fExpected || fIsOpen; });
        ++fPassed;
        fChanged.notify_all();
    }

    /// Whether as many came before the guard time.
    bool Arrived(int aCount)
    {
        std::unique_lock lLock(fLock);
        return fChanged.wait_for(lLock, 60s, [&] { return fArrived >= aCount; });
    }

    /// Whether all passed before the guard time, after which it opens for the rest.
    bool AllPassed(int aCount)
    {
        std::unique_lock lLock(fLock);
        const bool lPassed = fChanged.wait_for(lLock, 60s, [&] { return fPassed == aCount; });
        fIsOpen = true;
        fChanged.notify_all();
        return lPassed;
    }

    void Open()
    {
        const std::scoped_lock lLock(fLock);
        fIsOpen = true;
        fChanged.notify_all();
    }

private:
    std::mutex fLock;
    std::condition_variable fChanged;
    const int fExpected;
    int fArrived = 0;
    int fPassed = 0;
    bool fIsOpen = false;
};

// Base64, as courses and results travel, holds next to no repeats for the search to find: its blocks are packed with
// Huffman codes alone, and the blocks of text with repeats that come after with the search again. Whatever the mix,
// the stream unpacks to what was packed.
TEST(Zlib, PacksBlocksWithoutRepeatsWithHuffmanCodesAlone)
{
    std::mt19937 lRandom(44);
    const auto lBase64 = [&](std::size_t aSize) {
        static constexpr std::string_view cDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string lText(aSize, '\0');
        for (char& lChar : lText)
            lChar = cDigits[lRandom() % cDigits.size()];
        return lText;
    };
    const auto lMarkup = [&](std::size_t aSize) {
        std::string lText;
        while (lText.size() < aSize)
            lText += "<result><localtime>" + std::to_string(lRandom() % 100'000) + "</localtime><state>active</state>";
        return lText.substr(0, aSize);
    };
    const struct {
        bool IsBase64;
        bool IsHuffmanOnlyAfter;
    } cBlocks[] = {{false, false}, {true, true}, {true, true}, {false, false}, {true, true}};
    tZlib lPacker(tZlib::tWay::Pack);
    std::string lWhole;
    std::string lPacked;
    for (const auto& lBlock : cBlocks) {
        const std::string lText = lBlock.IsBase64 ? lBase64(cBlockSize) : lMarkup(cBlockSize);
        const std::size_t lBefore = lPacked.size();
        ASSERT_TRUE(lPacker.Pass(lText, false, lPacked));
        EXPECT_EQ(lPacker.IsHuffmanOnly(), lBlock.IsHuffmanOnlyAfter) << lWhole.size();
        if (lBlock.IsBase64) {
            EXPECT_LT(lPacked.size() - lBefore, cBlockSize * 78 / 100) << "six bits of eight, and little more";
        }
        lWhole += lText;
    }
    const std::string lLast = lBase64(1000);
    ASSERT_TRUE(lPacker.Pass(lLast, true, lPacked));
    lWhole += lLast;
    tZlib lUnpacker(tZlib::tWay::Unpack);
    std::string lUnpacked;
    ASSERT_TRUE(lUnpacker.Pass(lPacked, false, lUnpacked));
    EXPECT_TRUE(lUnpacker.IsEnded());
    EXPECT_TRUE(lUnpacked == lWhole);
}

TEST(AddressGroup, CountsAnIPv6PrefixOf64BitsAsOneAddress)
{
    const struct {
        const char* Address;
        const char* Group;
    } cCases[] = {{"192.0.2.7", "192.0.2.7"},
                  {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::"},
                  {"2001:db8:1:2::9", "2001:db8:1:2::"},
                  {"2001:db8:1:2::", "2001:db8:1:2::"},
                  {"2001:db8:1:3::9", "2001:db8:1:3::"},
                  {"::ffff:192.0.2.7", "192.0.2.7"},
                  {"::1", "::1"},
                  {"fe80::1", "fe80::1"},
                  {"fe80::2:3:4:5", "fe80::2:3:4:5"},
                  {"::2", "::"},
                  {"local", "local"}};
    for (const auto& lCase : cCases)
        EXPECT_EQ(AddressGroup(lCase.Address), lCase.Group) << lCase.Address;
    EXPECT_NE(AddressGroup("fe80::1%1"), AddressGroup("fe80::2%1")) << "the hosts of one link";
    EXPECT_EQ(AddressGroup(AddressGroup("fe80::1%1")), AddressGroup("fe80::1%1"));
}

TEST(AddressGroup, CountsAnIPv6PrefixOf48BitsAndAnIPv4OneOf24AsANetwork)
{
    const struct {
        const char* Address;
        const char* Network;
    } cCases[] = {{"192.0.2.7", "192.0.2.0"},
                  {"::ffff:192.0.2.200", "192.0.2.0"},
                  {"2001:db8:1:2:3:4:5:6", "2001:db8:1::"},
                  {"2001:db8:1:ffff::", "2001:db8:1::"},
                  {"2001:db8:2::1", "2001:db8:2::"},
                  {"::1", "::1"},
                  {"fe80::2:3:4:5", "fe80::2:3:4:5"},
                  {"local", "local"}};
    for (const auto& lCase : cCases) {
        EXPECT_EQ(AddressNetwork(lCase.Address), lCase.Network) << lCase.Address;
        EXPECT_EQ(AddressNetwork(AddressGroup(lCase.Address)), lCase.Network) << lCase.Address;
    }
}

TEST(MemoryBudget, KeepsHalfForOtherHoldersAndThreeQuartersForKnownSenders)
{
    tMemoryBudget lBudget(1000, 10);
    tBudgetShare lStranger(lBudget, "a", false);
    EXPECT_FALSE(lStranger.GrowTo(261));
    ASSERT_TRUE(lStranger.GrowTo(260));
    tBudgetShare lOtherStranger(lBudget, "b", false);
    EXPECT_FALSE(lOtherStranger.GrowTo(11)) << "strangers hold a quarter together, beyond the first part of each";
    ASSERT_TRUE(lOtherStranger.GrowTo(10));
    EXPECT_FALSE(lStranger.GrowTo(261));
    tBudgetShare lKnown(lBudget, "a");
    EXPECT_FALSE(lKnown.GrowTo(241)) << "an address holds half";
    ASSERT_TRUE(lKnown.GrowTo(240));
    lStranger.Know();
    EXPECT_TRUE(lOtherStranger.GrowTo(260)) << "a sender once known no longer counts among the strangers";
    tBudgetShare lOther(lBudget, "c");
    EXPECT_FALSE(lOther.GrowTo(241)) << "the whole";
    EXPECT_TRUE(lOther.GrowTo(240));
    EXPECT_EQ(lBudget.Left(), 0);
}

// However many connections strangers open, each within its first part, they hold no more than three quarters
// together: the last quarter stays for the requests whose senders are known, and a stranger who becomes known makes
// room for the others.
TEST(MemoryBudget, KeepsAQuarterForKnownSendersWhateverStrangersHoldInTheirFirstParts)
{
    tMemoryBudget lBudget(1000, 100);
    std::vector<std::unique_ptr<tBudgetShare>> lStrangers;
    for (int lAddress = 0; lAddress < 7; ++lAddress) {
        lStrangers.push_back(std::make_unique<tBudgetShare>(lBudget, std::to_string(lAddress), false));
        ASSERT_TRUE(lStrangers.back()->GrowTo(100));
    }
    tBudgetShare lLast(lBudget, "last", false);
    EXPECT_FALSE(lLast.GrowTo(51));
    ASSERT_TRUE(lLast.GrowTo(50));
    tBudgetShare lKnown(lBudget, "known");
    EXPECT_TRUE(lKnown.GrowTo(250)) << "the quarter that strangers cannot take";
    lKnown.SetTo(100);
    EXPECT_FALSE(lLast.GrowTo(51)) << "room that the known leave is not the strangers'";
    ASSERT_TRUE(lStrangers.front()->Know());
    EXPECT_TRUE(lLast.GrowTo(100));
    EXPECT_FALSE(lLast.GrowTo(151)) << "still three quarters at most";
}

// Whatever shares of strangers and of known senders take, reserve and give, in whatever order, the budget takes a
// share's growth, or the floor that it reserves, just where it fits the whole, half of it for a holder and, for a
// stranger, three quarters for what strangers hold in all and a quarter for what they hold beyond the first part of
// each: so a known sender's memory never counts among the strangers', and a stranger who becomes known makes room for
// the others at once. The checks of passwords, strangers' of no holder, take and give their hashes between, as much
// of each as is left beside the others, and what a share takes is known on any thread.
TEST(MemoryBudget, TakesJustWhatFitsWhateverSharesTakeAndGive)
{
    constexpr std::size_t cWhole = 10'000;
    constexpr std::size_t cFirstPart = 1000;
    tMemoryBudget lBudget(cWhole, cFirstPart);
    std::vector<std::size_t> lChecks;
    std::size_t lChecksHeld = 0;
    struct tModel {
        std::unique_ptr<tBudgetShare> Share;
        std::string Holder;
        bool IsKnown = false;
        /// What it takes of the budget: what it was set to, or what it reserved where that is more.
        std::size_t Held = 0;
        std::size_t Set = 0;
        std::size_t Reserved = 0;
    };
    std::vector<tModel> lShares(24);
    const auto lOfStrangers = [](const tModel& aShare, std::size_t aHeld) {
        return aShare.IsKnown || aHeld < cFirstPart ? 0 : aHeld - cFirstPart;
    };
    const auto lStart = [&](tModel& aShare, std::size_t aIndex) {
        aShare.Share.reset();
        aShare.Holder = std::to_string(aIndex % 4);
        aShare.IsKnown = aIndex % 3 == 0;
        aShare.Held = aShare.Set = aShare.Reserved = 0;
        aShare.Share = std::make_unique<tBudgetShare>(lBudget, aShare.Holder, aShare.IsKnown);
    };
    for (std::size_t lIndex = 0; lIndex < lShares.size(); ++lIndex)
        lStart(lShares[lIndex], lIndex);
    std::mt19937 lRandom(44);
    for (int lStep = 0; lStep < 20'000; ++lStep) {
        const std::size_t lIndex = lRandom() % lShares.size();
        tModel& lShare = lShares[lIndex];
        switch (lRandom() % 5) {
        case 0:
        case 1: {
            const std::size_t lTo = lRandom() % (cWhole / 3);
            std::size_t lHeld = lChecksHeld;
            std::size_t lOfHolder = 0;
            std::size_t lStrangers = 0;
            std::size_t lStrangersInAll = lChecksHeld;
            for (const tModel& lOther : lShares) {
                lHeld += lOther.Held;
                lOfHolder += lOther.Holder == lShare.Holder ? lOther.Held : 0;
                lStrangers += lOfStrangers(lOther, lOther.Held);
                lStrangersInAll += lOther.IsKnown ? 0 : lOther.Held;
            }
            // Grown, or a floor reserved.
            const bool lIsReserve = lRandom() % 3 == 0;
            const std::size_t lSet = lIsReserve ? lShare.Set : std::max(lTo, lShare.Set);
            const std::size_t lReserved = lIsReserve ? std::max(lTo, lShare.Reserved) : lShare.Reserved;
            const std::size_t lAfter = std::max(lSet, lReserved);
            const std::size_t lMore = lAfter - lShare.Held;
            const bool lFits =
                lHeld + lMore <= cWhole && lOfHolder + lMore <= cWhole / 2
                && lStrangers - lOfStrangers(lShare, lShare.Held) + lOfStrangers(lShare, lAfter) <= cWhole / 4
                && (lShare.IsKnown || lStrangersInAll + lMore <= cWhole - cWhole / 4);
            ASSERT_EQ(lIsReserve ? lShare.Share->Reserve(lTo) : lShare.Share->GrowTo(lTo), lFits) << lStep;
            if (lFits) {
                lShare.Set = lSet;
                lShare.Reserved = lReserved;
                lShare.Held = lAfter;
            }
            break;
        }
        case 2:
            if (lShare.Set > 0) {
                const std::size_t lTo = lRandom() % lShare.Set;
                ASSERT_TRUE(lShare.Share->SetTo(lTo));
                lShare.Set = lTo;
                lShare.Held = std::max(lTo, lShare.Reserved);
            }
            break;
        case 3: {
            if (!lChecks.empty() && lRandom() % 2 == 0) {
                lBudget.Give({.Bytes = lChecks.back(), .IsStrangers = true});
                lChecksHeld -= lChecks.back();
                lChecks.pop_back();
                break;
            }
            const std::size_t lWanted = lRandom() % (cWhole / 4) + 1;
            std::size_t lHeld = lChecksHeld;
            std::size_t lStrangersInAll = lChecksHeld;
            for (const tModel& lOther : lShares) {
                lHeld += lOther.Held;
                lStrangersInAll += lOther.IsKnown ? 0 : lOther.Held;
            }
            const std::size_t lTaken = lBudget.TakeUpTo(lWanted);
            ASSERT_EQ(lTaken, std::min({lWanted, cWhole - lHeld, cWhole - cWhole / 4 - lStrangersInAll})) << lStep;
            lChecks.push_back(lTaken);
            lChecksHeld += lTaken;
            break;
        }
        default:
            if (lRandom() % 2 == 0) {
                ASSERT_TRUE(lShare.Share->Know());
                lShare.IsKnown = true;
            } else
                lStart(lShare, lIndex);
        }
        std::size_t lHeld = lChecksHeld;
        for (const tModel& lOther : lShares)
            lHeld += lOther.Held;
        ASSERT_EQ(lBudget.Left(), cWhole - lHeld) << lStep;
        ASSERT_EQ(lShare.Share->Held(), lShare.Set) << lStep;
        ASSERT_EQ(lShare.Share->Taken(), lShare.Held) << lStep;
    }
}

TEST(MemoryBudget, KeepsTheBodiesOfOneUserFromManyAddressesToWhatOneAddressMayHold)
{
    tMemoryBudget lBudget(1000, 10);
    tBudgetShare lAtSchool(lBudget, "school", false);
    ASSERT_TRUE(lAtSchool.GrowTo(200));
    ASSERT_TRUE(lAtSchool.Know("ben"));
    {
        tBudgetShare lAtHome(lBudget, "home", false);
        ASSERT_TRUE(lAtHome.GrowTo(200));
        ASSERT_TRUE(lAtHome.Know("ben"));
        EXPECT_FALSE(lAtHome.GrowTo(301));
        ASSERT_TRUE(lAtHome.GrowTo(300));
        tBudgetShare lOnTheWay(lBudget, "phone", false);
        ASSERT_TRUE(lOnTheWay.GrowTo(100));
        EXPECT_FALSE(lOnTheWay.Know("ben"));
        EXPECT_TRUE(lOnTheWay.Know("anna"));
    }
    tBudgetShare lAgain(lBudget, "home", false);
    ASSERT_TRUE(lAgain.Know("ben"));
    EXPECT_TRUE(lAgain.GrowTo(300)) << "what ended was given back";
    EXPECT_FALSE(lAgain.GrowTo(301));
}

TEST(FairPool, TakesTheTasksOfEachSenderInTurn)
{
    tFairPool lPool(1);
    tGate lGate(2);
    tGate lDone(0);
    std::mutex lLock;
    std::vector<std::string> lRun;
    const auto lRecord = [&](std::string aName) {
        return [&, aName] {
            {
                const std::scoped_lock lGuard(lLock);
                lRun.push_back(aName);
            }
            lDone.Pass();
        };
    };
    lPool.Run("busy", [&] { lGate.Pass(); });
    ASSERT_TRUE(lGate.Arrived(1));
    for (const char* lName : {"a1", "a2", "a3"})
        lPool.Run("a", lRecord(lName));
    lPool.Run("b", lRecord("b1"));
    lPool.Run("a", lRecord("a4"));
    lPool.Run("c", lRecord("c1"));
    lGate.Open();
    ASSERT_TRUE(lDone.Arrived(6));
    EXPECT_THAT(lRun, testing::ElementsAre("a1", "b1", "c1", "a2", "a3", "a4"));
}

TEST(FairPool, RunsTheTasksOfOneStrandOneAtATimeAndTheSendersOthersMeanwhile)
{
    tFairPool lPool(3);
    tGate lFirst(2);
    tGate lDone(0);
    std::mutex lLock;
    std::vector<std::string> lRun;
    const auto lRecord = [&](std::string aName) {
        return [&, aName] {
            {
                const std::scoped_lock lGuard(lLock);
                lRun.push_back(aName);
            }
            lDone.Pass();
        };
    };
    lPool.Run(
        "school", [&] { lFirst.Pass(); }, "ben");
    ASSERT_TRUE(lFirst.Arrived(1));
    lPool.Run("school", lRecord("ben 2"), "ben");
    lPool.Run("school", lRecord("anna"), "anna");
    lPool.Run("other", lRecord("ben elsewhere"), "ben");
    ASSERT_TRUE(lDone.Arrived(2));
    {
        const std::scoped_lock lGuard(lLock);
        EXPECT_THAT(lRun, testing::UnorderedElementsAre("anna", "ben elsewhere"));
    }
    lFirst.Open();
    ASSERT_TRUE(lDone.Arrived(3));
    EXPECT_EQ(lRun.back(), "ben 2");
}

TEST(FairPool, RunsAsManyTasksAtOnceAsItHasThreads)
{
    constexpr int cTasks = 40;
    tFairPool lPool(cTasks);
    tGate lGate(cTasks);
    for (int lTask = 0; lTask < cTasks; ++lTask)
        lPool.Run("one", [&] { lGate.Pass(); });
    EXPECT_TRUE(lGate.AllPassed(cTasks)) << "tasks waited for others to end";
}

/// A connection to a server on loopback, from one of the loopback addresses.
class tClient {
public:
    /// A small receive buffer keeps most of a large reply at the server until it is read.
    tClient(int aPort, const char* aFrom = "127.0.0.1", int aReceiveBuffer = 0)
        : fSocket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        const timeval cSafetyBound{.tv_sec = 30, .tv_usec = 0};
        setsockopt(fSocket, SOL_SOCKET, SO_RCVTIMEO, &cSafetyBound, sizeof cSafetyBound);
        if (aReceiveBuffer > 0)
            setsockopt(fSocket, SOL_SOCKET, SO_RCVBUF, &aReceiveBuffer, sizeof aReceiveBuffer);
        sockaddr_in lFrom{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
        inet_pton(AF_INET, aFrom, &lFrom.sin_addr);
        bind(fSocket, reinterpret_cast<const sockaddr*>(&lFrom), sizeof lFrom);
        sockaddr_in lTo{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(aPort)),
                        .sin_addr = {},
                        .sin_zero = {}};
        lTo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fIsConnected = connect(fSocket, reinterpret_cast<const sockaddr*>(&lTo), sizeof lTo) == 0;
    }
    ~tClient() { close(fSocket); }
    tClient(const tClient&) = delete;
    tClient& operator=(const tClient&) = delete;

    void Send(const std::string& aBytes) const
    {
        EXPECT_TRUE(fIsConnected);
        EXPECT_TRUE(HasSent(aBytes));
    }

    /// False where the server closed the connection before.
    bool HasSent(const std::string& aBytes) const
    {
        return send(fSocket, aBytes.data(), aBytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(aBytes.size());
    }

    /// The first bytes that come, as many as asked for or fewer where the server closes before.
    std::string Received(std::size_t aBytes) const
    {
        std::string lReply(aBytes, '\0');
        std::size_t lHas = 0;
        for (ssize_t lRead; lHas < aBytes && (lRead = recv(fSocket, lReply.data() + lHas, aBytes - lHas, 0)) > 0;)
            lHas += static_cast<std::size_t>(lRead);
        lReply.resize(lHas);
        return lReply;
    }

    /// The first of the clients to which the server sent something, or closed; none within a safety bound, or the
    /// time given.
    static const tClient* FirstToAnswer(std::initializer_list<const tClient*> aClients, int aMilliseconds = 30'000)
    {
        std::vector<pollfd> lWaits;
        for (const tClient* lClient : aClients)
            lWaits.push_back({.fd = lClient->fSocket, .events = POLLIN, .revents = 0});
        if (poll(lWaits.data(), lWaits.size(), aMilliseconds) <= 0)
            return nullptr;
        for (std::size_t lAt = 0; lAt < lWaits.size(); ++lAt)
            if (lWaits[lAt].revents != 0)
                return std::data(aClients)[lAt];
        return nullptr;
    }

    /// What comes until the server closes.
    std::string Received() const
    {
        std::string lReply;
        std::array<char, 4096> lBlock{};
        for (ssize_t lRead; (lRead = recv(fSocket, lBlock.data(), lBlock.size(), 0)) > 0;)
            lReply.append(lBlock.data(), static_cast<std::size_t>(lRead));
        return lReply;
    }

private:
    int fSocket;
    bool fIsConnected = false;
};

const std::string cGet = "GET /x HTTP/1.1\r\nHost: a\r\n\r\n";

/// A certificate of its own for loopback, and its key, in a folder that goes with it.
struct tCertificate {
    tCertificate()
    {
        EVP_PKEY* lKey = EVP_EC_gen("P-256");
        X509* lCertificate = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(lCertificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(lCertificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(lCertificate), 3600);
        X509_set_pubkey(lCertificate, lKey);
        X509_NAME* lName = X509_get_subject_name(lCertificate);
        X509_NAME_add_entry_by_txt(lName, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        X509_set_issuer_name(lCertificate, lName);
        EXPECT_GT(X509_sign(lCertificate, lKey, EVP_sha256()), 0);
        BIO* lFile = BIO_new_file(QFile::encodeName(File).constData(), "w");
        EXPECT_EQ(PEM_write_bio_X509(lFile, lCertificate), 1);
        BIO_free(lFile);
        lFile = BIO_new_file(QFile::encodeName(Key).constData(), "w");
        EXPECT_EQ(PEM_write_bio_PrivateKey(lFile, lKey, nullptr, nullptr, 0, nullptr, nullptr), 1);
        BIO_free(lFile);
        X509_free(lCertificate);
        EVP_PKEY_free(lKey);
    }

    QTemporaryDir Folder;
    const QString File = Folder.filePath("server.pem");
    const QString Key = Folder.filePath("server.key");
};

/// A connection in TLS to a server on loopback, which trusts any certificate.
class tTlsClient {
public:
    /// Where it sends its first flight alone, its handshake waits for `Finish`; its hello is longer by the protocols
    /// that it offers, which the server ignores, for at least `aHelloPadding` bytes, and lists `aTrustedNames`
    /// authorities that it trusts, of some 20 bytes each.
    explicit tTlsClient(int aPort, bool aSendsItsFirstFlightAlone = false, std::size_t aHelloPadding = 0,
                        int aTrustedNames = 0)
        : fContext(SSL_CTX_new(TLS_client_method()))
        , fSocket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        const timeval cSafetyBound{.tv_sec = 30, .tv_usec = 0};
        setsockopt(fSocket, SOL_SOCKET, SO_RCVTIMEO, &cSafetyBound, sizeof cSafetyBound);
        sockaddr_in lTo{.sin_family = AF_INET,
                        .sin_port = htons(static_cast<std::uint16_t>(aPort)),
                        .sin_addr = {},
                        .sin_zero = {}};
        lTo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(fSocket, reinterpret_cast<const sockaddr*>(&lTo), sizeof lTo), 0);
        fTls = SSL_new(fContext);
        SSL_set_fd(fTls, fSocket);
        std::basic_string<unsigned char> lProtocols;
        while (lProtocols.size() < aHelloPadding)
            lProtocols.append(1, 200).append(200, 'p');
        if (!lProtocols.empty()) {
            EXPECT_EQ(SSL_set_alpn_protos(fTls, lProtocols.data(), static_cast<unsigned>(lProtocols.size())), 0);
        }
        if (aTrustedNames > 0) {
            STACK_OF(X509_NAME)* lTrusted = sk_X509_NAME_new_null();
            for (int lName = 0; lName < aTrustedNames; ++lName) {
                X509_NAME* lAuthority = X509_NAME_new();
                const std::string lText = "authority " + std::to_string(lName);
                X509_NAME_add_entry_by_txt(lAuthority, "CN", MBSTRING_ASC,
                                           reinterpret_cast<const unsigned char*>(lText.c_str()), -1, -1, 0);
                sk_X509_NAME_push(lTrusted, lAuthority);
            }
            SSL_set0_CA_list(fTls, lTrusted);
        }
        // A write to a server that closed fails, rather than end the tests.
        std::signal(SIGPIPE, SIG_IGN);
        if (!aSendsItsFirstFlightAlone) {
            EXPECT_EQ(SSL_connect(fTls), 1);
            return;
        }
        // It reads nothing until it goes on, so it never finds the server's answer in time to go on by itself.
        SSL_set0_rbio(fTls, BIO_new(BIO_s_mem()));
        EXPECT_EQ(SSL_get_error(fTls, SSL_connect(fTls)), SSL_ERROR_WANT_READ);
    }
    ~tTlsClient()
    {
        SSL_free(fTls);
        SSL_CTX_free(fContext);
        close(fSocket);
    }
    tTlsClient(const tTlsClient&) = delete;
    tTlsClient& operator=(const tTlsClient&) = delete;

    void Send(const std::string& aBytes) const
    {
        EXPECT_EQ(SSL_write(fTls, aBytes.data(), static_cast<int>(aBytes.size())), static_cast<int>(aBytes.size()));
    }

    /// What it has sent so far.
    std::size_t Sent() const { return BIO_number_written(SSL_get_wbio(fTls)); }

    /// Whether the server has answered its first flight, within a safety bound.
    bool IsAnswered() const
    {
        pollfd lWait{.fd = fSocket, .events = POLLIN, .revents = 0};
        return poll(&lWait, 1, 30'000) > 0;
    }

    /// Sends its last flight, for a handshake that waited; false where the server has closed meanwhile.
    bool Finish() const
    {
        SSL_set0_rbio(fTls, BIO_new_socket(fSocket, BIO_NOCLOSE));
        return SSL_connect(fTls) == 1;
    }

    /// What comes until the server closes.
    std::string Received() const
    {
        std::string lReply;
        std::array<char, 4096> lBlock{};
        for (int lRead; (lRead = SSL_read(fTls, lBlock.data(), lBlock.size())) > 0;)
            lReply.append(lBlock.data(), static_cast<std::size_t>(lRead));
        return lReply;
    }

    /// Says that it closes, as a client in TLS does, and sends no more, but keeps its socket: so the server finds its
    /// alert before the end of what it sent, the later where a pause is given.
    void Leave(std::chrono::milliseconds aPause = {}) const
    {
        SSL_shutdown(fTls);
        std::this_thread::sleep_for(aPause);
        shutdown(fSocket, SHUT_WR);
    }

private:
    SSL_CTX* fContext;
    int fSocket;
    SSL* fTls = nullptr;
};

std::string Packed(std::string_view aText)
{
    tZlib lPacker(tZlib::tWay::Pack);
    std::string lPacked;
    EXPECT_TRUE(lPacker.Pass(aText, true, lPacked));
    return lPacked;
}

/// Answers each request with its method, its body and the time it was held back, unless a test says otherwise.
struct tServed {
    /// With TLS where a certificate is given.
    explicit tServed(tHttpLimits aLimits, const tCertificate* aCertificate = nullptr)
        : Server(
            aCertificate ? aCertificate->File : QString(), aCertificate ? aCertificate->Key : QString(), aLimits,
            [this](const tHttpRequest& aRequest) { return OnHead ? OnHead(aRequest) : std::optional<tHttpResponse>(); },
            [this](tHttpRequest& aRequest) { return OnRequest ? OnRequest(aRequest) : Echo(aRequest); },
            [](const tHttpRequest&, int aStatus, const std::string& aWhy) {
                return tHttpResponse{.Status = aStatus, .ContentType = "text/plain", .Body = aWhy};
            },
            [this](const tHttpRequest& aRequest) { return OnSender ? OnSender(aRequest) : tSenderVerdict{}; })
        , Port(Server.Listen("127.0.0.1", 0))
    {
    }

    /// Of just its size, for the budget pays for what a reply holds.
    static tHttpResponse Echo(const tHttpRequest& aRequest)
    {
        const std::string lWaited = std::to_string(aRequest.Waited.count());
        std::string lBody;
        lBody.reserve(aRequest.Method.size() + aRequest.Body.size() + lWaited.size() + 2);
        lBody.append(aRequest.Method).append(1, ' ').append(aRequest.Body).append(1, ' ').append(lWaited);
        return {.ContentType = "text/plain", .Body = std::move(lBody)};
    }

    /// On the network thread of the connection, once its head has come.
    std::function<std::optional<tHttpResponse>(const tHttpRequest&)> OnHead;
    std::function<tHttpResponse(tHttpRequest&)> OnRequest;
    std::function<tSenderVerdict(const tHttpRequest&)> OnSender;
    tHttpServer Server;
    int Port;
};

TEST(HttpServer, CutsASlowHeadAndOneLongerThanItsMost)
{
    tServed lServed({.Pace = {.Grace = 100ms, .MostHeadBytes = 100}, .Threads = 2});
    const tClient lSlow(lServed.Port);
    lSlow.Send("GET / HTTP/1.1\r\n");
    EXPECT_EQ(lSlow.Received(), "");

    const tClient lLong(lServed.Port);
    lLong.Send("GET / HTTP/1.1\r\nX-Filler: " + std::string(90, 'x') + "\r\n\r\n");
    EXPECT_EQ(lLong.Received(), "");

    // The body that follows a short head is not the head's.
    const tClient lShort(lServed.Port);
    lShort.Send("POST / HTTP/1.1\r\nContent-Length: 1000\r\n\r\n" + std::string(1000, 'y'));
    EXPECT_THAT(lShort.Received(), testing::EndsWith("POST " + std::string(1000, 'y') + " 0"));
}

// One that finds no place waits unread in the line of its address, which is short, and takes the next place that
// ends; another address is served meanwhile.
TEST(HttpServer, LimitsTheConnectionsOfOneAddressAndNotOthers)
{
    tServed lServed({.MostOfOneAddress = 2, .MostWaitingOfOneAddress = 1, .Threads = 4});
    tGate lGate(5);
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        lGate.Pass();
        return tServed::Echo(aRequest);
    };
    const tClient lFirst(lServed.Port);
    const tClient lSecond(lServed.Port);
    lFirst.Send(cGet);
    lSecond.Send(cGet);
    ASSERT_TRUE(lGate.Arrived(2));
    const tClient lWaiting(lServed.Port);
    lWaiting.Send(cGet);
    const tClient lBeyond(lServed.Port);
    EXPECT_EQ(lBeyond.Received(), "");

    const tClient lOther(lServed.Port, "127.0.0.2");
    lOther.Send(cGet);
    ASSERT_TRUE(lGate.Arrived(3));
    lGate.Open();
    for (const tClient* lClient : {&lFirst, &lSecond, &lOther, &lWaiting})
        EXPECT_THAT(lClient->Received(), testing::StartsWith("HTTP/1.1 200"));
}

// The door takes newcomers on a thread of its own: while the network thread that the first connection went to is held
// by it, as by a turn of thousands of strangers' connections, a newcomer is still taken as it comes, here closed at
// the door for want of a place.
TEST(HttpServer, TakesNewcomersAtTheDoorWhileANetworkThreadIsBusy)
{
    tServed lServed({.MostOfOneAddress = 1, .MostWaitingOfOneAddress = 0, .Threads = 2});
    tGate lHeld(2);
    lServed.OnHead = [&](const tHttpRequest&) {
        lHeld.Pass();
        return std::optional<tHttpResponse>();
    };
    const tClient lFirst(lServed.Port, "127.0.0.2");
    lFirst.Send(cGet);
    ASSERT_TRUE(lHeld.Arrived(1));
    const tClient lPlaced(lServed.Port);
    const tClient lBeyond(lServed.Port);
    EXPECT_EQ(tClient::FirstToAnswer({&lBeyond}, 10'000), &lBeyond) << "not taken while a network thread was busy";
    EXPECT_EQ(lBeyond.Received(), "");
    lHeld.Open();
    EXPECT_THAT(lFirst.Received(), testing::StartsWith("HTTP/1.1 200"));
}

TEST(HttpServer, AConnectionThatSentNoRequestGivesItsPlaceWhenPlacesRunShort)
{
    const tArrivalPace lPace{.FirstMoment = 20ms};
    tServed lServed({.Pace = lPace, .MostOfOneAddress = 2, .MostInAll = 3, .Threads = 2});
    // Of one address: the one that waited longest goes.
    const tClient lOldest(lServed.Port);
    const tClient lIdle(lServed.Port);
    const tClient lNew(lServed.Port);
    lNew.Send(cGet);
    EXPECT_THAT(lNew.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(lOldest.Received(), "");
    lIdle.Send(cGet);
    EXPECT_THAT(lIdle.Received(), testing::StartsWith("HTTP/1.1 200"));

    // In all, whatever the address.
    tServed lOther({.Pace = lPace, .MostOfOneAddress = 2, .MostInAll = 3, .Threads = 2});
    const tClient lFirst(lOther.Port, "127.0.0.2");
    const tClient lSecond(lOther.Port, "127.0.0.3");
    const tClient lThird(lOther.Port, "127.0.0.4");
    const tClient lFourth(lOther.Port, "127.0.0.5");
    lFourth.Send(cGet);
    EXPECT_THAT(lFourth.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(lFirst.Received(), "");
    for (const tClient* lClient : {&lSecond, &lThird}) {
        lClient->Send(cGet);
        EXPECT_THAT(lClient->Received(), testing::StartsWith("HTTP/1.1 200"));
    }
}

/// A server whose connections' places read a clock that the test sets, each with a head stating a body of 1,000 bytes
/// whose first `Sent` came, at 1,000 bytes a second at least.
struct tPaced {
    explicit tPaced(std::size_t aMostOfOneAddress)
        : Served({.Pace = {.LeastBytesPerSecond = 1000, .FirstMoment = 100ms},
                  .MostOfOneAddress = aMostOfOneAddress,
                  .SenderWindow = 100,
                  .Threads = 2,
                  .Clock = [this] { return Now.load(); }})
    {
        Served.OnSender = [this](const tHttpRequest&) {
            BodiesSeen.Pass();
            return tSenderVerdict{};
        };
    }

    /// Sends the head, and the first bytes of the body where there are more than the sender window.
    std::unique_ptr<tClient> Begin(std::size_t aSent)
    {
        auto lClient = std::make_unique<tClient>(Served.Port);
        lClient->Send("POST / HTTP/1.1\r\nContent-Length: 1000\r\nExpect: 100-continue\r\n\r\n");
        EXPECT_EQ(lClient->Received(25), "HTTP/1.1 100 Continue\r\n\r\n");
        if (aSent > 0) {
            lClient->Send(std::string(aSent, 'x'));
            EXPECT_TRUE(BodiesSeen.Arrived(++fBodies));
        }
        return lClient;
    }

    static void End(const tClient& aClient, std::size_t aSent)
    {
        aClient.Send(std::string(1000 - aSent, 'x'));
        EXPECT_THAT(aClient.Received(), testing::EndsWith("POST " + std::string(1000, 'x') + " 0")) << aSent;
    }

    std::atomic<std::chrono::steady_clock::time_point> Now{std::chrono::steady_clock::time_point() + 24h};
    tGate BodiesSeen{0};
    tServed Served;

private:
    int fBodies = 0;
};

// A head and then nothing is no request: where places run short, the connection that has sent least for longest
// gives way, whichever came last, so that one who keeps sending heads cannot keep out a classmate whose body follows
// its head.
TEST(HttpServer, TheConnectionThatHasSentLeastForLongestGivesItsPlace)
{
    tPaced lPaced(2);
    const auto lHead = lPaced.Begin(0);
    const auto lPart = lPaced.Begin(500);
    lPaced.Now = lPaced.Now.load() + 1s;
    const tClient lNew(lPaced.Served.Port);
    lNew.Send(cGet);
    EXPECT_THAT(lNew.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_FALSE(lHead->HasSent(std::string(1000, 'x')) && !lHead->Received().empty());
    tPaced::End(*lPart, 500);
}

// Those whose bytes arrive at the least pace keep their places, and the new connection waits, unread, for one that
// ends or falls behind.
TEST(HttpServer, AConnectionWhoseBytesArriveAtTheLeastPaceKeepsItsPlace)
{
    tPaced lPaced(2);
    const auto lFirst = lPaced.Begin(500);
    const auto lSecond = lPaced.Begin(800);
    lPaced.Now = lPaced.Now.load() + 300ms;
    const tClient lWaiting(lPaced.Served.Port);
    lWaiting.Send(cGet);
    tPaced::End(*lFirst, 500);
    EXPECT_THAT(lWaiting.Received(), testing::StartsWith("HTTP/1.1 200"));

    // Fallen behind, a connection gives way; the one that keeps to the pace still does not.
    const auto lLater = lPaced.Begin(0);
    lPaced.Now = lPaced.Now.load() + 200ms;
    const tClient lNew(lPaced.Served.Port);
    lNew.Send(cGet);
    EXPECT_THAT(lNew.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_FALSE(lLater->HasSent(std::string(1000, 'x')) && !lLater->Received().empty());
    tPaced::End(*lSecond, 800);
}

TEST(HttpServer, HoldsARequestBackWithoutAThread)
{
    tServed lServed({.Threads = 1});
    lServed.OnRequest = [](tHttpRequest& aRequest) {
        if (aRequest.Body == "later" && aRequest.Waited < 1h)
            return tHttpResponse{.HoldBack = aRequest.Waited == 0ms ? 5ms : 1h};
        return tServed::Echo(aRequest);
    };
    const tClient lHeld(lServed.Port);
    lHeld.Send("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nlater");
    // While that one waits, the server's only thread answers others.
    const tClient lOther(lServed.Port);
    lOther.Send("POST / HTTP/1.1\r\nContent-Length: 3\r\n\r\nnow");
    EXPECT_THAT(lOther.Received(), testing::EndsWith("POST now 0"));
    lServed.Server.Stop();
    EXPECT_EQ(lHeld.Received(), "");
}

// A request held back for an hour is handled again as soon as its handler wakes it, from any thread; one whose sender
// goes meanwhile is dropped as it goes, with what its handler kept of it, not an hour later.
TEST(HttpServer, HandlesAHeldRequestAgainOnceWokenAndDropsItAsItsSenderGoes)
{
    tServed lServed({.Threads = 1});
    std::mutex lLock;
    std::condition_variable lHeld;
    std::map<std::string, std::function<void()>> lWakes;
    std::weak_ptr<void> lKeptOfTheGone;
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        if (aRequest.Waited > 0ms)
            return tServed::Echo(aRequest);
        const std::scoped_lock lHeldLock(lLock);
        aRequest.Kept = std::make_shared<int>(0);
        if (aRequest.Body == "gone")
            lKeptOfTheGone = aRequest.Kept;
        lWakes[aRequest.Body] = aRequest.Wake;
        lHeld.notify_all();
        return tHttpResponse{.HoldBack = std::chrono::milliseconds(1h)};
    };
    const auto lHeldAre = [&](std::size_t aCount) {
        std::unique_lock lHeldLock(lLock);
        return lHeld.wait_for(lHeldLock, 30s, [&] { return lWakes.size() == aCount; });
    };
    const tClient lWoken(lServed.Port);
    lWoken.Send("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nwoken");
    auto lGone = std::make_unique<tClient>(lServed.Port);
    lGone->Send("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\ngone");
    ASSERT_TRUE(lHeldAre(2));
    std::thread([&] {
        const std::scoped_lock lHeldLock(lLock);
        lWakes["woken"]();
    }).join();
    EXPECT_THAT(lWoken.Received(), testing::HasSubstr("POST woken "));
    lGone.reset();
    // A guard against a fault, not a time that the test counts on.
    for (const auto lGuard = std::chrono::steady_clock::now() + 10s;
         !lKeptOfTheGone.expired() && std::chrono::steady_clock::now() < lGuard;)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(lKeptOfTheGone.expired());
}

// A request held back has had its answer in effect, and waits only for the time that its sender's guesses earned: its
// connection gives way as an idle one does, while one whose request is handled keeps its place. Closed, it waits no
// longer, is not handled again, and what it held goes.
TEST(HttpServer, ARequestHeldBackGivesItsPlaceAndEndsWithItsConnection)
{
    tServed lServed({.MostOfOneAddress = 2, .Threads = 2});
    tGate lGate(2);
    std::mutex lLock;
    std::condition_variable lGuessed;
    int lGuesses = 0;
    std::weak_ptr<tBudgetShare> lHeldShare;
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        if (aRequest.Body == "slow")
            lGate.Pass();
        if (aRequest.Body != "guess")
            return tServed::Echo(aRequest);
        const std::scoped_lock lCounted(lLock);
        ++lGuesses;
        lHeldShare = aRequest.Share;
        lGuessed.notify_all();
        return tHttpResponse{.HoldBack = 1h};
    };
    const tClient lHandled(lServed.Port);
    lHandled.Send("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nslow");
    ASSERT_TRUE(lGate.Arrived(1));
    const tClient lHeld(lServed.Port);
    lHeld.Send("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nguess");
    {
        std::unique_lock lCounted(lLock);
        ASSERT_TRUE(lGuessed.wait_for(lCounted, 60s, [&] { return lGuesses == 1; }));
    }
    // Until the guess is held back, the address has no place to give.
    std::string lReply;
    for (int lTry = 0; lTry < 1000 && lReply.empty(); ++lTry) {
        const tClient lNew(lServed.Port);
        if (lNew.HasSent(cGet))
            lReply = lNew.Received();
    }
    EXPECT_THAT(lReply, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(lHeld.Received(), "");
    lGate.Open();
    EXPECT_THAT(lHandled.Received(), testing::EndsWith("POST slow 0"));

    bool lIsFreed = false;
    for (int lTry = 0; lTry < 3000 && !lIsFreed; ++lTry) {
        std::this_thread::sleep_for(10ms);
        const std::scoped_lock lCounted(lLock);
        lIsFreed = lHeldShare.expired();
    }
    EXPECT_TRUE(lIsFreed) << "the request waited on after its connection was closed";
    const std::scoped_lock lCounted(lLock);
    EXPECT_EQ(lGuesses, 1);
}

// The first flight of a TLS handshake counts towards its connection's pace, as a head's bytes do, however long its
// hello: where places run short, a connection that waits for its handshake to go on is not taken for one that has
// sent nothing, and the handshake of a long hello waits for its turn as a short one does, its bytes read whole first.
TEST(HttpServer, AHandshakesFirstFlightCountsTowardsItsConnectionsPace)
{
    const tCertificate lCertificate;
    constexpr std::uint64_t cLeastPace = 100;
    for (const std::size_t lPadding : {std::size_t{0}, std::size_t{9} << 10, std::size_t{20} << 10}) {
        SCOPED_TRACE(lPadding);
        std::atomic<std::chrono::steady_clock::time_point> lNow{std::chrono::steady_clock::time_point() + 24h};
        tServed lServed({.Pace = {.LeastBytesPerSecond = cLeastPace, .FirstMoment = 100ms},
                         .MostOfOneAddress = 2,
                         .Threads = 2,
                         .Clock = [&] { return lNow.load(); }},
                        &lCertificate);
        tGate lGate(2);
        lServed.OnRequest = [&](tHttpRequest& aRequest) {
            if (aRequest.Path == "/kept")
                lGate.Pass();
            return tServed::Echo(aRequest);
        };
        // One place is kept by a request in hand, the other by a handshake that waits for its client.
        const tTlsClient lKept(lServed.Port);
        lKept.Send("GET /kept HTTP/1.1\r\nHost: a\r\n\r\n");
        ASSERT_TRUE(lGate.Arrived(1));
        const tTlsClient lShaking(lServed.Port, true, lPadding);
        ASSERT_TRUE(lShaking.IsAnswered());
        EXPECT_GT(lShaking.Sent(), lPadding);
        // Three quarters of the time that the first flight earns at the least pace.
        lNow = lNow.load() + std::chrono::milliseconds(lShaking.Sent() * 750 / cLeastPace);
        const tClient lNew(lServed.Port);
        ASSERT_TRUE(lShaking.Finish()) << "the handshake gave its place to a newcomer";
        lShaking.Send(cGet);
        EXPECT_THAT(lShaking.Received(), testing::StartsWith("HTTP/1.1 200"));
        lGate.Open();
        EXPECT_THAT(lKept.Received(), testing::StartsWith("HTTP/1.1 200"));
    }
}

// What a long hello holds is paid for as it comes, before its handshake: one for which the budget has no room is
// closed unanswered, and a short one is served beside it.
TEST(HttpServer, PaysForALongHelloBeforeItsHandshake)
{
    const tCertificate lCertificate;
    tServed lServed({.Budget = 512 << 10, .Threads = 2}, &lCertificate);
    const tTlsClient lLong(lServed.Port, true, 60 << 10);
    EXPECT_FALSE(lLong.Finish());
    const tTlsClient lShort(lServed.Port, true, 9 << 10);
    ASSERT_TRUE(lShort.Finish());
    lShort.Send(cGet);
    EXPECT_THAT(lShort.Received(), testing::StartsWith("HTTP/1.1 200"));
}

// The lists of a hello cost the handshake several times their bytes for as long as the connection lives, beyond what
// its length pays for: one whose lists are longer than a client's ever are is refused before its handshake's work, and
// one with a few trusted authorities is served.
TEST(HttpServer, RefusesAHelloWhoseListsAreLongerThanAClientsAre)
{
    const tCertificate lCertificate;
    tServed lServed({.Threads = 2}, &lCertificate);
    for (const auto& [lNames, lIsServed] : {std::pair(3, true), std::pair(200, false)}) {
        SCOPED_TRACE(lNames);
        const tTlsClient lClient(lServed.Port, true, 0, lNames);
        ASSERT_EQ(lClient.Finish(), lIsServed);
        if (lIsServed) {
            lClient.Send(cGet);
            EXPECT_THAT(lClient.Received(), testing::StartsWith("HTTP/1.1 200"));
        }
    }
}

// A request that waits for its turn and asks again soon keeps its connection's place, but once its sender has closed
// the connection, it asks no more, and what it held goes: thousands that waited so would otherwise go on asking, and
// each be hashed for nobody. One that waits long sees its sender go as it goes, also behind bytes that came first: a
// request sent behind it, or the alert that a client in TLS sends before it closes.
TEST(HttpServer, ARequestThatWaitsForItsTurnEndsWhenItsSenderCloses)
{
    const tCertificate lCertificate;
    struct tCase {
        const char* Name;
        bool IsTls;
        std::chrono::milliseconds HoldBack;
        /// Bytes that the sender sends behind its request, a while before it closes; in TLS its alert comes so.
        bool SendsFirst;
    };
    // The pause lets the server see what came first on its own; with none, the case holds all the same.
    constexpr auto cPause = 200ms;
    for (const tCase& lCase :
         {tCase{"plain, asks again soon", false, 1ms, false}, tCase{"TLS, asks again soon", true, 1ms, false},
          tCase{"plain, waits long", false, 1h, false},
          tCase{"plain, waits long, bytes before the close", false, 1h, true},
          tCase{"TLS, waits long, its alert before the close", true, 1h, true}}) {
        SCOPED_TRACE(lCase.Name);
        tServed lServed({.Threads = 2}, lCase.IsTls ? &lCertificate : nullptr);
        std::mutex lLock;
        std::condition_variable lAsked;
        int lAsks = 0;
        std::weak_ptr<tBudgetShare> lHeldShare;
        lServed.OnRequest = [&](tHttpRequest& aRequest) {
            const std::scoped_lock lCounted(lLock);
            ++lAsks;
            lHeldShare = aRequest.Share;
            lAsked.notify_all();
            return tHttpResponse{.HoldBack = lCase.HoldBack, .KeepsItsPlace = true};
        };
        const std::string lRequest = "POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nturn";
        // One that asks again soon is seen to ask again before its sender goes.
        const int lAsksBeforeLeaving = lCase.HoldBack < 1s ? 2 : 1;
        const auto lAskedEnough = [&] {
            std::unique_lock lCounted(lLock);
            return lAsked.wait_for(lCounted, 60s, [&] { return lAsks >= lAsksBeforeLeaving; });
        };
        if (lCase.IsTls) {
            const tTlsClient lWaiting(lServed.Port);
            lWaiting.Send(lRequest);
            ASSERT_TRUE(lAskedEnough());
            lWaiting.Leave(lCase.SendsFirst ? cPause : 0ms);
        } else {
            const tClient lWaiting(lServed.Port);
            lWaiting.Send(lRequest);
            ASSERT_TRUE(lAskedEnough());
            if (lCase.SendsFirst) {
                lWaiting.Send(cGet);
                std::this_thread::sleep_for(cPause);
            }
        }
        // A guard against a fault, far short of the long wait, not a time that the test counts on.
        bool lIsFreed = false;
        for (int lTry = 0; lTry < 3000 && !lIsFreed; ++lTry) {
            std::this_thread::sleep_for(10ms);
            const std::scoped_lock lCounted(lLock);
            lIsFreed = lHeldShare.expired();
        }
        EXPECT_TRUE(lIsFreed) << "the request waited on after its connection was closed";
    }
}

TEST(HttpServer, RefusesABodyThatTheBudgetCannotHoldAtOnce)
{
    tServed lServed({.Budget = 1 << 20, .Threads = 2});
    const tClient lLarge(lServed.Port);
    lLarge.Send("POST / HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n<request");
    EXPECT_THAT(lLarge.Received(), testing::AllOf(testing::StartsWith("HTTP/1.1 503"), testing::HasSubstr("busy")));
    const tClient lSmall(lServed.Port);
    lSmall.Send("POST / HTTP/1.1\r\nContent-Length: 4\r\n\r\nsome");
    EXPECT_THAT(lSmall.Received(), testing::EndsWith("POST some 0"));
}

// HTTP asks a server to take a target in absolute form, as a client sends it to a proxy.
TEST(HttpServer, TakesATargetInAbsoluteFormAsItsPath)
{
    tServed lServed({.Threads = 2});
    lServed.OnRequest = [](tHttpRequest& aRequest) {
        return tHttpResponse{.ContentType = "text/plain", .Body = '[' + aRequest.Path + ']'};
    };
    const struct {
        const char* Target;
        const char* Path;
    } cCases[] = {
        {"/api/1.2?x=1", "/api/1.2"},
        {"http://music.school.example/api/1.2", "/api/1.2"},
        {"HTTPS://user@music.school.example:8443/download/a%20b.txt?v=2", "/download/a b.txt"},
        {"http://music.school.example", "/"},
        {"http://music.school.example?x=/y", "/"},
        {"http://other.example/../cloud.db", "/../cloud.db"},
        {"ftp://music.school.example/x", "ftp://music.school.example/x"},
    };
    for (const auto& lCase : cCases) {
        const tClient lClient(lServed.Port);
        lClient.Send(std::string("POST ") + lCase.Target + " HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\n\r\n");
        EXPECT_THAT(lClient.Received(), testing::EndsWith(std::string("[") + lCase.Path + "]")) << lCase.Target;
    }
}

TEST(HttpServer, ServesTheRangeOfAFileThatItCanAndSaysWhereNoneFits)
{
    QTemporaryFile lFile;
    ASSERT_TRUE(lFile.open());
    lFile.write("0123456789");
    lFile.close();
    tServed lServed({.Threads = 2});
    lServed.OnRequest = [&](tHttpRequest&) {
        return tHttpResponse{.ContentType = "text/plain", .File = lFile.fileName()};
    };
    const struct {
        const char* Range;
        const char* Status;
        const char* ContentRange;
        const char* Body;
    } cCases[] = {
        {"bytes=2-4", "206", "bytes 2-4/10", "234"},
        {"bytes=7-", "206", "bytes 7-9/10", "789"},
        {"bytes=-3", "206", "bytes 7-9/10", "789"},
        {"bytes=8-20", "206", "bytes 8-9/10", "89"},
        {"bytes=9-18446744073709551615", "206", "bytes 9-9/10", "9"},
        {"bytes=9-99999999999999999999", "206", "bytes 9-9/10", "9"},
        {"bytes=-0", "416", "bytes */10", ""},
        {"bytes=10-", "416", "bytes */10", ""},
        {"bytes=4-2", "416", "bytes */10", ""},
        {"bytes=-", "416", "bytes */10", ""},
        {"bytes=x-2", "416", "bytes */10", ""},
        {"bytes=2-x", "416", "bytes */10", ""},
        {"bytes= 2-4", "416", "bytes */10", ""},
        {"bytes=-20", "200", nullptr, "0123456789"},
        {"bytes=-99999999999999999999", "200", nullptr, "0123456789"},
        {"bytes=0-1,4-5", "200", nullptr, "0123456789"},
        {"lines=1-2", "200", nullptr, "0123456789"},
    };
    for (const auto& lCase : cCases) {
        const tClient lClient(lServed.Port);
        lClient.Send(std::string("GET /f HTTP/1.1\r\nHost: a\r\nRange: ") + lCase.Range + "\r\n\r\n");
        const std::string lReply = lClient.Received();
        EXPECT_THAT(lReply, testing::StartsWith(std::string("HTTP/1.1 ") + lCase.Status)) << lCase.Range;
        if (lCase.ContentRange)
            EXPECT_THAT(lReply, testing::HasSubstr(std::string("Content-Range: ") + lCase.ContentRange + "\r\n"))
                << lCase.Range;
        else
            EXPECT_THAT(lReply, testing::Not(testing::HasSubstr("Content-Range"))) << lCase.Range;
        EXPECT_THAT(lReply, testing::EndsWith(std::string("\r\n\r\n") + lCase.Body)) << lCase.Range;
    }
}

TEST(HttpServer, ChargesABodyWithWhatHasArrivedAndReadsOnOnlyForAKnownSender)
{
    tServed lServed({.Budget = 1 << 20, .SenderWindow = 1000, .Threads = 2});
    lServed.OnSender = [](const tHttpRequest& aRequest) {
        if (aRequest.Body.starts_with("stranger"))
            return tSenderVerdict{.Refusal = tHttpResponse{.Status = 403, .Body = "unknown"}};
        return tSenderVerdict{.IsKnown = true};
    };
    // Slow bodies that state nearly all that an address may hold, each from an address of its own.
    std::vector<std::unique_ptr<tClient>> lSlow;
    for (const char* lFrom : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        lSlow.push_back(std::make_unique<tClient>(lServed.Port, lFrom));
        lSlow.back()->Send("POST / HTTP/1.1\r\nContent-Length: 500000\r\n\r\nslow");
    }
    const std::string lBody(400'000, 'k');
    const tClient lKnown(lServed.Port);
    lKnown.Send("POST / HTTP/1.1\r\nContent-Length: 400000\r\n\r\n" + lBody);
    EXPECT_THAT(lKnown.Received(), testing::EndsWith("POST " + lBody + " 0"));

    // A stranger's body is refused once its start has come, and what it has not sent yet is not waited for.
    const tClient lStranger(lServed.Port);
    lStranger.Send("POST / HTTP/1.1\r\nContent-Length: 400000\r\n\r\nstranger" + std::string(2000, 's'));
    EXPECT_THAT(lStranger.Received(),
                testing::AllOf(testing::StartsWith("HTTP/1.1 403"), testing::EndsWith("unknown")));
}

// A reply holds its share of the budget from when it is made until it is sent or its connection closes: meanwhile its
// address has that much less room, and a reply that finds none is refused.
TEST(HttpServer, AReplyHoldsItsShareOfTheBudgetUntilItIsSentOrItsConnectionCloses)
{
    tServed lServed({.Budget = 32 << 20, .Threads = 2});
    const std::string lLarge(12 << 20, 'r');
    // The handler knows each sender, as the protocol's does once a password is found right.
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        aRequest.Share->Know();
        return aRequest.Body == "large" ? tHttpResponse{.ContentType = "application/octet-stream", .Body = lLarge}
                                        : tServed::Echo(aRequest);
    };
    const std::string lAsk = "POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nlarge";
    const std::string lBody(6'000'000, 'u');
    const auto lUpload = [&] {
        const tClient lClient(lServed.Port);
        lClient.Send("POST / HTTP/1.1\r\nContent-Length: 6000000\r\n\r\n" + lBody);
        return lClient.Received();
    };
    const auto lIsEchoed = [&](const std::string& aReply) { return aReply.ends_with("POST " + lBody + " 0"); };
    {
        const tClient lReader(lServed.Port, "127.0.0.1", 4096);
        lReader.Send(lAsk);
        ASSERT_EQ(lReader.Received(12), "HTTP/1.1 200");
        const tClient lSecond(lServed.Port);
        lSecond.Send(lAsk);
        EXPECT_THAT(lSecond.Received(),
                    testing::AllOf(testing::StartsWith("HTTP/1.1 503"), testing::HasSubstr("busy")));
        EXPECT_EQ(lUpload().substr(0, 12), "HTTP/1.1 503");
        EXPECT_TRUE(lReader.Received().ends_with(lLarge));
    }
    EXPECT_TRUE(lIsEchoed(lUpload())) << "the reply that was sent gave its share back";
    {
        const tClient lGone(lServed.Port, "127.0.0.1", 4096);
        lGone.Send(lAsk);
        ASSERT_EQ(lGone.Received(12), "HTTP/1.1 200");
        EXPECT_EQ(lUpload().substr(0, 12), "HTTP/1.1 503");
    }
    // The server sees the connection's end at its next write, a moment later.
    bool lIsTaken = false;
    for (int lTry = 0; lTry < 100 && !lIsTaken; ++lTry)
        lIsTaken = lIsEchoed(lUpload()) || (std::this_thread::sleep_for(50ms), false);
    EXPECT_TRUE(lIsTaken) << "the reply whose connection closed gave its share back";
}

TEST(HttpServer, KeepsTheBodiesOfSendersNotKnownToAQuarterOfTheBudget)
{
    tServed lServed({.Budget = 1 << 20, .SenderWindow = 1000, .Threads = 2});
    tGate lHeld(2);
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        lHeld.Pass();
        return tServed::Echo(aRequest);
    };
    // Each would hold a little under a quarter, in bodies that no check knows.
    const std::string lRequest = "POST / HTTP/1.1\r\nContent-Length: 200000\r\n\r\n" + std::string(200'000, 'a');
    const tClient lFirst(lServed.Port, "127.0.0.2");
    lFirst.Send(lRequest);
    ASSERT_TRUE(lHeld.Arrived(1));
    const tClient lSecond(lServed.Port, "127.0.0.3");
    lSecond.Send(lRequest);
    EXPECT_THAT(lSecond.Received(), testing::StartsWith("HTTP/1.1 503"));
    lHeld.Open();
    EXPECT_THAT(lFirst.Received(), testing::StartsWith("HTTP/1.1 200"));
}

// Each connection holds its first part of the budget from when it takes its place, before it sends anything: so
// however many connections an address opens, they hold no more than it may. One more waits in its line, unread, and
// neither is reset nor refused: once its first moment has passed, an idle one of its address is closed for it.
TEST(HttpServer, PaysForWhatAConnectionCostsBeforeItIsTaken)
{
    std::atomic<std::chrono::steady_clock::time_point> lNow{std::chrono::steady_clock::time_point() + 24h};
    // Four first parts of 26 KiB are an address's half.
    tServed lServed(
        {.Pace = {.FirstMoment = 100ms}, .Budget = 8 * (26 << 10), .Threads = 2, .Clock = [&] { return lNow.load(); }});
    std::vector<std::unique_ptr<tClient>> lIdle;
    for (int lConnection = 0; lConnection < 4; ++lConnection)
        lIdle.push_back(std::make_unique<tClient>(lServed.Port, "127.0.0.2"));
    const tClient lFifth(lServed.Port, "127.0.0.2");
    lFifth.Send(cGet);
    const tClient lOther(lServed.Port, "127.0.0.3");
    lOther.Send(cGet);
    EXPECT_THAT(lOther.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(tClient::FirstToAnswer({&lFifth, lIdle.front().get()}, 100), nullptr) << "the fifth waits unread";
    lNow = lNow.load() + 1s;
    const tClient lLater(lServed.Port, "127.0.0.4");
    lLater.Send(cGet);
    EXPECT_THAT(lLater.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(lFifth.Received(), testing::StartsWith("HTTP/1.1 200"));
    EXPECT_EQ(lIdle.front()->Received(), "") << "the one that sent least for longest was closed for it";

    // A head is paid for as it grows, its buffer and, once whole, its fields, within what strangers may have.
    const tClient lLongHead(lServed.Port, "127.0.0.5");
    lLongHead.Send("GET / HTTP/1.1\r\nX-Filler: " + std::string(30'000, 'x') + "\r\n\r\n");
    EXPECT_EQ(lLongHead.Received(), "");
    const tClient lShortHead(lServed.Port, "127.0.0.5");
    lShortHead.Send(cGet);
    EXPECT_THAT(lShortHead.Received(), testing::StartsWith("HTTP/1.1 200")) << "what the long head held went back";
}

// What unpacking a compressed body holds while it arrives is paid for before it is taken, among the memory of senders
// not known: so connections that each begin such a body and go on slowly hold no more than strangers may.
TEST(HttpServer, PaysForWhatUnpackingABodyHolds)
{
    tServed lServed({.Budget = 256 << 10, .Threads = 2});
    const std::string lPacked = Packed("packed");
    const auto lHead = [&](const char* aMore) {
        return "POST / HTTP/1.1\r\nContent-Encoding: gzip\r\n" + std::string(aMore)
               + "Content-Length: " + std::to_string(lPacked.size()) + "\r\n\r\n";
    };
    const tClient lHolding(lServed.Port, "127.0.0.2");
    lHolding.Send(lHead("Expect: 100-continue\r\n"));
    ASSERT_EQ(lHolding.Received(25), "HTTP/1.1 100 Continue\r\n\r\n");
    const tClient lSecond(lServed.Port, "127.0.0.3");
    lSecond.Send(lHead("") + lPacked);
    EXPECT_THAT(lSecond.Received(), testing::StartsWith("HTTP/1.1 503"));
    const tClient lPlain(lServed.Port, "127.0.0.4");
    lPlain.Send("POST / HTTP/1.1\r\nContent-Length: 5\r\n\r\nplain");
    EXPECT_THAT(lPlain.Received(), testing::EndsWith("POST plain 0"));
    lHolding.Send(lPacked);
    EXPECT_THAT(lHolding.Received(), testing::EndsWith("POST packed 0"));
}

// Where the server spools, a body that passes a small size goes to a file of its own as it arrives: the bodies of
// senders not known hold disk, not memory, and the handler reads the whole body from the file, which goes with the
// request. Where it does not, a known sender's body is known as soon as its start has come, beside them.
TEST(HttpServer, SpoolsALargeBodyAsItArrivesSoThatStrangersHoldNoMemory)
{
    const QTemporaryDir lSpool;
    const std::string lFolder = QFile::encodeName(lSpool.path()).toStdString();
    for (const bool lSpools : {false, true}) {
        tServed lServed({.Budget = 128 << 10,
                         .SenderWindow = 10'000,
                         .SpoolFolder = lSpools ? lFolder : std::string(),
                         .Threads = 2});
        tGate lChecked(0);
        lServed.OnSender = [&](const tHttpRequest& aRequest) {
            const bool lIsKnown = aRequest.Body.starts_with("known");
            if (!lIsKnown)
                lChecked.Pass();
            return tSenderVerdict{.IsKnown = lIsKnown};
        };
        // Two strangers whose bodies have passed the window and go on: in memory, they would hold nearly all that
        // strangers may hold together.
        const std::string lStranger = "POST / HTTP/1.1\r\nContent-Length: 60000\r\n\r\n" + std::string(12'000, 's');
        const tClient lFirst(lServed.Port, "127.0.0.2");
        const tClient lSecond(lServed.Port, "127.0.0.3");
        lFirst.Send(lStranger);
        lSecond.Send(lStranger);
        ASSERT_TRUE(lChecked.Arrived(2)) << lSpools;
        const std::string lBody = "known" + std::string(30'000, 'k');
        const tClient lKnown(lServed.Port, "127.0.0.4");
        lKnown.Send("POST / HTTP/1.1\r\nContent-Length: " + std::to_string(lBody.size()) + "\r\n\r\n" + lBody);
        const std::string lReply = lKnown.Received();
        EXPECT_TRUE(lReply.ends_with("POST " + lBody + " 0")) << lSpools << ": " << lReply.substr(0, 100);
        EXPECT_EQ(QDir(lSpool.path()).entryList(QDir::Files).size(), lSpools ? 2 : 0)
            << "the strangers' bodies, and not the known";
    }
    EXPECT_TRUE(QDir(lSpool.path()).entryList(QDir::Files).isEmpty()) << "the files went with their requests";
}

// Each connection's body is read a block at a turn, so many strangers' bodies that arrive at once would keep a known
// sender's upload waiting for as many turns as they take: once its start shows the sender known, its body is read in
// large turns, and it is served while the strangers' bodies that came before it are still arriving.
TEST(HttpServer, ReadsAKnownSendersBodyInLargeTurnsBesideStrangersBodies)
{
    const QTemporaryDir lSpool;
    tServed lServed({.SpoolFolder = QFile::encodeName(lSpool.path()).toStdString(), .Threads = 4});
    constexpr int cStrangers = 24;
    const std::size_t cBody = 512 << 10;
    tGate lStrangersSeen(0);
    lServed.OnSender = [&](const tHttpRequest& aRequest) {
        if (!aRequest.Body.starts_with("known"))
            lStrangersSeen.Pass();
        return tSenderVerdict{.IsKnown = aRequest.Body.starts_with("known")};
    };
    std::atomic<int> lStrangersServed = 0;
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        if (!aRequest.Body.starts_with("known"))
            ++lStrangersServed;
        return tHttpResponse{.ContentType = "text/plain", .Body = std::to_string(aRequest.Body.size())};
    };
    const auto lPost = [&](const std::string& aStart) {
        return "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(cBody) + "\r\n\r\n" + aStart
               + std::string(cBody - aStart.size(), 'x');
    };
    std::vector<std::unique_ptr<tClient>> lStrangers;
    std::vector<std::thread> lSending;
    for (int lAt = 0; lAt < cStrangers; ++lAt) {
        lStrangers.push_back(std::make_unique<tClient>(lServed.Port, ("127.0.1." + std::to_string(lAt + 1)).c_str()));
        lSending.emplace_back([&, lClient = lStrangers.back().get()] { lClient->HasSent(lPost("stranger")); });
    }
    ASSERT_TRUE(lStrangersSeen.Arrived(cStrangers));
    const tClient lKnown(lServed.Port, "127.0.0.2");
    lKnown.Send(lPost("known"));
    EXPECT_THAT(lKnown.Received(), testing::EndsWith("\r\n\r\n" + std::to_string(cBody)));
    EXPECT_LT(lStrangersServed.load(), cStrangers / 2) << "strangers' bodies served before the known sender's";
    for (std::thread& lThread : lSending)
        lThread.join();
}

// Once its sender is found a stranger, a body waits for a turn of its thread before each further block, and its
// network holds no place found right; a known sender's body waits for none, and while it is handled its network holds
// a place found right, which counts for it at the door.
TEST(HttpServer, LetsAStrangersBodyWaitItsTurnsAndCountsAKnownSendersPlace)
{
    tServed lServed({.Threads = 1});
    lServed.OnSender = [](const tHttpRequest& aRequest) {
        return tSenderVerdict{.IsKnown = aRequest.Body.starts_with("known")};
    };
    // Read as the request is handled: by then its body has come whole, and its connection still holds its place.
    struct tSeen {
        std::size_t Waited = 0;
        std::size_t Known = 0;
    };
    std::mutex lLock;
    std::map<std::string, tSeen> lSeen;
    lServed.OnRequest = [&](tHttpRequest& aRequest) {
        const std::scoped_lock lGuard(lLock);
        lSeen[aRequest.Sender] = {.Waited = lServed.Server.StrangersWaited(),
                                  .Known = lServed.Server.KnownPlacesOf(aRequest.Sender)};
        return tHttpResponse{.ContentType = "text/plain", .Body = std::to_string(aRequest.Body.size())};
    };
    const std::size_t cBody = 40 << 10;
    const auto lSent = [&](const char* aFrom, const std::string& aStart) {
        const tClient lClient(lServed.Port, aFrom);
        lClient.Send("POST / HTTP/1.1\r\nContent-Length: " + std::to_string(cBody) + "\r\n\r\n" + aStart
                     + std::string(cBody - aStart.size(), 'x'));
        return lClient.Received().ends_with("\r\n\r\n" + std::to_string(cBody));
    };
    ASSERT_TRUE(lSent("127.0.0.2", "known"));
    ASSERT_TRUE(lSent("127.0.1.2", "stranger"));
    const std::scoped_lock lGuard(lLock);
    EXPECT_EQ(lSeen["127.0.0.2"].Waited, 0U);
    EXPECT_EQ(lSeen["127.0.0.2"].Known, 1U);
    EXPECT_GT(lSeen["127.0.1.2"].Waited, 0U);
    EXPECT_EQ(lSeen["127.0.1.2"].Known, 0U);
}

// A body that stays in memory, as where the disk has no room for it, has its sender checked as soon as its start may
// have come, not at the window: so strangers who fill their quarter with such bodies keep out neither a known sender's
// nor a small request, which holds no more than its first part before it is known. A start that has not come whole is
// looked at again at the window.
TEST(HttpServer, ChecksTheSenderOfABodyInMemoryAsSoonAsItsStartHasCome)
{
    tServed lServed({.Budget = 256 << 10, .Threads = 2});
    std::mutex lLock;
    std::map<char, std::vector<std::size_t>> lLooks;
    tGate lLooked(0);
    lServed.OnSender = [&](const tHttpRequest& aRequest) {
        {
            const std::scoped_lock lGuard(lLock);
            lLooks[aRequest.Body.front()].push_back(aRequest.Body.size());
        }
        lLooked.Pass();
        if (aRequest.Body.starts_with("late"))
            return tSenderVerdict{.IsKnown = aRequest.Body.size() > 64 << 10,
                                  .IsStartUnread = aRequest.Body.size() <= 64 << 10};
        return tSenderVerdict{.IsKnown = aRequest.Body.starts_with("known")};
    };
    const auto lPost = [](const std::string& aBody, std::size_t aStated) {
        return "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(aStated) + "\r\n\r\n" + aBody;
    };
    const auto lTaken = [&](const char* aFrom, const std::string& aBody) {
        const tClient lClient(lServed.Port, aFrom);
        lClient.Send(lPost(aBody, aBody.size()));
        return lClient.Received().ends_with("POST " + aBody + " 0");
    };
    EXPECT_TRUE(lTaken("127.0.0.2", "late" + std::string(70'000, 'l')));

    // Two strangers' bodies that go on would hold more than the strangers' quarter together: the one that grows last
    // finds no room.
    const tClient lStranger(lServed.Port, "127.0.0.3");
    const tClient lOther(lServed.Port, "127.0.0.4");
    lStranger.Send(lPost(std::string(45'000, 's'), 120'000));
    lOther.Send(lPost(std::string(45'000, 's'), 120'000));
    ASSERT_TRUE(lLooked.Arrived(4)) << testing::PrintToString(lLooks);
    const tClient* lRefused = tClient::FirstToAnswer({&lStranger, &lOther});
    ASSERT_NE(lRefused, nullptr);
    EXPECT_THAT(lRefused->Received(), testing::StartsWith("HTTP/1.1 503"));

    EXPECT_TRUE(lTaken("127.0.0.5", "known" + std::string(100'000, 'k')));
    EXPECT_TRUE(lTaken("127.0.0.6", "small"));
    const std::scoped_lock lGuard(lLock);
    EXPECT_THAT(lLooks['l'], testing::ElementsAre(testing::Le(8 << 10), testing::Gt(64 << 10)));
    EXPECT_THAT(lLooks['k'], testing::ElementsAre(testing::Le(8 << 10)));
    EXPECT_TRUE(lLooks['s'].size() >= 1 && lLooks['s'].front() <= 8 << 10);
}

// A body that arrives whole within the window is still its sender's to prove: a stranger who sends a real name with
// a wrong password holds the strangers' memory until the check of his password fails, whatever the size of his body,
// while the body of one who logged in is known as soon as the server reads it, beside him.
TEST(HttpServer, KeepsAWholeBodyAmongTheStrangersUntilItsSenderIsKnown)
{
    const QTemporaryDir lSpool;
    const std::string lFolder = QFile::encodeName(lSpool.path()).toStdString();
    for (const bool lSpools : {false, true}) {
        tServed lServed({.Budget = 1 << 20,
                         .SenderWindow = 300'000,
                         .SpoolFolder = lSpools ? lFolder : std::string(),
                         .Threads = 3});
        lServed.OnSender = [](const tHttpRequest& aRequest) {
            return tSenderVerdict{.IsKnown = aRequest.Body.starts_with("student")};
        };
        // The guess's password is being checked, which fails once the gate opens.
        tGate lChecking(2);
        lServed.OnRequest = [&](tHttpRequest& aRequest) {
            if (!aRequest.Body.starts_with("guess"))
                return tServed::Echo(aRequest);
            lChecking.Pass();
            return tHttpResponse{.Status = 403, .Body = "wrong password"};
        };
        const auto lPost = [](const std::string& aBody) {
            return "POST / HTTP/1.1\r\nContent-Length: " + std::to_string(aBody.size()) + "\r\n\r\n" + aBody;
        };
        // Each holds a little under the strangers' quarter beyond its first part.
        const std::string lGuess = "guess" + std::string(200'000, 'g');
        const tClient lFirst(lServed.Port, "127.0.0.2");
        lFirst.Send(lPost(lGuess));
        ASSERT_TRUE(lChecking.Arrived(1)) << lSpools;
        const tClient lSecond(lServed.Port, "127.0.0.3");
        lSecond.Send(lPost(lGuess));
        EXPECT_THAT(lSecond.Received(), testing::StartsWith("HTTP/1.1 503")) << lSpools;

        const std::string lUpload = "student" + std::string(200'000, 'u');
        const tClient lStudent(lServed.Port, "127.0.0.4");
        lStudent.Send(lPost(lUpload));
        EXPECT_TRUE(lStudent.Received().ends_with("POST " + lUpload + " 0")) << lSpools;
        lChecking.Open();
        EXPECT_THAT(lFirst.Received(), testing::StartsWith("HTTP/1.1 403")) << lSpools;
    }
}

// A second server started by mistake on the same folder makes as many files as the first: it writes into none of them.
TEST(SpoolFile, NeverTakesTheFileOfAnotherServer)
{
    const QTemporaryDir lSpool;
    const std::string lFolder = QFile::encodeName(lSpool.path()).toStdString();
    std::array<int, 2> lGo{};
    ASSERT_EQ(pipe(lGo.data()), 0);
    const pid_t lOther = fork();
    ASSERT_GE(lOther, 0);
    if (lOther == 0) {
        char lByte = 0;
        if (read(lGo[0], &lByte, 1) == 1)
            // Its file stays, as that of a server that runs on.
            if (tSpoolFile* lFile = tSpoolFile::Make(lFolder).release())
                lFile->Append("other's");
        _exit(0);
    }
    const std::unique_ptr<tSpoolFile> lOwn = tSpoolFile::Make(lFolder);
    ASSERT_TRUE(lOwn && lOwn->Append("own"));
    ASSERT_EQ(write(lGo[1], "g", 1), 1);
    int lStatus = 0;
    ASSERT_EQ(waitpid(lOther, &lStatus, 0), lOther);
    close(lGo[0]);
    close(lGo[1]);
    EXPECT_EQ(lOwn->Read(0, 100), "own");
    EXPECT_EQ(QDir(lSpool.path()).entryList(QDir::Files).size(), 2);
}

// A disk that fills while a body goes to its file, as a full one would: the body goes on in memory, whole.
TEST(HttpServer, KeepsABodyInMemoryWhereItsFileCanGrowNoFurther)
{
    const QTemporaryDir lSpool;
    tServed lServed({.SpoolFolder = QFile::encodeName(lSpool.path()).toStdString(), .Threads = 2});
    rlimit lBefore{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &lBefore), 0);
    const auto lSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lSmall = lBefore;
    lSmall.rlim_cur = 20'000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lSmall), 0);
    const std::string lBody = "a" + std::string(100'000, 'b') + "c";
    const tClient lClient(lServed.Port);
    lClient.Send("POST / HTTP/1.1\r\nContent-Length: " + std::to_string(lBody.size()) + "\r\n\r\n" + lBody);
    const std::string lReply = lClient.Received();
    setrlimit(RLIMIT_FSIZE, &lBefore);
    std::signal(SIGXFSZ, lSignal);
    EXPECT_TRUE(lReply.ends_with("POST " + lBody + " 0")) << lReply.substr(0, 100);
    EXPECT_TRUE(QDir(lSpool.path()).entryList(QDir::Files).isEmpty());
}

constexpr std::uint64_t cMiB = std::uint64_t{1} << 20;

/// Gives the spool a disk of the size and room that a test sets, for as long as it lives.
struct tFakeDisk {
    explicit tFakeDisk(std::function<tDiskSpace(const std::string&)> aReader)
    {
        ReadDiskSpaceWith([this, lReader = std::move(aReader)](const std::string& aFolder) {
            ++Reads;
            return std::optional(lReader(aFolder));
        });
    }
    ~tFakeDisk() { ReadDiskSpaceWith({}); }
    tFakeDisk(const tFakeDisk&) = delete;
    tFakeDisk& operator=(const tFakeDisk&) = delete;

    std::atomic<int> Reads{0};
};

// The spool keeps the larger of 64 MiB and 3 percent of its disk free for the store: a body whose file would take the
// disk into that reserve goes on in memory, as where its file can grow no further, and one that leaves it goes to its
// file. The disk's room falls as the spool's files grow, as a real one's does.
TEST(HttpServer, KeepsABodyInMemoryWhereItsFileWouldTakeTheDisksReserve)
{
    const QTemporaryDir lSpool;
    const std::string lFolder = QFile::encodeName(lSpool.path()).toStdString();
    struct tCase {
        std::uint64_t Whole;
        std::uint64_t Free;
        bool IsFiled;
    };
    const std::string lBody = "a" + std::string(100'000, 'b') + "c";
    for (const tCase lCase : {tCase{1024 * cMiB, 64 * cMiB + 200'000, true},
                              tCase{1024 * cMiB, 64 * cMiB + 50'000, false}, tCase{1024 * cMiB, 10 * cMiB, false},
                              tCase{10'000 * cMiB, 310 * cMiB, true}, tCase{10'000 * cMiB, 250 * cMiB, false}}) {
        const tFakeDisk lDisk([&](const std::string& aFolder) {
            std::uint64_t lSpooled = 0;
            std::error_code lError;
            for (const auto& lFile : std::filesystem::directory_iterator(aFolder, lError))
                if (const std::uintmax_t lSize = lFile.file_size(lError); !lError)
                    lSpooled += lSize;
            return tDiskSpace{.Whole = lCase.Whole, .Free = lCase.Free - std::min(lSpooled, lCase.Free)};
        });
        tServed lServed({.SpoolFolder = lFolder, .Threads = 2});
        std::atomic<bool> lWasFiled{false};
        lServed.OnRequest = [&](tHttpRequest& aRequest) {
            lWasFiled = aRequest.BodyFile != nullptr;
            return tServed::Echo(aRequest);
        };
        const tClient lClient(lServed.Port);
        lClient.Send("POST / HTTP/1.1\r\nContent-Length: " + std::to_string(lBody.size()) + "\r\n\r\n" + lBody);
        const std::string lReply = lClient.Received();
        EXPECT_TRUE(lReply.ends_with("POST " + lBody + " 0")) << lCase.Free << ": " << lReply.substr(0, 100);
        EXPECT_EQ(lWasFiled, lCase.IsFiled) << lCase.Free;
        EXPECT_TRUE(QDir(lSpool.path()).entryList(QDir::Files).isEmpty()) << lCase.Free;
    }
}

// The room is read once per MiB that the files grow by, not at each block; so what the store writes meanwhile counts
// within a MiB. It is read again before a file is refused, so that the room of files removed since counts at once.
TEST(SpoolFile, ReadsTheDisksRoomOncePerMiBAndAgainBeforeARefusal)
{
    const QTemporaryDir lSpool;
    std::uint64_t lFree = 512 * cMiB;
    const tFakeDisk lDisk([&](const std::string&) { return tDiskSpace{.Whole = 1024 * cMiB, .Free = lFree}; });
    const std::unique_ptr<tSpoolFile> lFile = tSpoolFile::Make(QFile::encodeName(lSpool.path()).toStdString());
    ASSERT_TRUE(lFile);
    const std::string lBlock(4096, 'x');
    while (lFile->Size() < 8 * cMiB)
        ASSERT_TRUE(lFile->Append(lBlock));
    EXPECT_LE(lDisk.Reads, 9);

    // The store takes the disk to its reserve.
    lFree = 64 * cMiB;
    const std::uint64_t lBefore = lFile->Size();
    while (lFile->Size() - lBefore <= cMiB && lFile->Append(lBlock)) {
    }
    const std::uint64_t lHeld = lFile->Size();
    EXPECT_LE(lHeld - lBefore, cMiB);
    EXPECT_FALSE(lFile->Append(lBlock));
    EXPECT_EQ(lFile->Size(), lHeld);
    EXPECT_EQ(lFile->Read(lHeld - 4096, 8192), lBlock) << "what it held, whole";

    lFree = 100 * cMiB;
    EXPECT_TRUE(lFile->Append(lBlock));
}

} // namespace
} // namespace velkora::server
