#include "server/api/PasswordChecks.h"

#include "foundation/cipher/PasswordHash.h"
#include "foundation/platform/System.h"
#include "server/Addresses.h"

#include <QCryptographicHash>
#include <QScopeGuard>

#include <algorithm>
#include <ranges>
#include <thread>
#include <utility>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;

/// The failures that cost nothing: a few typing errors of a student, or those of a whole class behind one address.
/// Those of a user count from each address, and from all together.
constexpr double cFreeFailuresOfAUser = 8;
constexpr double cFreeFailuresOfASender = 32;
/// A user's failure from an address may be a typing error; one more before it is forgotten is not. So may an address's
/// failures for one user be; failures for one more user before they are forgotten are not.
constexpr double cTypingErrors = 1;
/// A score stops rising this far beyond its free failures, so that it is forgiven within minutes of the last guess.
constexpr double cMostPunishedFailures = 12;
constexpr auto cForgetOneAfter = 30s;
constexpr auto cFirstDelay = 250ms;
constexpr auto cLongestDelay = 8s;
/// How long a check that waited waits again where it finds no slot for such checks, and a doubted check where
/// another of its line goes on.
constexpr auto cWaitForASlot = 1s;
/// How long a check that finds the threads that may wait for a slot taken by checks before it waits elsewhere.
constexpr auto cWaitForItsTurn = 100ms;
/// How long a check that waits elsewhere, and is told when to ask again, waits at most before it asks again anyway.
constexpr auto cWaitForAWake = 30s;
/// What the line of a user's doubted checks from addresses that failed is told apart by.
const QString cLineOfFailed = QStringLiteral("\nfailed");
constexpr qsizetype cLeastPrune = 4096;
/// A place in the line of a user's doubted checks is kept this long after its checks last asked for it.
constexpr auto cKeepAPlace = 3 * cWaitForASlot;
/// How long a check waits in a line whose first place no waiting check holds, as one that asked once on its own
/// thread or from a body's start: that place may go without a word, and by then it has.
constexpr auto cOutlastAPlace = cKeepAPlace + cWaitForItsTurn;
/// The addresses whose right passwords are remembered, for their standing.
constexpr std::size_t cMostKnownSenders = 4096;
/// The addresses whose turns at a user's doubted checks are counted; beyond them, the count begins anew.
constexpr std::size_t cMostCountedTurns = 4096;

QString SenderKey(const QString& aSender)
{
    return "sender " + QString::fromStdString(AddressGroup(aSender.toStdString()));
}

QString UserKey(const QString& aUser)
{
    return "user " + aUser;
}

/// The users that an address failed for.
QString FailedUsersKey(const QString& aSender)
{
    return "users " + QString::fromStdString(AddressGroup(aSender.toStdString()));
}

QString PairKey(const QString& aSender, const QString& aUser)
{
    return "pair " + QString::fromStdString(AddressGroup(aSender.toStdString())) + ' ' + aUser;
}

std::chrono::steady_clock::duration DelayAfter(double aFailures, double aFreeFailures)
{
    if (aFailures < aFreeFailures)
        return {};
    const int lDoublings = std::min(static_cast<int>(aFailures - aFreeFailures), 16);
    return std::min<std::chrono::steady_clock::duration>(cFirstDelay * (1 << lDoublings), cLongestDelay);
}

} // namespace

tGuessThrottle::tClock::duration tGuessThrottle::DelayFor(const QString& aSender, const QString& aUser,
                                                          tClock::time_point aNow)
{
    const QString lPair = PairKey(aSender, aUser);
    return DelayAfter(Failures(lPair, aNow) + fChecking.value(lPair), cFreeFailuresOfAUser);
}

tGuessThrottle::tClock::duration tGuessThrottle::DelayFor(const QString& aUser, tClock::time_point aNow)
{
    const QString lUser = UserKey(aUser);
    return DelayAfter(Failures(lUser, aNow) + fChecking.value(lUser), cFreeFailuresOfAUser);
}

int tGuessThrottle::OrderOf(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    const double lBeyond = Failures(SenderKey(aSender), aNow) - cFreeFailuresOfASender;
    const double lUsersBeyond = Failures(UserKey(aUser), aNow) - cFreeFailuresOfAUser;
    return (lBeyond < 0 ? 0 : static_cast<int>(lBeyond) + 1) + (lUsersBeyond < 0 ? 0 : static_cast<int>(lUsersBeyond));
}

int tGuessThrottle::FailuresOf(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    return static_cast<int>(Failures(PairKey(aSender, aUser), aNow));
}

void tGuessThrottle::Began(const QString& aSender, const QString& aUser)
{
    ++fChecking[UserKey(aUser)];
    ++fChecking[PairKey(aSender, aUser)];
}

void tGuessThrottle::Ended(const QString& aSender, const QString& aUser)
{
    for (const QString& lKey : {UserKey(aUser), PairKey(aSender, aUser)}) {
        const auto lFound = fChecking.find(lKey);
        if (lFound != fChecking.end() && --*lFound <= 0)
            fChecking.erase(lFound);
    }
}

void tGuessThrottle::Failed(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    // Once the checks for a user from an address wait for their failures, further ones are that pair's alone, so that
    // one who guesses a single password behind a school's address does not put the class after others; every guess of
    // them waits still, and one who guesses many users' passwords raises the sender's score with the first few of
    // each.
    const QString lPair = PairKey(aSender, aUser);
    const double lOfPair = Failures(lPair, aNow);
    if (lOfPair < cFreeFailuresOfAUser)
        Raise(SenderKey(aSender), cFreeFailuresOfASender, aNow);
    if (lOfPair == 0)
        Raise(FailedUsersKey(aSender), cTypingErrors, aNow);
    Raise(lPair, cFreeFailuresOfAUser, aNow);
    if (lOfPair == 0)
        fScores[lPair].CountedSince = aNow;
    Raise(UserKey(aUser), cFreeFailuresOfAUser, aNow);
    Prune(aNow);
}

void tGuessThrottle::Succeeded(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    fScores.remove(UserKey(aUser));
    // The user's failures from there were typing errors, not a guess at another's name: what they still count among
    // the users that the address failed for goes, and no more, so that one who fails and then logs in with an account
    // of his own, again and again, clears nothing of his guesses at others'.
    const auto lPair = fScores.constFind(PairKey(aSender, aUser));
    if (lPair != fScores.cend() && lPair->CountedSince) {
        const double lCounted = 1 - std::chrono::duration<double>(aNow - *lPair->CountedSince) / cForgetOneAfter;
        const QString lFailedUsers = FailedUsersKey(aSender);
        const double lLeft = Failures(lFailedUsers, aNow) - std::max(lCounted, 0.0);
        if (lLeft > 0)
            fScores[lFailedUsers] = {lLeft, aNow};
        else
            fScores.remove(lFailedUsers);
    }
    fScores.remove(PairKey(aSender, aUser));
}

