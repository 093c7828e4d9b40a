#pragma once

#include "server/api/Call.h"

#include <set>

namespace velkora::server {

/// Answers the requests of the cloud protocol. One thread at a time.
class tApi {
public:
    tApi(tStore& aStore, int aPasswordCost);

    /// Never throws: whatever is wrong with a request, the answer is an error reply.
    QByteArray Answer(QByteArrayView aRequest);
    /// The error reply to a request that was not read.
    static QByteArray Refusal(const tRefusal& aRefusal);

private:
    void Execute(pugi::xml_node aRequest, pugi::xml_node aReply);
    /// Fills in the account and the caller, and answers the account's version of the protocol.
    QString Authenticate(tCall& aCall);
    bool IsPassword(const QString& aPassword, const QString& aHash);

    tStore& fStore;
    int fPasswordCost;
    /// Digests of the pairs that have matched, for every request brings its password and the hash is slow on purpose.
    std::set<QByteArray> fVerified;
};

} // namespace velkora::server
