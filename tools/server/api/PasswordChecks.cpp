#include "server/api/PasswordChecks.h"

#include "foundation/cipher/PasswordHash.h"
#include "foundation/platform/System.h"
#include "server/Addresses.h"

#include <QCryptographicHash>
#include <QScopeGuard>

#include <thread>

namespace velkora::server {
namespace {

using namespace std::chrono_literals;

/// The failures that cost nothing: a few typing errors of a student, or those of a whole class behind one address.
constexpr double cFreeFailuresOfAUser = 8;
constexpr double cFreeFailuresOfASender = 32;
/// A score stops rising this far beyond its free failures, so that it is forgiven within minutes of the last guess.
constexpr double cMostPunishedFailures = 12;
constexpr auto cForgetOneAfter = 30s;
constexpr auto cFirstDelay = 250ms;
constexpr auto cLongestDelay = 8s;
/// How long a check that waited waits again where it finds no slot for such checks.
constexpr auto cWaitForASlot = 1s;
constexpr qsizetype cLeastPrune = 4096;

QString SenderKey(const QString& aSender)
{
    return "sender " + QString::fromStdString(AddressGroup(aSender.toStdString()));
}

QString UserKey(const QString& aUser)
{
    return "user " + aUser;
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
    const QString lUser = UserKey(aUser);
    return std::max(DelayAfter(Failures(SenderKey(aSender), aNow), cFreeFailuresOfASender),
                    DelayAfter(Failures(lUser, aNow) + fChecking.value(lUser), cFreeFailuresOfAUser));
}

void tGuessThrottle::Began(const QString& aUser)
{
    ++fChecking[UserKey(aUser)];
}

void tGuessThrottle::Ended(const QString& aUser)
{
    const auto lFound = fChecking.find(UserKey(aUser));
    if (lFound != fChecking.end() && --*lFound <= 0)
        fChecking.erase(lFound);
}

void tGuessThrottle::Failed(const QString& aSender, const QString& aUser, tClock::time_point aNow)
{
    // Once the checks for a user wait for the user's own failures, further ones are the user's alone, so that one who
    // guesses a single password behind a school's address does not slow down the class; every guess of them waits
    // still, and one who guesses many users' passwords raises the sender's score with the first few of each.
    if (Failures(UserKey(aUser), aNow) < cFreeFailuresOfAUser)
        Raise(SenderKey(aSender), cFreeFailuresOfASender, aNow);
    Raise(UserKey(aUser), cFreeFailuresOfAUser, aNow);
    Prune(aNow);
}

void tGuessThrottle::Succeeded(const QString& aUser)
{
    fScores.remove(UserKey(aUser));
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

tPasswordChecks::tPasswordChecks()
    : tPasswordChecks(tOptions{})
{
}

tPasswordChecks::tPasswordChecks(tOptions aOptions)
    : fOptions(std::move(aOptions))
{
    if (fOptions.Slots <= 0)
        fOptions.Slots = OSUsableCores();
    if (!fOptions.Verify)
        fOptions.Verify = VerifyPassword;
    if (!fOptions.Wait)
        fOptions.Wait = [](std::chrono::steady_clock::duration aDelay) { std::this_thread::sleep_for(aDelay); };
    fFreeSlots = fOptions.Slots;
    fMostSuspectsHashing = std::max(fOptions.Slots / 2, 1);
}

namespace {

/// What is remembered of a pair that matched.
QByteArray DigestOf(const QString& aPassword, const QString& aHash)
{
    return QCryptographicHash::hash((aHash + '\n' + aPassword).toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

bool tPasswordChecks::HasMatched(const QString& aPassword, const QString& aHash)
{
    const QByteArray lDigest = DigestOf(aPassword, aHash);
    const std::scoped_lock lLock(fLock);
    return fVerified.contains(lDigest);
}

bool tPasswordChecks::Check(const QString& aSender, const QString& aUser, const QString& aPassword,
                            const QString& aHash, tWaiting aWaiting)
{
    const QByteArray lDigest = DigestOf(aPassword, aHash);
    std::unique_lock lLock(fLock);
    // Only the right password finds its pair, so it need not wait for the guesses of others.
    if (fVerified.contains(lDigest))
        return true;

    const auto lDelay = fThrottle.DelayFor(aSender, aUser, fOptions.Clock());
    const bool lIsSuspect = lDelay > lDelay.zero() || aWaiting == tWaiting::Served;
    if (lIsSuspect && aWaiting == tWaiting::Elsewhere)
        throw tWaitFirst{lDelay};
    // No thread waits for a slot for a guesser, where the caller can wait elsewhere.
    if (lIsSuspect && aWaiting == tWaiting::Served && !IsSuspectsTurn())
        throw tWaitFirst{cWaitForASlot};
    fThrottle.Began(aUser);
    bool lIsEnded = false;
    const auto lEnd = qScopeGuard([&] {
        if (lIsEnded)
            return;
        if (!lLock.owns_lock())
            lLock.lock();
        fThrottle.Ended(aUser);
    });
    if (lIsSuspect && aWaiting == tWaiting::Here) {
        lLock.unlock();
        fOptions.Wait(lDelay);
        lLock.lock();
    }
    TakeSlot(lLock, lIsSuspect);
    lLock.unlock();
    bool lMatches = false;
    {
        const tSlotReturn lReturn(*this, lIsSuspect);
        lMatches = fOptions.Verify(aPassword, aHash);
    }

    lLock.lock();
    fThrottle.Ended(aUser);
    lIsEnded = true;
    if (lMatches) {
        fVerified.insert(lDigest);
        fThrottle.Succeeded(aUser);
    } else
        fThrottle.Failed(aSender, aUser, fOptions.Clock());
    return lMatches;
}

bool tPasswordChecks::IsSuspectsTurn() const
{
    return fFreeSlots > 0 && fWaitingFirst == 0 && fSuspectsHashing < fMostSuspectsHashing;
}

void tPasswordChecks::TakeSlot(std::unique_lock<std::mutex>& aLock, bool aIsSuspect)
{
    if (aIsSuspect)
        fSuspectsTurn.wait(aLock, [this] { return IsSuspectsTurn(); });
    else {
        ++fWaitingFirst;
        fFirstsTurn.wait(aLock, [this] { return fFreeSlots > 0; });
        --fWaitingFirst;
    }
    --fFreeSlots;
    fSuspectsHashing += aIsSuspect ? 1 : 0;
    if (fFreeSlots > 0 && fWaitingFirst == 0)
        fSuspectsTurn.notify_one();
}

tPasswordChecks::tSlotReturn::~tSlotReturn()
{
    const std::scoped_lock lLock(fChecks.fLock);
    ++fChecks.fFreeSlots;
    fChecks.fSuspectsHashing -= fIsSuspect ? 1 : 0;
    if (fChecks.fWaitingFirst > 0)
        fChecks.fFirstsTurn.notify_one();
    else
        fChecks.fSuspectsTurn.notify_one();
}

} // namespace velkora::server