bool tGuessThrottle::RightPasswordFrom(const QString& aSender, const QString& aUser)
{
    const std::string lGroup = AddressGroup(aSender.toStdString());
    auto lFound = fRightFrom.find(lGroup);
    if (lFound == fRightFrom.end()) {
        if (fRightFrom.size() >= cMostKnownSenders) {
            // Those that stand lowest make room together, so that one who logs in with an account of his own from
            // address after address makes room only among his own, and a school from which two of its class logged
            // in keeps its standing.
            int lLowest = cMostStanding;
            for (const auto& [lKnown, lFrom] : fRightFrom)
                lLowest = std::min(lLowest, lFrom.Standing());
            if (lLowest < cMostStanding)
                std::erase_if(fRightFrom, [&](const auto& aSenders) { return aSenders.second.Standing() <= lLowest; });
            else
                fRightFrom.erase(fRightFrom.begin());
        }
        lFound = fRightFrom.emplace(lGroup, tRightFrom()).first;
    }
    tRightFrom& lFrom = lFound->second;
    if (lFrom.Users.size() >= cMostStanding || lFrom.Users.contains(aUser))
        return false;
    const int lBefore = lFrom.Standing();
    lFrom.Users.insert(aUser);
    return lFrom.Standing() > lBefore;
}

void tGuessThrottle::Keep(const std::string& aGroup, int aStanding)
{
    const std::string lGroup = AddressGroup(aGroup);
    if (aStanding <= 0 || (fRightFrom.size() >= cMostKnownSenders && !fRightFrom.contains(lGroup)))
        return;
    int& lKept = fRightFrom[lGroup].Kept;
    lKept = std::max(lKept, std::min(aStanding, cMostStanding));
}

tGuessThrottle::tAddressStanding tGuessThrottle::StandOf(const QString& aSender, tClock::time_point aNow)
{
    // Two users' right passwords may be a stranger's own two accounts: past the failures that a class may make, the
    // address stands as a fresh one does, and its failures put its checks after those of fresh ones.
    const double lFailures = Failures(SenderKey(aSender), aNow);
    const bool lIsOfUsers = StandingOf(aSender) >= cHighStanding;
    if (lIsOfUsers && lFailures < cFreeFailuresOfASender)
        return tAddressStanding::High;
    // The typing errors of one user, as of a student at a class's first lesson, are that user's own.
    const bool lFailedForOthers = Failures(FailedUsersKey(aSender), aNow) > cTypingErrors;
    return !lFailedForOthers || lIsOfUsers ? tAddressStanding::Unknown : tAddressStanding::Failed;
}

tGuessThrottle::tAddressStanding tGuessThrottle::StandOf(const QString& aSender, const QString& aUser,
                                                         tClock::time_point aNow)
{
    // Whatever stands for the address, as the right passwords of a stranger's own two accounts, its guesses at a name
    // come as those of an address that failed.
    if (Failures(PairKey(aSender, aUser), aNow) > cTypingErrors)
        return tAddressStanding::Failed;
    return StandOf(aSender, aNow);
}

int tGuessThrottle::StandingFor(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    // The right passwords of a stranger's own accounts lift no guess of his at another's name.
    return Failures(PairKey(aSender, aUser), aNow) > 0 ? 0 : StandingOf(aSender);
}

int tGuessThrottle::StandingOf(const QString& aSender) const
{
    const auto lFound = fRightFrom.find(AddressGroup(aSender.toStdString()));
    return lFound == fRightFrom.end() ? 0 : lFound->second.Standing();
}

double tGuessThrottle::Failures(const QString& aKey, tClock::time_point aNow)
{
    const auto lFound = fScores.constFind(aKey);
    if (lFound == fScores.cend())
        return 0;
    const double lForgotten = std::chrono::duration<double>(aNow - lFound->Since) / cForgetOneAfter;
    return std::max(lFound->Failures - lForgotten, 0.0);
}

void tGuessThrottle::Raise(const QString& aKey, double aFreeFailures, tClock::time_point aNow)
{
    tScore& lScore = fScores[aKey];
    lScore.Failures = std::min(Failures(aKey, aNow) + 1, aFreeFailures + cMostPunishedFailures);
    lScore.Since = aNow;
}

void tGuessThrottle::Prune(tClock::time_point aNow)
{
    if (fScores.size() < fPruneAt)
        return;
    fScores.removeIf([&](const auto& aScore) { return Failures(aScore.key(), aNow) == 0; });
    fPruneAt = std::max(cLeastPrune, 2 * fScores.size());
}

const tDoubtedLines::tPlace& tDoubtedLines::tLine::First() const
{
    return *OfNetwork.at(Networks.begin()->Network).first.begin();
}

void tDoubtedLines::tLine::Insert(const tPlace& aPlace)
{
    auto& [lPlaces, lFirst] = OfNetwork[AddressNetwork(aPlace.Group)];
    if (!lPlaces.empty())
        Networks.erase(lFirst);
    lPlaces.insert(aPlace);
    const tPlace& lHead = *lPlaces.begin();
    lFirst = {lHead.Lowness, lHead.Turns, lPlaces.size(), lHead.Failures, lHead.Sequence, AddressNetwork(lHead.Group)};
    Networks.insert(lFirst);
}

void tDoubtedLines::tLine::Erase(const tPlace& aPlace)
{
    const auto lNetwork = OfNetwork.find(AddressNetwork(aPlace.Group));
    if (lNetwork == OfNetwork.end())
        return;
    auto& [lPlaces, lFirst] = lNetwork->second;
    Networks.erase(lFirst);
    lPlaces.erase(aPlace);
    if (lPlaces.empty()) {
        OfNetwork.erase(lNetwork);
        return;
    }
    const tPlace& lHead = *lPlaces.begin();
    lFirst = {lHead.Lowness, lHead.Turns, lPlaces.size(), lHead.Failures, lHead.Sequence, lFirst.Network};
    Networks.insert(lFirst);
}

