#include "server/Places.h"

#include "foundation/cipher/PasswordHash.h"
#include "server/api/PasswordChecks.h"

#include <atomic>
#include <deque>
#include <optional>
#include <random>
#include <thread>

#include <gmock/gmock.h>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;
using tTime = tPlaces::tTime;

/// The places under a clock that the test moves, and the connections that its clients hold, each closed for another
/// on a loop that the test runs. What a connection sends is read as soon as it has its place. Where the town has a
/// memory budget, each connection holds its first part of it from its place, and what its head holds once read: one
/// that finds no room for that is lost, as the server drops it; and what else takes a stranger's room, such as the
/// check of a password on a thread of its own, finds it as in the server.
class tTown {
public:
    struct tConnection {
        std::string Address;
        std::shared_ptr<tPlaces::tLink> Link;
        std::unique_ptr<tPlaces::tSlot> Slot;
        tTime Came;
        tTime Placed = tTime::max();
        /// The head comes with the connection; the body, where there is one, this long after it, and then the
        /// request is whole and answered at once.
        std::optional<std::chrono::milliseconds> BodyAfter;
        /// The connections of its address that waited in their line when it came.
        int Ahead = 0;
        /// Its request, once whole, is handled for longer than the test runs, as a slow upload that keeps its pace.
        bool Keeps = false;
        /// Goes on sending at twice the least pace, for as long as the test runs.
        bool IsPaced = false;
        std::shared_ptr<tBudgetShare> Share;
        bool IsLost = false;
        bool IsRead = false;
        bool IsAnswered = false;
        bool IsCut = false;
        tTime CutAt;
        std::uint64_t Sent = 0;
    };

    explicit tTown(tHttpLimits aLimits, tMemoryBudget* aBudget = nullptr)
        : fPlaces(WithClock(aLimits, fNow))
        , fPace(aLimits.Pace)
        , fBudget(aBudget)
    {
        if (fBudget)
            fBudget->MakeRoomBy([this](tMemoryBudget& aOf, std::size_t aBytes, tMemoryBudget::tTold aTold) {
                return fPlaces.ClaimRoom(aOf, aBytes, std::move(aTold));
            });
    }

    /// Opens a connection from the address; none where it is closed at once.
    tConnection* Open(const std::string& aAddress, std::optional<std::chrono::milliseconds> aBodyAfter = {},
                      bool aKeeps = false, bool aIsPaced = false)
    {
        const auto lAhead = std::count_if(fConnections.begin(), fConnections.end(), [&](const auto& aConnection) {
            return aConnection->Slot && aConnection->Address == aAddress && IsWaiting(*aConnection);
        });
        auto lShare = fBudget ? std::make_shared<tBudgetShare>(*fBudget, aAddress, false) : nullptr;
        auto lLink = fPlaces.TakeSlot(aAddress, fIo.get_executor(), lShare, fBudget ? fBudget->FirstPart() : 0);
        ++fOpened[aAddress];
        if (!lLink)
            return nullptr;
        auto& lConnection = fConnections.emplace_back(std::make_unique<tConnection>());
        lConnection->Ahead = static_cast<int>(lAhead);
        lConnection->Address = aAddress;
        lConnection->Came = Now();
        lConnection->BodyAfter = aBodyAfter;
        lConnection->Keeps = aKeeps;
        lConnection->IsPaced = aIsPaced;
        lConnection->Share = std::move(lShare);
        lConnection->Slot = std::make_unique<tPlaces::tSlot>(fPlaces, lLink);
        lConnection->Link = std::move(lLink);
        Read(*lConnection);
        return lConnection.get();
    }

    /// Moves the clock on, and serves what that lets in or closes. A client whose connection is cut opens a new one
    /// at once, where `aReopens` says so.
    void Pass(std::chrono::microseconds aTime, const std::function<bool(const tConnection&)>& aReopens)
    {
        fNow->store(Now() + aTime);
        fPlaces.Review();
        for (bool lIsChanged = true; lIsChanged;) {
            lIsChanged = fIo.poll() > 0;
            for (std::size_t lAt = 0; lAt < fConnections.size(); ++lAt)
                lIsChanged = Serve(*fConnections[lAt], aReopens) || lIsChanged;
        }
    }

