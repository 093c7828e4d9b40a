// A request that reaches the stand-in server from anywhere on the network.

#include "Rig.h"
#include "Service.h"

#include <QCryptographicHash>

namespace velkora::fuzz {

void WriteSeeds(const QString& aFolder)
{
    for (const QByteArray& lRequest : SampleRequests())
        WriteSeed(aFolder, QCryptographicHash::hash(lRequest, QCryptographicHash::Sha1).toHex(), lRequest);
}

} // namespace velkora::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    (void)velkora::fuzz::AnswerOnSampleStore(velkora::fuzz::Bytes(aData, aSize));
    return velkora::fuzz::Finish();
}