bool tDoubtedLines::TakeTurn(const QString& aSender, const QString& aUser, int aStanding, int aFailures, bool aIsFree,
                             tClock::time_point aNow)
{
    tLine& lLine = fLines[aUser];
    const std::string lGroup = AddressGroup(aSender.toStdString());
    auto lAsked = lLine.Asked.find(lGroup);
    if (lAsked == lLine.Asked.end()) {
        const auto lTurns = lLine.Turns.find(lGroup);
        const tPlace lPlace{-aStanding, lTurns == lLine.Turns.end() ? 0 : lTurns->second, aFailures, fNextSequence++,
                            lGroup};
        lLine.Insert(lPlace);
        lAsked = lLine.Asked.emplace(lGroup, std::pair(lPlace, aNow)).first;
    } else
        lAsked->second.second = aNow;
    Prune(lLine, aNow);
    if (!aIsFree || lLine.First().Group != lGroup)
        return false;
    lLine.Taken = lAsked->second.first;
    lLine.Erase(lAsked->second.first);
    lLine.Asked.erase(lAsked);
    if (lLine.Turns.size() >= cMostCountedTurns && !lLine.Turns.contains(lGroup))
        lLine.Turns.clear();
    ++lLine.Turns[lGroup];
    return true;
}

bool tDoubtedLines::IsDueToPrune() const
{
    return fLines.size() >= fPruneAt;
}

void tDoubtedLines::PruneLines(tClock::time_point aNow)
{
    for (auto lLine = fLines.begin(); lLine != fLines.end();) {
        Prune(*lLine, aNow);
        lLine = lLine->IsEmpty() ? fLines.erase(lLine) : std::next(lLine);
    }
    fPruneAt = std::max(cLeastPrune, 2 * fLines.size());
}

void tDoubtedLines::Stand(const QString& aSender, int aStanding)
{
    const std::string lGroup = AddressGroup(aSender.toStdString());
    for (tLine& lLine : fLines) {
        const auto lAsked = lLine.Asked.find(lGroup);
        if (lAsked == lLine.Asked.end() || lAsked->second.first.Lowness == -aStanding)
            continue;
        tPlace& lPlace = lAsked->second.first;
        lLine.Erase(lPlace);
        lPlace.Lowness = -aStanding;
        lLine.Insert(lPlace);
    }
}

void tDoubtedLines::GiveBack(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    const auto lLine = fLines.find(aUser);
    const std::string lGroup = AddressGroup(aSender.toStdString());
    if (lLine == fLines.end() || !lLine->Taken || lLine->Taken->Group != lGroup || lLine->Asked.contains(lGroup))
        return;
    lLine->Insert(*lLine->Taken);
    lLine->Asked.emplace(lGroup, std::pair(*lLine->Taken, aNow));
    if (const auto lTurns = lLine->Turns.find(lGroup); lTurns != lLine->Turns.end() && --lTurns->second <= 0)
        lLine->Turns.erase(lTurns);
    lLine->Taken.reset();
}

void tDoubtedLines::Forget(const QString& aUser)
{
    fLines.remove(aUser);
}

std::optional<std::string> tDoubtedLines::First(const QString& aUser, tClock::time_point aNow)
{
    const auto lLine = fLines.find(aUser);
    if (lLine == fLines.end())
        return std::nullopt;
    Prune(*lLine, aNow);
    if (lLine->IsEmpty())
        return std::nullopt;
    return lLine->First().Group;
}

void tDoubtedLines::Leave(const QString& aSender, const QString& aUser)
{
    const auto lLine = fLines.find(aUser);
    if (lLine == fLines.end())
        return;
    const auto lAsked = lLine->Asked.find(AddressGroup(aSender.toStdString()));
    if (lAsked == lLine->Asked.end())
        return;
    lLine->Erase(lAsked->second.first);
    lLine->Asked.erase(lAsked);
}

void tDoubtedLines::Prune(tLine& aLine, tClock::time_point aNow)
{
    while (!aLine.IsEmpty()) {
        const auto lAsked = aLine.Asked.find(aLine.First().Group);
        if (aNow - lAsked->second.second <= cKeepAPlace)
            return;
        aLine.Erase(lAsked->second.first);
        aLine.Asked.erase(lAsked);
    }
}

tPasswordChecks::tPasswordChecks()
    : tPasswordChecks(tOptions{})
{
}

tHashOrder::tHashOrder(int aSlots, int aMostHeld, std::size_t aMemory)
    : fSlots(aSlots)
    , fFreeSlots(aSlots)
    , fMostHeld(aMostHeld)
    , fMemory(aMemory)
{
}

tHashOrder::tTicket tHashOrder::Enter(tStanding aStanding, int aSenderOrder, std::size_t aMemory,
                                      tAddressStanding aAddress)
{
    // Those that were held back come in the order that they came, whatever their senders.
    const tTicket lTicket{aStanding, aStanding == tStanding::Held ? 0 : aSenderOrder, fNextSequence++, aMemory,
                          aAddress};
    fWaiting.insert(lTicket);
    return lTicket;
}

tHashOrder::tTicket tHashOrder::TicketElsewhere(tStanding aStanding, int aSenderOrder, std::size_t aMemory,
                                                tAddressStanding aAddress, std::optional<std::uint64_t> aSequence)
{
    return {aStanding,
            aStanding == tStanding::Held ? 0 : aSenderOrder,
            aSequence ? *aSequence : fNextSequence++,
            aMemory,
            aAddress,
            true};
}

bool tHashOrder::EnterUnlessLate(const tTicket& aTicket, int aWoken)
{
    if (std::ssize(fWaiting) + aWoken >= 2 * fSlots) {
        // The last that may wait elsewhere, where it comes after this one, gives its thread to it.
        const auto lLast = std::find_if(fWaiting.rbegin(), fWaiting.rend(),
                                        [](const tTicket& aWaiting) { return aWaiting.MayWaitElsewhere; });
        if (lLast == fWaiting.rend() || *lLast < aTicket)
            return false;
        fSentAway.insert(*lLast);
        fWaiting.erase(std::next(lLast).base());
    }
    fWaiting.insert(aTicket);
    return true;
}

int tHashOrder::HeldsTurns(std::size_t aMemory) const
{
    if (!IsHeldsTurn(aMemory))
        return 0;
    const auto lOnThreads = std::ranges::count_if(fWaiting, &tTicket::IsGuessers);
    return std::max(std::min(FreeForOthers(), fMostHeld - fHeldHashing) - static_cast<int>(lOnThreads), 0);
}

bool tHashOrder::MayHash(const tTicket& aTicket) const
{
    return FreeForOthers() > 0 && !fWaiting.empty() && *fWaiting.begin() == aTicket && HasRoomFor(aTicket.Memory)
           && (!aTicket.IsGuessers() || fHeldHashing < fMostHeld);
}

bool tHashOrder::IsSentAway(const tTicket& aTicket)
{
    return fSentAway.erase(aTicket) > 0;
}

