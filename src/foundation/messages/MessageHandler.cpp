/*
 * Queues each accepted message for the main thread under fLifetime, and tests fEnabled again at
 * delivery, as it may have changed while the message waited.
 */
#include "foundation/messages/MessageHandler.h"

#include "foundation/time/Deferred.h"

namespace velkora {

std::unique_ptr<tOSMessageHandler> gMessageHandler;

tOSMessageHandler::tOSMessageHandler(tOSMessage aOnMessage)
    : fOnMessage(std::move(aOnMessage))
{
}

void tOSMessageHandler::PostMessage(int aMessageID, int aData1, std::intptr_t aData2)
{
    if (!fEnabled)
        return;
    RunQueued(fLifetime, [=, this] {
        if (fEnabled)
            Fire(fOnMessage, aMessageID, aData1, aData2);
    });
}

} // namespace velkora