    bool IsWaiting(const tConnection& aConnection) { return fPlaces.IsWaiting(*aConnection.Link); }
    tTime Now() const { return fNow->load(); }
    int Opened(const std::string& aAddress) { return fOpened[aAddress]; }
    const std::deque<std::unique_ptr<tConnection>>& Connections() const { return fConnections; }

private:
    static tHttpLimits WithClock(tHttpLimits aLimits, const std::shared_ptr<std::atomic<tTime>>& aNow)
    {
        aLimits.Clock = [aNow] { return aNow->load(); };
        return aLimits;
    }

    bool Serve(tConnection& aConnection, const std::function<bool(const tConnection&)>& aReopens)
    {
        if (!aConnection.Slot)
            return false;
        if (aConnection.Link->IsClosed) {
            aConnection.IsCut = true;
            aConnection.CutAt = Now();
            End(aConnection);
            if (aReopens(aConnection))
                Open(aConnection.Address, aConnection.BodyAfter);
            return true;
        }
        return Read(aConnection);
    }

    /// Reads what has come of the request once the connection has its place. A connection closed meanwhile, before
    /// its loop has told it so, reads nothing more.
    bool Read(tConnection& aConnection)
    {
        if (fPlaces.IsWaiting(*aConnection.Link) || fPlaces.IsGone(*aConnection.Link))
            return false;
        bool lIsChanged = false;
        if (!aConnection.IsRead) {
            aConnection.IsRead = true;
            aConnection.Placed = Now();
            if (aConnection.Share && !aConnection.Share->GrowTo(cHeadHolds)) {
                aConnection.IsLost = true;
                End(aConnection);
                return true;
            }
            fPlaces.Received(*aConnection.Link, cHead);
            // A slow upload's sender is found right by the start of its body.
            if (aConnection.Keeps)
                fPlaces.Known(*aConnection.Link);
            lIsChanged = true;
        }
        if (aConnection.IsPaced && !aConnection.IsAnswered) {
            const auto lSince = Now() - std::max(aConnection.Placed, aConnection.Came);
            const auto lOwed = 2 * fPace.LeastBytesPerSecond * static_cast<std::uint64_t>(lSince / 1us) / 1'000'000;
            if (lOwed > aConnection.Sent) {
                fPlaces.Received(*aConnection.Link, lOwed - aConnection.Sent);
                aConnection.Sent = lOwed;
            }
        }
        if (aConnection.BodyAfter && Now() >= aConnection.Came + *aConnection.BodyAfter && !aConnection.IsAnswered) {
            fPlaces.Received(*aConnection.Link, cBody);
            if (!fPlaces.Arrived(*aConnection.Link))
                return lIsChanged;
            aConnection.IsAnswered = true;
            if (!aConnection.Keeps)
                End(aConnection);
            lIsChanged = true;
        }
        return lIsChanged;
    }

    /// Its room goes back before its place, as the server's connection gives it.
    static void End(tConnection& aConnection)
    {
        aConnection.Share.reset();
        aConnection.Slot.reset();
    }

    static constexpr std::uint64_t cHead = 150;
    static constexpr std::uint64_t cBody = 300;
    /// What a head holds of the budget once it is read, within a first part.
    static constexpr std::size_t cHeadHolds = 12 << 10;

    /// Read on the threads that take room too.
    std::shared_ptr<std::atomic<tTime>> fNow = std::make_shared<std::atomic<tTime>>(tTime() + 24h);
    asio::io_context fIo;
    /// So that polling the loop runs what was posted since it last ran out of work.
    asio::executor_work_guard<asio::io_context::executor_type> fKept = asio::make_work_guard(fIo);
    tPlaces fPlaces;
    const tArrivalPace fPace;
    tMemoryBudget* fBudget;
    std::deque<std::unique_ptr<tConnection>> fConnections;
    std::map<std::string, int> fOpened;
};