void tHashOrder::Hash(const tTicket& aTicket)
{
    fWaiting.erase(aTicket);
    --fFreeSlots;
    fHeldHashing += aTicket.IsGuessers() ? 1 : 0;
    fHeldMemory += aTicket.Memory;
}

void tHashOrder::Done(const tTicket& aTicket)
{
    ++fFreeSlots;
    fHeldHashing -= aTicket.IsGuessers() ? 1 : 0;
    fHeldMemory -= aTicket.Memory;
}

void tHashOrder::AwaitRoom(const tTicket&)
{
    // Its memory and its place among the guessers' stay taken: it goes on, only not on a slot.
    ++fFreeSlots;
}

void tHashOrder::HashWithRoom()
{
    --fFreeSlots;
    --fWithRoom;
}

void tHashOrder::LeaveRoomWait(const tTicket& aTicket, bool aHasItsRoom)
{
    fWithRoom -= aHasItsRoom ? 1 : 0;
    fHeldHashing -= aTicket.IsGuessers() ? 1 : 0;
    fHeldMemory -= aTicket.Memory;
}

void tHashOrder::Done(tStanding aStanding, std::size_t aMemory)
{
    Done(tTicket{.Standing = aStanding, .Memory = aMemory});
}

bool tHashOrder::IsHeldsTurn(std::size_t aMemory) const
{
    return FreeForOthers() > 0 && fHeldHashing < fMostHeld && HasRoomFor(aMemory)
           && (fWaiting.empty() || fWaiting.begin()->IsGuessers());
}

bool tHashOrder::HasRoomFor(std::size_t aMemory) const
{
    return fMemory == 0 || fHeldMemory == 0 || fHeldMemory + aMemory <= fMemory;
}

namespace {

tPasswordChecks::tOptions Completed(tPasswordChecks::tOptions aOptions)
{
    if (aOptions.Slots <= 0)
        aOptions.Slots = OSUsableCores();
    // Beyond the checks that the memory holds, more slots would only let guessers' checks in beside the others.
    if (const std::size_t lEach = PasswordHashMemory(aOptions.Cost); aOptions.Memory > 0 && lEach > 0)
        aOptions.Slots = static_cast<int>(std::clamp<std::size_t>(aOptions.Memory / lEach, 1, aOptions.Slots));
    if (!aOptions.Verify)
        aOptions.Verify = VerifyPassword;
    if (!aOptions.Wait)
        aOptions.Wait = [](std::chrono::steady_clock::duration aDelay) { std::this_thread::sleep_for(aDelay); };
    return aOptions;
}

} // namespace

tPasswordChecks::tPasswordChecks(tOptions aOptions)
    : fOptions(Completed(std::move(aOptions)))
    , fOrder(fOptions.Slots, std::max(fOptions.Slots / 2, 1), fOptions.Memory)
{
}

