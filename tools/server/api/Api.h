#pragma once

#include "server/Budget.h"
#include "server/Spool.h"
#include "server/api/Call.h"
#include "server/api/PasswordChecks.h"

#include <mutex>

namespace velkora::server {

/// A reply of the protocol: its text, or where it is larger than a few blocks and the replies are spooled, the file
/// that it was written to.
struct tApiReply {
    std::string Text;
    std::shared_ptr<tSpoolFile> File;
};

/// Answers the requests of the cloud protocol, on as many threads at once as come: the store takes one change at a
/// time, but requests that only read are served beside it and beside each other, each on a reader of the store of its
/// own, and passwords are checked outside it and in parallel.
class tApi {
public:
    /// Code 199, which asks the client to ask again.
    static constexpr char cBusy[] = "The server is busy with other large requests; try again soon";

    tApi(tStore& aStore, int aPasswordCost, tPasswordChecks::tOptions aChecks = {});

    /// Never throws: whatever is wrong with a request, the answer is an error reply. `aSender` is the address that
    /// the request came from, whose wrong passwords slow down its next checks. The sender is authenticated from the
    /// request's start tag before the rest is read, and the tree that the rest is read into is charged to `aShare`,
    /// where one is given, and so are the tree of the reply as it is built and its text: a request or a reply that it
    /// cannot pay for is refused. Once the sender's password is found right, the share is the user's.
    QByteArray Answer(QByteArrayView aRequest, const QString& aSender = "local", tBudgetShare* aShare = nullptr);
    /// As `Answer`, but where the check of the password would first have to wait for the failures before it, answers
    /// none and sets `aHoldBack`: once that time has passed, the same request is to be asked again with
    /// `aHasWaited`, and then it does not wait. So no thread waits for a guesser. Where the check waits only for its
    /// turn among others that come before it, not for guesses, `aIsForItsTurn` is set, where given. A reply that is
    /// spooled holds its size of `aDiskShare`, where one is given. Where `aWaiter` is given (`Waiter`), it says what
    /// the request waited for, whatever `aHasWaited` says, and wakes it as soon as it may go on.
    std::optional<tApiReply> AnswerUnlessHeldBack(QByteArrayView aRequest, const QString& aSender, tBudgetShare* aShare,
                                                  tBudgetShare* aDiskShare, bool aHasWaited,
                                                  std::chrono::milliseconds& aHoldBack, bool* aIsForItsTurn = nullptr,
                                                  tPasswordChecks::tWaiter* aWaiter = nullptr);
    /// What a request that `AnswerUnlessHeldBack` holds back keeps from one ask to the next, for as long as it lives;
    /// `aWake` asks it again at once, from any thread, and must only hand that on.
    std::unique_ptr<tPasswordChecks::tWaiter> Waiter(std::function<void()> aWake);
    /// From now on, a reply larger than a few blocks is written to a file of its own in the folder, as it is encoded,
    /// and is held there, not in memory, until it is sent.
    void SpoolLargeReplies(std::string aFolder) { fSpoolFolder = std::move(aFolder); }
    /// The error reply to a request that was not read.
    static QByteArray Refusal(const tRefusal& aRefusal);
    /// From the first bytes of a request, which hold its start tag if it has one: the reply that it gets whatever
    /// follows, for a start tag that cannot be read or that names an account or a user that the store does not hold.
    /// None where the sender is known; the password is left to the whole request.
    std::optional<QByteArray> RefusalOfStranger(QByteArrayView aStart);
    /// Whether the start tag in the first bytes of a request names a user with the password that a check found right
    /// before, as the program's login does: the name alone, which a whole class knows, is not enough.
    bool IsLoggedIn(QByteArrayView aStart);
    /// What the check of the password that the start tag in the first bytes of a request brings finds, made as the
    /// whole request's would be where `IsLoggedIn` does not know the password, as after a restart: so that a user's
    /// body is read on as that user's once the password is found right, and one with a wrong password is refused
    /// before the rest of it is read. Neither where the check has to wait for the guesses before it, or for room:
    /// that is left to the whole request.
    struct tStartCheck {
        std::optional<QByteArray> Refusal;
        bool IsRight = false;
    };
    tStartCheck CheckStart(QByteArrayView aStart, const QString& aSender, tBudgetShare* aShare,
                           tBudgetShare* aDiskShare);
    /// Whether the first bytes of a request hold its start tag whole, or as many bytes as it may take: so that more
    /// bytes would not change what the two checks above make of them.
    static bool HoldsItsStart(QByteArrayView aStart);
    /// Runs the work while no request changes the store.
    void WithStore(const std::function<void(tStore&)>& aWork);
    /// Closes the store and its readers, once no request uses them. Nothing is answered after.
    void CloseStore();
    /// The account and the user that the request's start tag names, and a digest of its password, as one text; empty
    /// where it cannot be read. So one who guesses a user's password is not taken for the user.
    static QByteArray SenderNamed(QByteArrayView aRequest);
    /// Whether the command only reads.
    static bool IsReading(std::string_view aMethod);

private:
    struct tCheckedPassword {
        QString Hash;
        bool Matches = false;
    };