// One client holds every place that an address, or the server, has, with heads that state a body that never comes,
// and opens a new connection as soon as one is cut. A classmate's body follows its head after 20 ms, or later: its
// request is never cut, and it waits for no more places to be given than the connections ahead of it in its line,
// each a share of the first moment after the last, and for a first moment that ends meanwhile; an attacker at other
// addresses has none of its own there.
TEST(Places, AClassmatesBodyThatFollowsItsHeadIsNeverCutByHeadsOpenedAgainAtOnce)
{
    // The class comes at a pace that its share of the places serves, a few at once.
    const struct {
        std::size_t Places;
        int Attackers;
        bool IsAtTheSchool;
        std::chrono::milliseconds ClassEvery;
    } cCases[] = {{8, 1, true, 500ms}, {64, 1, true, 60ms}, {64, 4, false, 60ms}, {256, 1, true, 20ms}};
    const std::string cSchool = "school";
    for (const auto& lCase : cCases) {
        const tHttpLimits lLimits{.MostOfOneAddress = lCase.Places,
                                  .MostInAll = lCase.IsAtTheSchool ? 4 * lCase.Places : lCase.Places};
        tTown lTown(lLimits);
        std::vector<std::string> lAttackers;
        for (int lAttacker = 0; lAttacker < lCase.Attackers; ++lAttacker)
            lAttackers.push_back(lCase.IsAtTheSchool ? cSchool : "other" + std::to_string(lAttacker));
        for (const std::string& lAddress : lAttackers)
            for (std::size_t lOpened = 0; lOpened < lCase.Places / lAttackers.size(); ++lOpened)
                lTown.Open(lAddress);
        const auto lReopens = [](const tTown::tConnection& aConnection) { return !aConnection.BodyAfter; };
        // Past the first moments of those that came first, and their spreading, and then the class.
        const auto cStep = 1ms;
        const tTime lClassComes = lTown.Now() + 2 * lLimits.Pace.FirstMoment;
        std::mt19937 lRandom(lCase.Places);
        std::uniform_int_distribution<int> lBodyAfter(20, 200);
        std::uniform_int_distribution<int> lAtOnce(0, 3);
        for (tTime lNext = lClassComes; lTown.Now() < lClassComes + 6s; lTown.Pass(cStep, lReopens)) {
            if (lTown.Now() < lNext)
                continue;
            lNext += lCase.ClassEvery;
            for (int lClassmate = lAtOnce(lRandom); lClassmate >= 0; --lClassmate)
                EXPECT_TRUE(lTown.Open(cSchool, std::chrono::milliseconds(lBodyAfter(lRandom))));
        }

        int lClassmates = 0;
        int lMostAhead = 0;
        const auto lShare = std::chrono::duration_cast<tTime::duration>(lLimits.Pace.FirstMoment) / lCase.Places;
        for (const auto& lConnection : lTown.Connections()) {
            if (!lConnection->BodyAfter)
                continue;
            ++lClassmates;
            lMostAhead = std::max(lMostAhead, lConnection->Ahead);
            EXPECT_FALSE(lConnection->IsCut)
                << lCase.Places << " places, cut after " << (lTown.Now() - lConnection->Came) / 1ms << " ms";
            EXPECT_LE(std::min(lConnection->Placed, lTown.Now()) - lConnection->Came,
                      (lConnection->Ahead + 1) * 2 * lShare + 2 * cStep)
                << lCase.Places << " places, " << lConnection->Ahead << " ahead, attackers at the school "
                << lCase.IsAtTheSchool;
        }
        EXPECT_GE(lClassmates, 12);
        if (!lCase.IsAtTheSchool) {
            EXPECT_LE(lMostAhead, 4) << "only classmates that came at once wait ahead";
        }
        // The heads still cost the attacker its places, each after its first moment.
        for (const std::string& lAddress : lAttackers)
            EXPECT_GT(lTown.Opened(lAddress), static_cast<int>(lCase.Places / lAttackers.size()));
    }
}

