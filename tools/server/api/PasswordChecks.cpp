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
/// What the line of a user's doubted checks from addresses that failed is told apart by.
const QString cLineOfFailed = QStringLiteral("\nfailed");
constexpr qsizetype cLeastPrune = 4096;
/// A place in the line of a user's doubted checks is kept this long after its checks last asked for it.
constexpr auto cKeepAPlace = 3 * cWaitForASlot;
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
    Raise(UserKey(aUser), cFreeFailuresOfAUser, aNow);
    Prune(aNow);
}

void tGuessThrottle::Succeeded(const QString& aSender, const QString& aUser)
{
    fScores.remove(UserKey(aUser));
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
    fScores[aKey] = {std::min(Failures(aKey, aNow) + 1, aFreeFailures + cMostPunishedFailures), aNow};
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
    if (fLines.size() >= fPruneAt) {
        for (auto lLine = fLines.begin(); lLine != fLines.end();) {
            Prune(*lLine, aNow);
            lLine = lLine->IsEmpty() ? fLines.erase(lLine) : std::next(lLine);
        }
        fPruneAt = std::max(cLeastPrune, 2 * fLines.size());
    }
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

std::optional<tHashOrder::tTicket> tHashOrder::EnterUnlessLate(tStanding aStanding, int aSenderOrder,
                                                               std::size_t aMemory, tAddressStanding aAddress)
{
    const tTicket lTicket{
        aStanding, aStanding == tStanding::Held ? 0 : aSenderOrder, fNextSequence++, aMemory, aAddress, true};
    if (std::ssize(fWaiting) >= 2 * fSlots) {
        // The last that may wait elsewhere, where it comes after this one, gives its thread to it.
        const auto lLast = std::find_if(fWaiting.rbegin(), fWaiting.rend(),
                                        [](const tTicket& aWaiting) { return aWaiting.MayWaitElsewhere; });
        if (lLast == fWaiting.rend() || *lLast < lTicket)
            return std::nullopt;
        fSentAway.insert(*lLast);
        fWaiting.erase(std::next(lLast).base());
    }
    fWaiting.insert(lTicket);
    return lTicket;
}

bool tHashOrder::MayHash(const tTicket& aTicket) const
{
    return fFreeSlots > 0 && !fWaiting.empty() && *fWaiting.begin() == aTicket && HasRoomFor(aTicket.Memory)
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

void tHashOrder::Done(tStanding aStanding, std::size_t aMemory)
{
    Done(tTicket{.Standing = aStanding, .Memory = aMemory});
}

bool tHashOrder::IsHeldsTurn(std::size_t aMemory) const
{
    return fFreeSlots > 0 && fHeldHashing < fMostHeld && HasRoomFor(aMemory)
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
                                                       std::chrono::steady_clock::time_point aNow, std::size_t aMemory)
{
    using enum tHashOrder::tStanding;
    const auto lOwnDelay = fThrottle.DelayFor(aSender, aUser, aNow);
    if (lOwnDelay > lOwnDelay.zero()) {
        // The address failed often for the user: it waits, and is hashed after all others.
        if (aWaiting == tWaiting::Elsewhere)
            throw tWaitFirst{lOwnDelay};
        if (aWaiting == tWaiting::Here)
            return {Held, lOwnDelay};
        // No thread waits for a slot for a guesser, where the caller can wait elsewhere.
        if (!fOrder.IsHeldsTurn(aMemory))
            throw tWaitFirst{cWaitForASlot};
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
    if (fDoubtedLines.TakeTurn(aSender, lLine, fThrottle.StandingFor(aSender, aUser, aNow),
                               fThrottle.FailuresOf(aSender, aUser, aNow), !fDoubtedChecking.contains(lLine), aNow))
        return {Doubted, {}, false, lAddress, lLine};
    if (aWaiting != tWaiting::Here)
        throw tWaitFirst{cWaitForASlot};
    return {Doubted, cWaitForASlot, true, lAddress, lLine};
}

bool tPasswordChecks::Check(const QString& aSender, const QString& aUser, const QString& aPassword,
                            const QString& aHash, tWaiting aWaiting, tMemoryBudget* aBudget)
{
    using enum tHashOrder::tStanding;
    const QByteArray lDigest = DigestOf(aPassword, aHash);
    std::unique_lock lLock(fLock);
    // Only the right password finds its pair, so it need not wait for the guesses of others.
    if (fVerified.contains(lDigest)) {
        RightPasswordFrom(aSender, aUser);
        return true;
    }

    // What the hash holds is charged before it begins, so that the checks at once never hold more than their memory.
    const std::size_t lMemory = PasswordHashMemory(aHash);
    auto lNow = fOptions.Clock();
    tAdmission lAdmission = Admission(aSender, aUser, aWaiting, lNow, lMemory);
    while (lAdmission.WaitsForTheTurn) {
        lLock.unlock();
        fOptions.Wait(lAdmission.Delay);
        lLock.lock();
        if (fVerified.contains(lDigest)) {
            RightPasswordFrom(aSender, aUser);
            return true;
        }
        lNow = fOptions.Clock();
        lAdmission = Admission(aSender, aUser, aWaiting, lNow, lMemory);
    }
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
        lTicket = TakeSlot(lLock, lAdmission, lSenderOrder, lMemory, aWaiting);
    } catch (const tWaitFirst&) {
        // A doubted check that waits for a slot elsewhere keeps its turn in its line.
        if (lAdmission.Standing == Doubted)
            fDoubtedLines.GiveBack(aSender, lAdmission.Line, fOptions.Clock());
        throw;
    }
    lLock.unlock();
    bool lMatches = false;
    {
        const tSlotReturn lReturn(*this, lTicket);
        // A check is a stranger's until it has matched, so strangers' checks and bodies together keep the known
        // senders' part of the budget; where strangers hold all that they may, room is made for it, as for a newcomer.
        const tMemoryBudget::tPart lCharge{.Bytes = lMemory, .IsStrangers = true};
        if (aBudget && !aBudget->TakeMakingRoom(lMemory))
            throw tNoRoom{};
        const auto lGiveBack = qScopeGuard([&] {
            if (aBudget)
                aBudget->Give(lCharge);
        });
        lMatches = fOptions.Verify(aPassword, aHash);
    }

    lLock.lock();
    EndCheck(aSender, aUser, lAdmission);
    lIsEnded = true;
    if (lMatches) {
        fVerified.insert(lDigest);
        fThrottle.Succeeded(aSender, aUser);
        RightPasswordFrom(aSender, aUser);
    } else
        fThrottle.Failed(aSender, aUser, fOptions.Clock());
    return lMatches;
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
    if (aAdmission.Standing == tHashOrder::tStanding::Doubted)
        fDoubtedChecking.remove(aAdmission.Line);
}

tHashOrder::tTicket tPasswordChecks::TakeSlot(std::unique_lock<std::mutex>& aLock, const tAdmission& aAdmission,
                                              int aSenderOrder, std::size_t aMemory, tWaiting aWaiting)
{
    // A check whose caller may wait elsewhere holds a thread only while few come before it.
    const std::optional<tHashOrder::tTicket> lTicket =
        aWaiting == tWaiting::Here
            ? fOrder.Enter(aAdmission.Standing, aSenderOrder, aMemory, aAdmission.Address)
            : fOrder.EnterUnlessLate(aAdmission.Standing, aSenderOrder, aMemory, aAdmission.Address);
    // A guess waits elsewhere as one held back does; another check keeps its connection's place.
    const bool lIsGuess =
        tHashOrder::tTicket{.Standing = aAdmission.Standing, .Address = aAdmission.Address}.IsGuessers();
    if (!lTicket)
        throw tWaitFirst{cWaitForItsTurn, !lIsGuess};
    // The one sent away for it learns so.
    fTurnChanged.notify_all();
    bool lIsSentAway = false;
    fTurnChanged.wait(aLock, [&] {
        lIsSentAway = fOrder.IsSentAway(*lTicket);
        return lIsSentAway || fOrder.MayHash(*lTicket);
    });
    if (lIsSentAway)
        throw tWaitFirst{cWaitForItsTurn, !lIsGuess};
    fOrder.Hash(*lTicket);
    // The next in the order may find a slot free too.
    fTurnChanged.notify_all();
    return *lTicket;
}

tPasswordChecks::tSlotReturn::~tSlotReturn()
{
    const std::scoped_lock lLock(fChecks.fLock);
    fChecks.fOrder.Done(fTicket);
    fChecks.fTurnChanged.notify_all();
}

} // namespace velkora::server