namespace {

/// What is remembered of a pair that matched.
QByteArray DigestOf(const QString& aPassword, const QString& aHash)
{
    return QCryptographicHash::hash((aHash + '\n' + aPassword).toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

void tPasswordChecks::Keep(const std::vector<tStanding>& aStandings)
{
    const std::scoped_lock lLock(fLock);
    for (const auto& [lGroup, lStanding] : aStandings)
        fThrottle.Keep(lGroup, lStanding);
}

std::vector<tPasswordChecks::tStanding> tPasswordChecks::TakeRisen()
{
    const std::scoped_lock lLock(fLock);
    return std::exchange(fRisen, {});
}

bool tPasswordChecks::HasMatched(const QString& aPassword, const QString& aHash)
{
    const QByteArray lDigest = DigestOf(aPassword, aHash);
    const std::scoped_lock lLock(fLock);
    return fVerified.contains(lDigest);
}

tPasswordChecks::tAdmission tPasswordChecks::Admission(const QString& aSender, const QString& aUser, tWaiting aWaiting,
                                                       std::chrono::steady_clock::time_point aNow, std::size_t aMemory,
                                                       tWaiter* aWaiter)
{
    using enum tHashOrder::tStanding;
    const auto lOwnDelay = fThrottle.DelayFor(aSender, aUser, aNow);
    if (aWaiter)
        aWaiter->fHasWaitedItsDelay = aWaiter->fHasWaitedItsDelay && lOwnDelay > lOwnDelay.zero();
    if (lOwnDelay > lOwnDelay.zero()) {
        // The address failed often for the user: it waits, and is hashed after all others.
        if (aWaiting == tWaiting::Elsewhere) {
            if (aWaiter)
                WaitIn(*aWaiter, tWaiter::tFor::Delay);
            throw tWaitFirst{lOwnDelay};
        }
        if (aWaiting == tWaiting::Here)
            return {Held, lOwnDelay};
        // No thread waits for a slot for a guesser, where the caller can wait elsewhere.
        if (!fOrder.IsHeldsTurn(aMemory)) {
            if (!aWaiter)
                throw tWaitFirst{cWaitForASlot};
            aWaiter->fTicket = {.Standing = Held, .Memory = aMemory};
            WaitIn(*aWaiter, tWaiter::tFor::HeldsSlot);
            throw tWaitFirst{cWaitForAWake};
        }
        return {Held, {}};
    }
    const tGuessThrottle::tAddressStanding lAddress = fThrottle.StandOf(aSender, aUser, aNow);
    if (fThrottle.DelayFor(aUser, aNow) == lOwnDelay.zero()) {
        fDoubtedLines.Forget(aUser);
        fDoubtedLines.Forget(aUser + cLineOfFailed);
        return {Clear, {}, false, lAddress};
    }
    // Others failed often for the user, from wherever: its checks go one at a time, so that one who guesses from an
    // address for each guess gets no more guesses at the name than one hash at a time, and in the line of the user,
    // so that its student, from the school's address, is next however many fresh addresses asked before him. Those
    // from addresses that failed have a line of their own, so that guesses from there hold no one else's check.
    const QString lLine = lAddress == tGuessThrottle::tAddressStanding::Failed ? aUser + cLineOfFailed : aUser;
    if (fDoubtedLines.IsDueToPrune()) {
        // The checks that wait to be told ask for nothing meanwhile: their places are kept first, where they stand.
        for (auto lIn = fInLines.begin(); lIn != fInLines.end(); lIn = fInLines.upper_bound(lIn->first))
            KeepPlaces(lIn->first, aNow);
        fDoubtedLines.PruneLines(aNow);
    }
    KeepPlaces(lLine, aNow);
    if (fDoubtedLines.TakeTurn(aSender, lLine, fThrottle.StandingFor(aSender, aUser, aNow),
                               fThrottle.FailuresOf(aSender, aUser, aNow), IsFree(lLine), aNow))
        return {Doubted, {}, false, lAddress, lLine};
    if (aWaiter && aWaiting != tWaiting::Here) {
        // It is told to ask again when the line is free and its place first.
        aWaiter->fLine = lLine;
        WaitIn(*aWaiter, tWaiter::tFor::Line);
        // The place before it may have gone as its check stopped asking, and the line be free: the first is told.
        WakeLine(lLine, aNow, false);
        // Nobody tells it that a first place that no waiting check holds has gone: it asks again once it has.
        throw tWaitFirst{HoldsNoWaiter(lLine, aNow) ? cOutlastAPlace : cWaitForAWake};
    }
    if (aWaiting != tWaiting::Here)
        throw tWaitFirst{cWaitForASlot};
    return {Doubted, cWaitForASlot, true, lAddress, lLine};
}

bool tPasswordChecks::Check(const QString& aSender, const QString& aUser, const QString& aPassword,
                            const QString& aHash, tWaiting aWaiting, tMemoryBudget* aBudget, tWaiter* aWaiter)
{
    using enum tHashOrder::tStanding;
    const QByteArray lDigest = DigestOf(aPassword, aHash);
    std::unique_lock lLock(fLock);
    if (aWaiting == tWaiting::Here)
        aWaiter = nullptr;
    // A check that waited in a line and asks again in another, as its address failed meanwhile, or that is held back
    // now, leaves the line that it waited in; one that was told of room and does not take it, as it waits for a line
    // or its delay now, leaves the room to the next.
    QString lWaitedIn = aWaiter ? aWaiter->fLine : QString();
    const bool lWasToldOfRoom = aWaiter && aWaiter->fIsWoken
                                && (aWaiter->fFor == tWaiter::tFor::Turn || aWaiter->fFor == tWaiter::tFor::HeldsSlot);
    const auto lLeaveWhatItLeft = qScopeGuard([&] {
        const bool lLeftItsLine = !lWaitedIn.isEmpty() && aWaiter->fLine != lWaitedIn;
        if (!lLeftItsLine && !lWasToldOfRoom)
            return;
        if (!lLock.owns_lock())
            lLock.lock();
        if (lLeftItsLine)
            LeaveLine(aSender, lWaitedIn);
        if (lWasToldOfRoom)
            WakeWhoMayGo();
    });
    // A check that took its slot and waits for its room goes on from there.
    if (aWaiter && aWaiter->WaitsWithRoom())
        return GoOnWithRoom(lLock, *aWaiter, aPassword, aHash, lDigest);
    if (aWaiter) {
        Resume(*aWaiter);
        aWaiter->fSender = aSender;
        aWaiter->fUser = aUser;
        // Only the delay that it waited out lets it pass one: a check that waited for its turn and is held back now
        // waits for its delay first.
        aWaiting = aWaiter->fHasWaitedItsDelay ? tWaiting::Served : tWaiting::Elsewhere;
    }
    // Only the right password finds its pair, so it need not wait for the guesses of others.
    if (fVerified.contains(lDigest)) {
        RightPasswordFrom(aSender, aUser);
        return true;
    }

    // What the hash holds is charged before it begins, so that the checks at once never hold more than their memory.
    const std::size_t lMemory = PasswordHashMemory(aHash);
    auto lNow = fOptions.Clock();
    tAdmission lAdmission = Admission(aSender, aUser, aWaiting, lNow, lMemory, aWaiter);
    while (lAdmission.WaitsForTheTurn) {
        lLock.unlock();
        fOptions.Wait(lAdmission.Delay);
        lLock.lock();
        if (fVerified.contains(lDigest)) {
            RightPasswordFrom(aSender, aUser);
            return true;
        }
        lNow = fOptions.Clock();
        lAdmission = Admission(aSender, aUser, aWaiting, lNow, lMemory, aWaiter);
    }
    // One that goes on elsewhere, in another line or none, leaves the line that it waited in now, not once hashed, so
    // that the next there is not kept waiting for a hash of another line.
    if (!lWaitedIn.isEmpty() && lAdmission.Line != lWaitedIn)
        LeaveLine(aSender, std::exchange(lWaitedIn, QString()));
    const int lSenderOrder = fThrottle.OrderOf(aSender, aUser, lNow);
    fThrottle.Began(aSender, aUser);
    if (lAdmission.Standing == Doubted)
        fDoubtedChecking.insert(lAdmission.Line);
    bool lIsEnded = false;
    const auto lEnd = qScopeGuard([&] {
        if (lIsEnded)
            return;
        if (!lLock.owns_lock())
            lLock.lock();
        EndCheck(aSender, aUser, lAdmission);
    });
    if (lAdmission.Delay > lAdmission.Delay.zero()) {
        lLock.unlock();
        fOptions.Wait(lAdmission.Delay);
        lLock.lock();
    }
    tHashOrder::tTicket lTicket;
    try {
        lTicket = TakeSlot(lLock, lAdmission, lSenderOrder, lMemory, aWaiting, aWaiter);
    } catch (const tWaitFirst&) {
        // A doubted check that waits for a slot elsewhere keeps its turn in its line.
        if (lAdmission.Standing == Doubted) {
            fDoubtedLines.GiveBack(aSender, lAdmission.Line, fOptions.Clock());
            if (aWaiter) {
                aWaiter->fLine = lAdmission.Line;
                fInLines.emplace(lAdmission.Line, aWaiter);
            }
        }
        throw;
    }
    if (aWaiter)
        aWaiter->fHasWaitedItsDelay = false;
    if (aBudget)
        TakeRoom(lLock, lTicket, lAdmission, *aBudget, aWaiting, aWaiter, lIsEnded);
    lIsEnded = true;
    return HashAndEnd(lLock, aSender, aUser, aPassword, aHash, lDigest, lTicket, lAdmission, aBudget);
}

void tPasswordChecks::TakeRoom(std::unique_lock<std::mutex>& aLock, const tHashOrder::tTicket& aTicket,
                               const tAdmission& aAdmission, tMemoryBudget& aBudget, tWaiting aWaiting,
                               tWaiter* aWaiter, bool& aIsEnded)
{
    using enum tMemoryBudget::tRoomClaim::tState;
    // A check is a stranger's until it has matched, so strangers' checks and bodies together keep the known senders'
    // part of the budget; where strangers hold all that they may, room is made for it, as for a newcomer.
    // From when its room has come, no check that came after it takes a slot before it.
    std::atomic<bool> lIsToldHere = false;
    std::atomic<bool>* const lIsTold = aWaiter ? &aWaiter->fIsRoomTold : &lIsToldHere;
    tMemoryBudget::tTold lTold = [this, aWaiter, lIsTold](tMemoryBudget::tRoomClaim::tState aState) {
        if (aState == Taken) {
            fOrder.RoomIsComing();
            *lIsTold = true;
        }
        if (aWaiter && aWaiter->fWake)
            aWaiter->fWake();
    };
    aLock.unlock();
    std::unique_ptr<tMemoryBudget::tRoomClaim> lClaim = aBudget.TakeOrClaim(aTicket.Memory, std::move(lTold));
    aLock.lock();
    if (!lClaim)
        return;
    const tMemoryBudget::tRoomClaim::tState lState = lClaim->State();
    // A claim that is told no more says what it was told, and what it told is undone where the check goes on so.
    const auto lUntell = [&] {
        if (lIsTold->exchange(false))
            fOrder.RoomIsNotComing();
    };
    if (lState == Taken && lClaim->TakeOver()) {
        lUntell();
        return;
    }
    const bool lIsGuess = aTicket.IsGuessers();
    if (lState == GivenUp || (aWaiting != tWaiting::Here && !aWaiter)) {
        lClaim.reset();
        lUntell();
        fOrder.Done(aTicket);
        fTurnChanged.notify_all();
        WakeWhoMayGo();
        if (lState == GivenUp)
            throw tNoRoom{};
        // Nothing can tell it when its room has come: it asks again soon, as its caller likes.
        throw tWaitFirst{cWaitForItsTurn, !lIsGuess};
    }
    // It waits for its room on no slot, its memory still counted in the order, so that the checks that wait so are
    // bounded as those that hash are, and those that need no room go on meanwhile.
    fOrder.AwaitRoom(aTicket);
    fTurnChanged.notify_all();
    WakeWhoMayGo();
    if (aWaiting == tWaiting::Here) {
        aLock.unlock();
        const tMemoryBudget::tRoomClaim::tState lCame = lClaim->Wait();
        aLock.lock();
        if (lCame != Taken || !lClaim->TakeOver()) {
            lClaim.reset();
            lUntell();
            fOrder.LeaveRoomWait(aTicket, false);
            fTurnChanged.notify_all();
            WakeWhoMayGo();
            throw tNoRoom{};
        }
        fOrder.RoomCame(lIsTold->exchange(false));
        fTurnChanged.wait(aLock, [this] { return fOrder.MayHashWithRoom(); });
        fOrder.HashWithRoom();
        return;
    }
    // The waiter keeps what the check has begun, and ends it where it goes without its hash.
    aWaiter->fClaim = std::move(lClaim);
    aWaiter->fBudget = &aBudget;
    aWaiter->fTicket = aTicket;
    aWaiter->fCheckingLine = aAdmission.Standing == tHashOrder::tStanding::Doubted ? aAdmission.Line : QString();
    WaitIn(*aWaiter, tWaiter::tFor::Room);
    aIsEnded = true;
    throw tWaitFirst{cWaitForAWake, !lIsGuess};
}

bool tPasswordChecks::GoOnWithRoom(std::unique_lock<std::mutex>& aLock, tWaiter& aWaiter, const QString& aPassword,
                                   const QString& aHash, const QByteArray& aDigest)
{
    using enum tMemoryBudget::tRoomClaim::tState;
    Resume(aWaiter);
    const bool lIsGuess = aWaiter.fTicket.IsGuessers();
    if (aWaiter.fClaim) {
        const tMemoryBudget::tRoomClaim::tState lState = aWaiter.fClaim->State();
        if (lState == Waiting) {
            WaitIn(aWaiter, tWaiter::tFor::Room);
            throw tWaitFirst{cWaitForAWake, !lIsGuess};
        }
        if (lState != Taken || !aWaiter.fClaim->TakeOver()) {
            DropRoomWait(aWaiter);
            throw tNoRoom{};
        }
        aWaiter.fClaim.reset();
        aWaiter.fHoldsRoom = true;
        fOrder.RoomCame(aWaiter.fIsRoomTold.exchange(false));
    }
    // With its room, it takes the next slot that frees before any check that has none.
    if (!fOrder.MayHashWithRoom()) {
        WaitIn(aWaiter, tWaiter::tFor::SlotWithRoom);
        throw tWaitFirst{cWaitForAWake, !lIsGuess};
    }
    fOrder.HashWithRoom();
    const tAdmission lAdmission{.Standing = aWaiter.fTicket.Standing,
                                .Delay = {},
                                .Address = aWaiter.fTicket.Address,
                                .Line = std::exchange(aWaiter.fCheckingLine, {})};
    tMemoryBudget* const lBudget = std::exchange(aWaiter.fBudget, nullptr);
    aWaiter.fHoldsRoom = false;
    const QString lSender = aWaiter.fSender;
    const QString lUser = aWaiter.fUser;
    return HashAndEnd(aLock, lSender, lUser, aPassword, aHash, aDigest, aWaiter.fTicket, lAdmission, lBudget);
}

bool tPasswordChecks::HashAndEnd(std::unique_lock<std::mutex>& aLock, const QString& aSender, const QString& aUser,
                                 const QString& aPassword, const QString& aHash, const QByteArray& aDigest,
                                 const tHashOrder::tTicket& aTicket, const tAdmission& aAdmission,
                                 tMemoryBudget* aBudget)
{
    bool lIsEnded = false;
    const auto lEnd = qScopeGuard([&] {
        if (lIsEnded)
            return;
        if (!aLock.owns_lock())
            aLock.lock();
        EndCheck(aSender, aUser, aAdmission);
    });
    const tHashOrder::tTicket lTicket = aTicket;
    aLock.unlock();
    bool lMatches = false;
    {
        const tSlotReturn lReturn(*this, lTicket);
        const auto lGiveBack = qScopeGuard([&] {
            if (aBudget)
                aBudget->Give({.Bytes = lTicket.Memory, .IsStrangers = true});
        });
        lMatches = fOptions.Verify(aPassword, aHash);
    }

    aLock.lock();
    EndCheck(aSender, aUser, aAdmission);
    lIsEnded = true;
    if (lMatches) {
        fVerified.insert(aDigest);
        fThrottle.Succeeded(aSender, aUser, fOptions.Clock());
        RightPasswordFrom(aSender, aUser);
    } else
        fThrottle.Failed(aSender, aUser, fOptions.Clock());
    return lMatches;
}

void tPasswordChecks::DropRoomWait(tWaiter& aWaiter)
{
    // The claim gives back what came of its room.
    aWaiter.fClaim.reset();
    if (aWaiter.fIsRoomTold.exchange(false))
        fOrder.RoomIsNotComing();
    if (aWaiter.fHoldsRoom)
        aWaiter.fBudget->Give({.Bytes = aWaiter.fTicket.Memory, .IsStrangers = true});
    fOrder.LeaveRoomWait(aWaiter.fTicket, std::exchange(aWaiter.fHoldsRoom, false));
    aWaiter.fBudget = nullptr;
    EndCheck(aWaiter.fSender, aWaiter.fUser,
             {.Standing = aWaiter.fTicket.Standing,
              .Delay = {},
              .Address = aWaiter.fTicket.Address,
              .Line = std::exchange(aWaiter.fCheckingLine, {})});
    fTurnChanged.notify_all();
    WakeWhoMayGo();
}

void tPasswordChecks::RightPasswordFrom(const QString& aSender, const QString& aUser)
{
    // A class that logs in while its student waits lifts its school's place in the lines that it holds.
    if (!fThrottle.RightPasswordFrom(aSender, aUser))
        return;
    const int lStanding = fThrottle.StandingOf(aSender);
    fDoubtedLines.Stand(aSender, lStanding);
    if (fRisen.size() < cMostKnownSenders)
        fRisen.emplace_back(AddressGroup(aSender.toStdString()), lStanding);
}

void tPasswordChecks::EndCheck(const QString& aSender, const QString& aUser, const tAdmission& aAdmission)
{
    fThrottle.Ended(aSender, aUser);
    if (aAdmission.Standing != tHashOrder::tStanding::Doubted || !fDoubtedChecking.remove(aAdmission.Line))
        return;
    WakeLine(aAdmission.Line, fOptions.Clock());
    if (!aAdmission.Line.endsWith(cLineOfFailed))
        WakeLine(aAdmission.Line + cLineOfFailed, fOptions.Clock());
}

tHashOrder::tTicket tPasswordChecks::TakeSlot(std::unique_lock<std::mutex>& aLock, const tAdmission& aAdmission,
                                              int aSenderOrder, std::size_t aMemory, tWaiting aWaiting,
                                              tWaiter* aWaiter)
{
    // A check whose caller may wait elsewhere holds a thread only while few come before it.
    std::optional<tHashOrder::tTicket> lTicket;
    if (aWaiting == tWaiting::Here)
        lTicket = fOrder.Enter(aAdmission.Standing, aSenderOrder, aMemory, aAdmission.Address);
    else {
        lTicket = fOrder.TicketElsewhere(aAdmission.Standing, aSenderOrder, aMemory, aAdmission.Address,
                                         aWaiter ? aWaiter->fSequence : std::nullopt);
        if (aWaiter) {
            aWaiter->fSequence = lTicket->Sequence;
            aWaiter->fTicket = *lTicket;
        }
        if (!fOrder.EnterUnlessLate(*lTicket, fWokenForTurn))
            lTicket.reset();
    }
    // A guess waits elsewhere as one held back does; another check keeps its connection's place.
    const bool lIsGuess =
        tHashOrder::tTicket{.Standing = aAdmission.Standing, .Address = aAdmission.Address}.IsGuessers();
    // It is told to ask again when there is room for it among those that wait on their threads.
    const auto lWaitElsewhere = [&] {
        if (!aWaiter)
            return tWaitFirst{cWaitForItsTurn, !lIsGuess};
        WaitIn(*aWaiter, tWaiter::tFor::Turn);
        // One sent away from its thread learns so only once it runs again, by when the room on the threads may have
        // freed with nobody there to be told of it.
        WakeWhoMayGo();
        return tWaitFirst{cWaitForAWake, !lIsGuess};
    };
    if (!lTicket)
        throw lWaitElsewhere();
    // The one sent away for it learns so.
    fTurnChanged.notify_all();
    bool lIsSentAway = false;
    fTurnChanged.wait(aLock, [&] {
        lIsSentAway = fOrder.IsSentAway(*lTicket);
        return lIsSentAway || fOrder.MayHash(*lTicket);
    });
    if (lIsSentAway)
        throw lWaitElsewhere();
    fOrder.Hash(*lTicket);
    // The next in the order may find a slot free too, and one that waits elsewhere room on the threads.
    fTurnChanged.notify_all();
    WakeWhoMayGo();
    return *lTicket;
}

tPasswordChecks::tSlotReturn::~tSlotReturn()
{
    const std::scoped_lock lLock(fChecks.fLock);
    fChecks.fOrder.Done(fTicket);
    fChecks.fTurnChanged.notify_all();
    fChecks.WakeWhoMayGo();
}

tPasswordChecks::tWaiter::tWaiter(tPasswordChecks& aChecks, std::function<void()> aWake)
    : fChecks(aChecks)
    , fWake(std::move(aWake))
{
}

tPasswordChecks::tWaiter::~tWaiter()
{
    const std::scoped_lock lLock(fChecks.fLock);
    fChecks.Leave(*this);
}

void tPasswordChecks::WaitIn(tWaiter& aWaiter, tWaiter::tFor aFor)
{
    using enum tWaiter::tFor;
    aWaiter.fFor = aFor;
    aWaiter.fIsWoken = false;
    if (aFor == Delay)
        aWaiter.fHasWaitedItsDelay = true;
    else if (aFor == Turn)
        fWaitingForTurn.emplace(aWaiter.fTicket, &aWaiter);
    else if (aFor == HeldsSlot) {
        // Those held back come in the order that they first waited.
        if (aWaiter.fHeldSequence == 0)
            aWaiter.fHeldSequence = ++fHeldWaiters;
        aWaiter.fTicket.Sequence = aWaiter.fHeldSequence;
        fWaitingForHeldsSlot.emplace(aWaiter.fTicket, &aWaiter);
    } else if (aFor == Line)
        fInLines.emplace(aWaiter.fLine, &aWaiter);
    else if (aFor == SlotWithRoom)
        fWaitingForSlotWithRoom.emplace(aWaiter.fTicket, &aWaiter);
}

void tPasswordChecks::Resume(tWaiter& aWaiter)
{
    using enum tWaiter::tFor;
    if (aWaiter.fFor == Turn) {
        if (aWaiter.fIsWoken)
            --fWokenForTurn;
        else
            fWaitingForTurn.erase({aWaiter.fTicket, &aWaiter});
    } else if (aWaiter.fFor == HeldsSlot) {
        if (aWaiter.fIsWoken)
            --fWokenForHeldsSlot;
        else
            fWaitingForHeldsSlot.erase({aWaiter.fTicket, &aWaiter});
    } else if (aWaiter.fFor == SlotWithRoom) {
        if (aWaiter.fIsWoken)
            --fWokenForSlotWithRoom;
        else
            fWaitingForSlotWithRoom.erase({aWaiter.fTicket, &aWaiter});
    }
    if (!aWaiter.fLine.isEmpty()) {
        const auto [lFirst, lLast] = fInLines.equal_range(aWaiter.fLine);
        for (auto lIn = lFirst; lIn != lLast; ++lIn)
            if (lIn->second == &aWaiter) {
                fInLines.erase(lIn);
                break;
            }
        aWaiter.fLine.clear();
    }
    aWaiter.fFor = Nothing;
    aWaiter.fIsWoken = false;
}

void tPasswordChecks::Leave(tWaiter& aWaiter)
{
    using enum tWaiter::tFor;
    const bool lHeldRoom = aWaiter.fIsWoken && (aWaiter.fFor == Turn || aWaiter.fFor == HeldsSlot);
    const QString lLine = aWaiter.fLine;
    Resume(aWaiter);
    if (!lLine.isEmpty())
        LeaveLine(aWaiter.fSender, lLine);
    if (aWaiter.WaitsWithRoom())
        DropRoomWait(aWaiter);
    else if (lHeldRoom)
        WakeWhoMayGo();
}

bool tPasswordChecks::IsFree(const QString& aLine) const
{
    // The guessers' line of a user goes while the other does not, so that guesses at a name from an address each are
    // hashed one at a time, however quickly their turns come, and hold no check of the other line.
    return !fDoubtedChecking.contains(aLine)
           && (!aLine.endsWith(cLineOfFailed) || !fDoubtedChecking.contains(aLine.chopped(cLineOfFailed.size())));
}

void tPasswordChecks::LeaveLine(const QString& aSender, const QString& aLine)
{
    // Its address's place goes with the last of its checks that waited in the line, so that those behind it are not
    // kept waiting for one that has gone.
    const std::string lGroup = AddressGroup(aSender.toStdString());
    const auto [lFirst, lLast] = fInLines.equal_range(aLine);
    if (std::none_of(lFirst, lLast,
                     [&](const auto& aIn) { return AddressGroup(aIn.second->fSender.toStdString()) == lGroup; }))
        fDoubtedLines.Leave(aSender, aLine);
    WakeLine(aLine, fOptions.Clock());
}

void tPasswordChecks::Wake(tWaiter& aWaiter)
{
    using enum tWaiter::tFor;
    if (aWaiter.fFor == Turn) {
        fWaitingForTurn.erase({aWaiter.fTicket, &aWaiter});
        ++fWokenForTurn;
    } else if (aWaiter.fFor == HeldsSlot) {
        fWaitingForHeldsSlot.erase({aWaiter.fTicket, &aWaiter});
        ++fWokenForHeldsSlot;
    } else if (aWaiter.fFor == SlotWithRoom) {
        fWaitingForSlotWithRoom.erase({aWaiter.fTicket, &aWaiter});
        ++fWokenForSlotWithRoom;
    }
    aWaiter.fIsWoken = true;
    if (aWaiter.fWake)
        aWaiter.fWake();
}

void tPasswordChecks::WakeWhoMayGo()
{
    // Those whose room came take the slots that free first.
    while (!fWaitingForSlotWithRoom.empty() && fWokenForSlotWithRoom < fOrder.FreeSlots())
        Wake(*fWaitingForSlotWithRoom.begin()->second);
    for (int lRoom = fOrder.RoomOnThreads() - fWokenForTurn; lRoom > 0 && !fWaitingForTurn.empty(); --lRoom)
        Wake(*fWaitingForTurn.begin()->second);
    while (!fWaitingForHeldsSlot.empty()
           && fWokenForHeldsSlot < fOrder.HeldsTurns(fWaitingForHeldsSlot.begin()->first.Memory))
        Wake(*fWaitingForHeldsSlot.begin()->second);
}

void tPasswordChecks::KeepPlaces(const QString& aLine, std::chrono::steady_clock::time_point aNow)
{
    const auto [lFirst, lLast] = fInLines.equal_range(aLine);
    for (auto lIn = lFirst; lIn != lLast; ++lIn) {
        const tWaiter& lWaiter = *lIn->second;
        fDoubtedLines.TakeTurn(lWaiter.fSender, aLine, fThrottle.StandingFor(lWaiter.fSender, lWaiter.fUser, aNow),
                               fThrottle.FailuresOf(lWaiter.fSender, lWaiter.fUser, aNow), false, aNow);
    }
}

bool tPasswordChecks::HoldsNoWaiter(const QString& aLine, std::chrono::steady_clock::time_point aNow)
{
    const std::optional<std::string> lFirstGroup = fDoubtedLines.First(aLine, aNow);
    const auto [lFirst, lLast] = fInLines.equal_range(aLine);
    return lFirstGroup && std::none_of(lFirst, lLast, [&](const auto& aIn) {
               return AddressGroup(aIn.second->fSender.toStdString()) == *lFirstGroup;
           });
}

void tPasswordChecks::WakeLine(const QString& aLine, std::chrono::steady_clock::time_point aNow,
                               bool aTellsOfAFirstWithoutWaiter)
{
    if (!IsFree(aLine))
        return;
    const auto [lFirst, lLast] = fInLines.equal_range(aLine);
    if (lFirst == lLast || std::any_of(lFirst, lLast, [](const auto& aIn) { return aIn.second->fIsWoken; }))
        return;
    KeepPlaces(aLine, aNow);
    const std::optional<std::string> lFirstGroup = fDoubtedLines.First(aLine, aNow);
    if (!lFirstGroup)
        return;
    // Of the checks of the address whose place is first, the one that waited longest; one that holds its place
    // while it waits for its turn in the order is told by that.
    const auto lNext = std::find_if(lFirst, lLast, [&](const auto& aIn) {
        return aIn.second->fFor == tWaiter::tFor::Line
               && AddressGroup(aIn.second->fSender.toStdString()) == *lFirstGroup;
    });
    if (lNext != lLast) {
        Wake(*lNext->second);
        return;
    }
    // Where no waiting check holds the first place, the one that waited longest is told, so that it asks again as
    // that place goes, not when its long wait ends.
    if (!aTellsOfAFirstWithoutWaiter || !HoldsNoWaiter(aLine, aNow))
        return;
    const auto lLongest =
        std::find_if(lFirst, lLast, [](const auto& aIn) { return aIn.second->fFor == tWaiter::tFor::Line; });
    if (lLongest != lLast)
        Wake(*lLongest->second);
}

} // namespace velkora::server