// Thousands of addresses, each holding one idle connection and opening another as soon as it is cut, hold every place
// and every place in line, while the school holds one for a classmate's upload, or none. Those of one network count
// as one client against the school: its logins go before them all, and are never closed at the door for the full
// lines; those of many networks, each holding as few as the school, take turns with it in the order that they came,
// and where each waits one in the full lines, the school, whose upload's sender was found right, takes a place in line
// from one of them. Either way a login is never cut, and waits for no more places to be given than the lines hold.
TEST(Places, ManyAddressesThatHoldOnePlaceEachKeepNoLoginOut)
{
    const struct {
        bool IsOneNetwork;
        bool IsUploading;
        int Addresses;
    } cCases[] = {{true, false, 200}, {true, true, 200}, {false, false, 70}, {false, true, 70}, {false, true, 200}};
    const tHttpLimits lLimits{.MostOfOneAddress = 8, .MostInAll = 64, .MostWaitingOfOneAddress = 4, .MostWaiting = 32};
    const std::string cSchool = "2001:db8:5c::";
    const auto lShare = std::chrono::duration_cast<tTime::duration>(lLimits.Pace.FirstMoment) / lLimits.MostInAll;
    for (const auto& lCase : cCases) {
        tTown lTown(lLimits);
        if (lCase.IsUploading) {
            ASSERT_NE(lTown.Open(cSchool, 0ms, true), nullptr);
        }
        // Those of one network fill the lines too; those of many hold the places and wait in a few, or one each in
        // all of them.
        for (int lAddress = 0; lAddress < lCase.Addresses; ++lAddress)
            lTown.Open(lCase.IsOneNetwork ? "2001:db8:1:" + std::to_string(lAddress) + "::"
                                          : "2001:db8:" + std::to_string(lAddress) + "::");
        const auto lReopens = [](const tTown::tConnection& aConnection) { return !aConnection.BodyAfter; };
        const tTime lClassComes = lTown.Now() + 3 * lLimits.Pace.FirstMoment;
        std::vector<tTown::tConnection*> lLogins;
        for (tTime lNext = lClassComes; lTown.Now() < lClassComes + 3s; lTown.Pass(1ms, lReopens)) {
            if (lTown.Now() < lNext)
                continue;
            lNext += 100ms;
            lLogins.push_back(lTown.Open(cSchool, 20ms));
            EXPECT_NE(lLogins.back(), nullptr)
                << "closed at the door, one network " << lCase.IsOneNetwork << ", " << lCase.Addresses << " addresses";
        }
        for (const tTime lEnd = lTown.Now() + 1s; lTown.Now() < lEnd;)
            lTown.Pass(1ms, lReopens);
        for (const auto* lLogin : lLogins) {
            if (!lLogin)
                continue;
            EXPECT_FALSE(lLogin->IsCut);
            EXPECT_TRUE(lLogin->IsAnswered);
            const auto lWaited = std::min(lLogin->Placed, lTown.Now()) - lLogin->Came;
            EXPECT_LE(lWaited, lCase.IsOneNetwork ? 2 * lShare + 2ms : (lLimits.MostWaiting + 1) * 2 * lShare + 2ms)
                << "one network " << lCase.IsOneNetwork << ", uploading " << lCase.IsUploading << ", "
                << lCase.Addresses << " addresses: waited " << lWaited / 1ms << " ms";
        }
        const auto& lUpload = lTown.Connections();
        EXPECT_TRUE(std::none_of(lUpload.begin(), lUpload.end(),
                                 [](const auto& aConnection) { return aConnection->Keeps && aConnection->IsCut; }));
    }
}

