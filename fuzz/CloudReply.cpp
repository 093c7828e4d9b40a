// A reply of the cloud service, as the program reads it before acting on it.

#include "Rig.h"
#include "Service.h"

#include "cloud/protocol/ResponseData.h"

#include <QCryptographicHash>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    // What the stand-in server answers, and the error reply of a request that it cannot read.
    std::vector<QByteArray> lRequests = SampleRequests();
    lRequests.push_back("<request/>");
    for (const QByteArray& lRequest : lRequests) {
        const QByteArray lReply = AnswerOnSampleStore(lRequest);
        WriteSeed(aFolder, QCryptographicHash::hash(lReply, QCryptographicHash::Sha1).toHex(), lReply);
    }
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    (void)velkora::tResponseData::ParseXML(velkora::fuzz::Bytes(aData, aSize));
    return velkora::fuzz::Finish();
}
