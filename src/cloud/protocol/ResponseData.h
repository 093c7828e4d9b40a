#pragma once

#include "cloud/protocol/Protocol.h"

namespace velkora {

struct tAsyncHTTPSend;

/// One reply, read. After a failure only the result, the version and the error texts mean anything.
struct tResponseData {
    static tResponseData FromResponse(const tAsyncHTTPSend& aRequest);
    static tResponseData ParseXML(const QByteArray& aDocument);

    tWebConnectResult Result = tWebConnectResult::weNotSet;
    QString ErrorMessage;
    /// The user or the course that an error is about.
    QString ErrorAdditional;
    /// No whole reply came in time, which may be the service's slowness with this request alone.
    bool TimedOut = false;

    std::int64_t Servertime = 0;
    tCloudApiVersion ApiVersion = tCloudApiVersion::cavNotSet;
    /// The whole reply, from which users and assignments read themselves.
    QByteArray Document;
    QString Username;
    std::vector<tXMLresultlist> UserResultList;
    tXMLtutorList TutorList;
    std::vector<tXMLclassData> ClassList;
    tXMLaccountInfo AccountInfo;
    std::vector<tXMLassetData> AssetList;
};

} // namespace velkora