// Strangers' heads that never end fill all the room that strangers may hold, from other addresses or from the
// school's own, while places are plenty; the school's logins come all the same. Each waits in its line, neither reset
// at the door nor taken in without its room, and a head that has sent least for longest is closed for it once its first
// moment has passed: of the school's own where it holds all that one address may, never another's, nor one whose
// bytes keep the pace, nor a known student's slow upload, which holds none of the strangers' room.
TEST(Places, ANewcomerThatFindsNoRoomWaitsForTheStragglerClosedForIt)
{
    const struct {
        const char* Case;
        bool IsAtTheSchool;
    } cCases[] = {{"strangers' room full in all", false}, {"the school's own half full", true}};
    const std::string cSchool = "school";
    const tHttpLimits lLimits{};
    for (const auto& lCase : cCases) {
        // Three quarters of 4 MiB hold 192 first parts of 16 KiB, and half of it 128.
        tMemoryBudget lBudget(4 << 20, 16 << 10);
        tTown lTown(lLimits, &lBudget);
        auto* lUpload = lTown.Open(cSchool, std::nullopt, true);
        ASSERT_TRUE(lUpload && lUpload->Share->Know("anna"));
        std::vector<std::string> lAttackers;
        for (int lAttacker = 0; lAttacker < (lCase.IsAtTheSchool ? 1 : 13); ++lAttacker)
            lAttackers.push_back(lCase.IsAtTheSchool ? cSchool : "10.0.0." + std::to_string(lAttacker));
        std::vector<tTown::tConnection*> lPaced;
        std::vector<tTown::tConnection*> lBystanders;
        for (int lOpened = 0; lOpened < 195; ++lOpened) {
            const std::string& lAddress = lAttackers[static_cast<std::size_t>(lOpened) % lAttackers.size()];
            auto* lConnection = lTown.Open(lAddress, std::nullopt, false, lOpened % 5 == 0);
            if (lOpened % 5 == 0)
                lPaced.push_back(lConnection);
        }
        if (lCase.IsAtTheSchool)
            for (int lOpened = 0; lOpened < 40; ++lOpened)
                lBystanders.push_back(lTown.Open("home" + std::to_string(lOpened)));
        const auto lReopens = [](const tTown::tConnection& aConnection) {
            return !aConnection.BodyAfter && !aConnection.IsPaced;
        };
        std::vector<tTown::tConnection*> lLogins;
        const tTime lClassComes = lTown.Now() + 300ms;
        for (tTime lNext = lClassComes; lTown.Now() < lClassComes + 3s; lTown.Pass(1ms, lReopens)) {
            if (lTown.Now() < lNext)
                continue;
            lNext += 100ms;
            lLogins.push_back(lTown.Open(cSchool, 20ms));
            EXPECT_NE(lLogins.back(), nullptr) << lCase.Case << ": closed at the door";
        }
        for (const tTime lEnd = lTown.Now() + 1s; lTown.Now() < lEnd;)
            lTown.Pass(1ms, lReopens);

        for (const auto* lLogin : lLogins) {
            if (!lLogin)
                continue;
            EXPECT_FALSE(lLogin->IsLost || lLogin->IsCut) << lCase.Case;
            EXPECT_TRUE(lLogin->IsAnswered) << lCase.Case;
            // Before the first heads' first moments end, none may be closed for it.
            const auto lWaited = std::min(lLogin->Placed, lTown.Now()) - lLogin->Came;
            EXPECT_LE(lWaited, lLimits.Pace.FirstMoment + 20ms) << lCase.Case << ": waited " << lWaited / 1ms << " ms";
        }
        EXPECT_FALSE(lUpload->IsCut) << lCase.Case << ": a known student's upload";
        for (const auto* lConnection : lPaced)
            EXPECT_FALSE(lConnection && lConnection->IsCut) << lCase.Case << ": one that keeps the pace";
        for (const auto* lConnection : lBystanders)
            EXPECT_FALSE(lConnection->IsCut) << lCase.Case << ": another address's, for the school's own room";
        for (const auto& lConnection : lTown.Connections()) {
            EXPECT_FALSE(lConnection->IsLost) << lCase.Case << ": placed without its room";
            if (lConnection->IsCut && lConnection->Placed != tTime::max()) {
                EXPECT_GE(lConnection->CutAt - lConnection->Placed, lLimits.Pace.FirstMoment) << lCase.Case;
            }
        }
    }
}

