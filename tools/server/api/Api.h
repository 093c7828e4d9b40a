#pragma once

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
    /// the request came from, whose wrong passwords slow down its next checks.
    QByteArray Answer(QByteArrayView aRequest, const QString& aSender = "local");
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
    void Execute(pugi::xml_node aRequest, pugi::xml_node aReply, const std::optional<tCheckedPassword>& aChecked);
    /// Fills in the account and the caller, and answers the account's version of the protocol.
    QString Authenticate(tCall& aCall, const std::optional<tCheckedPassword>& aChecked);

    tStore& fStore;
    std::mutex fStoreLock;
    int fPasswordCost;
    tPasswordChecks fPasswords;
};

} // namespace velkora::server