    /// Checks the request's password against the hash that is stored now, if the user is known.
    using tWaiting = tPasswordChecks::tWaiting;

    /// Throws `tPasswordChecks::tWaitFirst` where the check may not wait here.
    tApiReply Respond(QByteArrayView aRequest, const QString& aSender, tBudgetShare* aShare, tBudgetShare* aDiskShare,
                      tWaiting aWaiting, tPasswordChecks::tWaiter* aWaiter = nullptr);
    /// The hash is charged to the share's budget, where one is given, and a request that finds no room for it is
    /// refused as busy.
    std::optional<tCheckedPassword> CheckPassword(pugi::xml_node aRequest, const QString& aSender, tWaiting aWaiting,
                                                  tBudgetShare* aShare, tPasswordChecks::tWaiter* aWaiter = nullptr);
    /// The hash of the password of the user that the start tag names, if the store holds the user.
    std::optional<QString> StoredHash(pugi::xml_node aRequest);
    /// Refuses the sender that the start tag names when it is not known or its password is wrong. Once the password
    /// is found right, the shares count as that user's, not among the strangers', before the request costs more than
    /// its first part: so strangers who hold all that they may keep no student's request out. Answers whether it
    /// found the password right; where the stored hash changed meanwhile, the whole request checks it again.
    bool Admit(QByteArrayView aRequest, const QString& aSender, tWaiting aWaiting, tBudgetShare* aShare,
               tBudgetShare* aDiskShare, tPasswordChecks::tWaiter* aWaiter = nullptr);
    /// Reads the whole request, within the share when one is given. Answers what of the share the request and its
    /// tree take.
    std::size_t Parse(QByteArrayView aRequest, pugi::xml_document& aDocument, tBudgetShare* aShare);
    /// Executes the request, building its reply within the share, when one is given, beside the `aRead` bytes that
    /// the request takes, and writes it, paying for its text too, or for its file where it is spooled.
    tApiReply Built(tStore& aStore, pugi::xml_node aRequest, pugi::xml_node aReply,
                    const std::optional<tCheckedPassword>& aChecked, tBudgetShare* aShare, std::size_t aRead,
                    tBudgetShare* aDiskShare);
    /// Within a transaction of `aStore`, the writer's or a reader's.
    void Execute(tStore& aStore, pugi::xml_node aRequest, pugi::xml_node aReply,
                 const std::optional<tCheckedPassword>& aChecked, tStoredBytesOfReply& aStoredBytes);
    /// Runs the work on a reader of the store, beside the requests that change it; where the store has none, while
    /// no request changes it.
    void Reading(const std::function<void(tStore&)>& aWork);
    /// Fills in the account and the caller, and answers the account's version of the protocol.
    QString Authenticate(tCall& aCall, const std::optional<tCheckedPassword>& aChecked);
    /// Stores the standings of the addresses that rose, for the next start.
    void KeepRisenStandings();

    tStore& fStore;
    std::mutex fStoreLock;
    /// The readers that no request uses now.
    std::mutex fReadersLock;
    std::vector<std::unique_ptr<tStore>> fReaders;
    tDeliveries fDeliveries;
    int fPasswordCost;
    tPasswordChecks fPasswords;
    std::string fSpoolFolder;
};

} // namespace velkora::server