// Strangers' heads that never end hold all the room that strangers may, from 13 addresses, beside a known student's
// slow upload, heads that keep the pace and heads in their first moment, while two students log in for the first time
// since the start: the check of each password is a stranger's until it has matched, and needs the room of some 65
// first parts for its hash. Each waits while as many of the heads that have sent least for longest are closed for it,
// at once, as hold what it lacks, never one that keeps the pace, is in its first moment or is known, and then hashes.
// Where none has fallen behind, the check gives up once it has waited as long as a newcomer in its line, holding
// nothing, and none is closed.
TEST(Places, AStudentsFirstLoginFindsRoomForItsHashBesideStrangersUnfinishedHeads)
{
    const QString cHash = "scrypt$10$00$00";
    const std::size_t lEach = PasswordHashMemory(cHash);
    constexpr std::size_t cFirstPart = 16 << 10;
    const struct {
        const char* Case;
        bool IsBehind;
        int Logins;
    } cCases[] = {{"heads fallen behind", true, 2}, {"every head at pace", false, 1}};
    // The time that a newcomer waits in its line.
    const tHttpLimits lLimits{.Pace = {.Grace = 3s}};
    for (const auto& lCase : cCases) {
        // Three quarters of 8 MiB hold 384 first parts.
        tMemoryBudget lBudget(8 << 20, cFirstPart);
        tTown lTown(lLimits, &lBudget);
        auto* lUpload = lTown.Open("school", std::nullopt, true);
        ASSERT_TRUE(lUpload && lUpload->Share->Know("ben"));
        std::vector<const tTown::tConnection*> lNeverClosed{lUpload};
        for (int lOpened = 0; lOpened < 13 * 28; ++lOpened) {
            const bool lIsPaced = !lCase.IsBehind || lOpened % 5 == 0;
            auto* lHead = lTown.Open("10.0.0." + std::to_string(lOpened % 13), std::nullopt, false, lIsPaced);
            ASSERT_NE(lHead, nullptr) << lCase.Case;
            if (lIsPaced)
                lNeverClosed.push_back(lHead);
        }
        const auto lHeld = [](const tTown::tConnection&) { return false; };
        for (const tTime lEnd = lTown.Now() + 2s; lTown.Now() < lEnd;)
            lTown.Pass(10ms, lHeld);
        for (int lOpened = 0; lOpened < 20; ++lOpened) {
            lNeverClosed.push_back(
                lTown.Open("10.0.0." + std::to_string(lOpened % 13), std::nullopt, false, !lCase.IsBehind));
            ASSERT_TRUE(lNeverClosed.back() && !lTown.IsWaiting(*lNeverClosed.back())) << lCase.Case;
        }
        ASSERT_EQ(lBudget.TakeUpTo(1), 0) << lCase.Case << ": the strangers' room is full";
        const std::size_t lLeft = lBudget.Left();

        tPasswordChecks lChecks(
            {.Slots = 2,
             .Verify = [](const QString& aPassword, const QString&) { return aPassword == "right"; },
             .Memory = 2 * lEach,
             .Cost = 10});
        std::atomic<int> lDone = 0;
        std::vector<int> lAnswers(lCase.Logins, -1);
        std::vector<std::thread> lLogins;
        const tTime lStart = lTown.Now();
        for (int lLogin = 0; lLogin < lCase.Logins; ++lLogin)
            lLogins.emplace_back([&, lLogin] {
                try {
                    lAnswers[lLogin] = lChecks.Check("school", "school/s" + QString::number(lLogin), "right", cHash,
                                                     tPasswordChecks::tWaiting::Here, &lBudget);
                } catch (const tPasswordChecks::tNoRoom&) {
                    lAnswers[lLogin] = 2;
                }
                ++lDone;
            });
        // The clock stands while heads are closed, so that none more falls behind meanwhile; where none has, it goes
        // on as long as the checks may wait, and no longer.
        for (int lPass = 0; lDone < lCase.Logins && lPass < 1'000'000; ++lPass)
            lTown.Pass(lCase.IsBehind ? 0ms : 10ms, lHeld);
        for (const tTime lEnd = lStart + 2 * lLimits.Pace.Grace; lDone < lCase.Logins && lTown.Now() < lEnd;)
            lTown.Pass(1ms, lHeld);
        const tTime lEnded = lTown.Now();
        for (std::thread& lLogin : lLogins)
            lLogin.join();

        std::size_t lCut = 0;
        for (const auto& lConnection : lTown.Connections()) {
            if (!lConnection->IsCut)
                continue;
            ++lCut;
            EXPECT_EQ(std::ranges::count(lNeverClosed, lConnection.get()), 0) << lCase.Case;
            EXPECT_GE(lConnection->CutAt - lConnection->Placed, lLimits.Pace.FirstMoment) << lCase.Case;
        }
        EXPECT_EQ(lBudget.Left(), lLeft + lCut * cFirstPart) << lCase.Case << ": the hashes' room given back";
        if (lCase.IsBehind) {
            EXPECT_THAT(lAnswers, testing::Each(1)) << lCase.Case;
            // What one hash lacks, of heads of a first part each, and no more than two hashes lack: where the second
            // check starts only once the first has ended, it finds the room that the first gave back.
            const std::size_t lHeads = (lEach + cFirstPart - 1) / cFirstPart;
            EXPECT_GE(lCut, lHeads) << lCase.Case;
            EXPECT_LE(lCut, 2 * lHeads) << lCase.Case << ": more closed than the hashes need";
        } else {
            EXPECT_THAT(lAnswers, testing::Each(2)) << lCase.Case;
            EXPECT_EQ(lCut, 0) << lCase.Case;
            EXPECT_GE(lEnded - lStart, lLimits.Pace.Grace) << lCase.Case << ": gave up before a newcomer would";
        }
    }
}

