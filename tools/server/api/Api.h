#pragma once

#include "server/Budget.h"
#include "server/api/Call.h"
#include "server/api/PasswordChecks.h"

#include <mutex>

namespace velkora::server {

/// Answers the requests of the cloud protocol, on as many threads at once as come: the store serves one request at a
/// time, but passwords are checked outside it and in parallel.
class tApi {
public:
    tApi(tStore& aStore, int aPasswordCost, tPasswordChecks::tOptions aChecks = {});

    /// Never throws: whatever is wrong with a request, the answer is an error reply. `aSender` is the address that
    /// the request came from, whose wrong passwords slow down its next checks. The sender is authenticated from the
    /// request's start tag before the rest is read, and the tree that the rest is read into is charged to `aShare`,
    /// where one is given: a request that it cannot pay for is refused.
    QByteArray Answer(QByteArrayView aRequest, const QString& aSender = "local", tBudgetShare* aShare = nullptr);
    /// The error reply to a request that was not read.
    static QByteArray Refusal(const tRefusal& aRefusal);
    /// Runs the work while no request uses the store.
    void WithStore(const std::function<void(tStore&)>& aWork);

private:
    struct tCheckedPassword {
        QString Hash;
        bool Matches = false;
    };

    /// Checks the request's password against the hash that is stored now, if the user is known.
    std::optional<tCheckedPassword> CheckPassword(pugi::xml_node aRequest, const QString& aSender);
    /// Refuses the sender that the start tag names when it is not known or its password is wrong.
    void Admit(QByteArrayView aRequest, const QString& aSender);
    /// Reads the whole request, within the share when one is given.
    void Parse(QByteArrayView aRequest, pugi::xml_document& aDocument, tBudgetShare* aShare);
    void Execute(pugi::xml_node aRequest, pugi::xml_node aReply, const std::optional<tCheckedPassword>& aChecked);
    /// Fills in the account and the caller, and answers the account's version of the protocol.
    QString Authenticate(tCall& aCall, const std::optional<tCheckedPassword>& aChecked);

    tStore& fStore;
    std::mutex fStoreLock;
    int fPasswordCost;
    tPasswordChecks fPasswords;
};

} // namespace velkora::server