// Where every place of an address is taken, and none has fallen behind, a newcomer waits in the line of its address;
// one from another address takes a place in all at once, and where those are taken too, goes before the flood's.
TEST(Places, ANewcomerWaitsInTheLineOfItsAddressAndNeverBehindAnothers)
{
    const tHttpLimits lLimits{.MostOfOneAddress = 4, .MostInAll = 6, .MostWaitingOfOneAddress = 3, .MostWaiting = 3};
    const auto lNever = [](const tTown::tConnection&) { return false; };
    tTown lTown(lLimits);
    for (int lOpened = 0; lOpened < 4; ++lOpened)
        lTown.Open("flood");
    std::vector<tTown::tConnection*> lWaiting;
    for (int lOpened = 0; lOpened < 3; ++lOpened)
        lWaiting.push_back(lTown.Open("flood"));
    EXPECT_EQ(lTown.Open("flood"), nullptr) << "the address's line is full";
    for (const auto* lConnection : lWaiting)
        EXPECT_TRUE(lTown.IsWaiting(*lConnection));
    // The others' places in all are still free, and then taken, but one.
    auto* lFirst = lTown.Open("a");
    auto* lSecond = lTown.Open("b");
    lTown.Pass(1ms, lNever);
    EXPECT_FALSE(lTown.IsWaiting(*lFirst));
    EXPECT_FALSE(lTown.IsWaiting(*lSecond));
    // The lines in all are full: the one that waits least takes the place in line of the newest of the flood's.
    auto* lThird = lTown.Open("c");
    ASSERT_NE(lThird, nullptr);
    lTown.Pass(1ms, lNever);
    EXPECT_TRUE(lTown.IsWaiting(*lThird));
    EXPECT_TRUE(lWaiting.back()->IsCut);
    // A place falls behind: the address that holds fewest takes it, not the flood that waited longer.
    lTown.Pass(lLimits.Pace.FirstMoment, lNever);
    EXPECT_FALSE(lTown.IsWaiting(*lThird));
    EXPECT_TRUE(lTown.IsWaiting(*lWaiting.front()));
    // One that ends gives its place to whoever waits, at once.
    lFirst->Slot.reset();
    lTown.Pass(0ms, lNever);
    EXPECT_FALSE(lTown.IsWaiting(*lWaiting.front()));
}

// Whatever comes and goes, at random with a fixed seed: no address holds more places, nor waits in more, than it may,
// nor the server; none waits while a place is free for it; a connection gives its place, or its room, only once its
// first moment has passed, and one that has sent its whole request never; none takes its place without its room; a
// newcomer is closed at the door only while no address waits two more than its own.
TEST(Places, GiveNoPlaceInAFirstMomentAndKeepTheirLimitsWhateverComes)
{
    std::mt19937 lRandom(44);
    const auto lPick = [&](int aLeast, int aMost) {
        return std::uniform_int_distribution<int>(aLeast, aMost)(lRandom);
    };
    for (int lRound = 0; lRound < 40; ++lRound) {
        const tHttpLimits lLimits{.Pace = {.FirstMoment = std::chrono::milliseconds(lPick(0, 200))},
                                  .MostOfOneAddress = static_cast<std::size_t>(lPick(1, 6)),
                                  .MostInAll = static_cast<std::size_t>(lPick(1, 10)),
                                  .MostWaitingOfOneAddress = static_cast<std::size_t>(lPick(0, 4)),
                                  .MostWaiting = static_cast<std::size_t>(lPick(0, 6))};
        // Half the rounds hold each connection to its room of a budget too, of a few first parts.
        std::optional<tMemoryBudget> lBudget;
        if (lRound % 2 == 1)
            lBudget.emplace(static_cast<std::size_t>(lPick(1, 12)) * (16 << 10), 16 << 10);
        tTown lTown(lLimits, lBudget ? &*lBudget : nullptr);
        const auto lReopens = [&](const tTown::tConnection&) { return lPick(0, 1) == 1; };
        for (int lStep = 0; lStep < 300; ++lStep) {
            for (int lOpened = lPick(0, 3); lOpened > 0; --lOpened) {
                const int lBodyAfter = lPick(-1, 300);
                const std::string lAddress = "a" + std::to_string(lPick(0, 3));
                std::map<std::string, std::size_t> lLines;
                for (const auto& lConnection : lTown.Connections())
                    if (lConnection->Slot && lTown.IsWaiting(*lConnection))
                        ++lLines[lConnection->Address];
                const auto* lConnection = lTown.Open(
                    lAddress, lBodyAfter < 0 ? std::nullopt : std::optional(std::chrono::milliseconds(lBodyAfter)));
                // Where its own line has room, a newcomer is refused only while no other waits two more than it.
                if (!lConnection && lLines[lAddress] < lLimits.MostWaitingOfOneAddress) {
                    for (const auto& [lOther, lCount] : lLines)
                        EXPECT_LE(lCount, lLines[lAddress] + 1) << "round " << lRound << ", " << lOther;
                }
            }
            lTown.Pass(std::chrono::milliseconds(lPick(0, 20)), lReopens);

            std::map<std::string, std::size_t> lPlaced;
            std::map<std::string, std::size_t> lWaiting;
            for (const auto& lConnection : lTown.Connections())
                if (lConnection->Slot)
                    ++(lTown.IsWaiting(*lConnection) ? lWaiting : lPlaced)[lConnection->Address];
            std::size_t lPlacedInAll = 0;
            std::size_t lWaitingInAll = 0;
            for (const auto& [lAddress, lCount] : lPlaced) {
                EXPECT_LE(lCount, lLimits.MostOfOneAddress) << "round " << lRound;
                lPlacedInAll += lCount;
            }
            for (const auto& [lAddress, lCount] : lWaiting) {
                EXPECT_LE(lCount, lLimits.MostWaitingOfOneAddress) << "round " << lRound;
                lWaitingInAll += lCount;
            }
            EXPECT_LE(lPlacedInAll, lLimits.MostInAll) << "round " << lRound;
            EXPECT_LE(lWaitingInAll, lLimits.MostWaiting) << "round " << lRound;
            // Nor does one wait while a place is free for it, where room is no question.
            if (!lBudget && lPlacedInAll < lLimits.MostInAll) {
                for (const auto& [lAddress, lCount] : lWaiting) {
                    EXPECT_GE(lPlaced[lAddress], lLimits.MostOfOneAddress)
                        << "round " << lRound << ", step " << lStep << ": " << lAddress << " waits beside a free place";
                }
            }
        }
        for (const auto& lConnection : lTown.Connections()) {
            EXPECT_FALSE(lConnection->IsLost) << "round " << lRound << ": placed without its room";
            if (!lConnection->IsCut || lConnection->Placed == tTime::max())
                continue;
            EXPECT_FALSE(lConnection->IsAnswered) << "round " << lRound;
            EXPECT_GE(lConnection->CutAt - lConnection->Placed, lLimits.Pace.FirstMoment) << "round " << lRound;
        }
    }
}

} // namespace
} // namespace velkora::server
