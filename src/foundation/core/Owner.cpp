/*
 * Ties deferred work to an owner: the address tells owners apart, and a weak reference tells
 * whether one still lives.
 */
#include "foundation/core/Owner.h"

namespace velkora {

tOwner::tOwner(const QObject* aObject)
    : fKey(aObject)
    , fObject(aObject)
{
}

tOwner::tOwner(const tLifetime& aLifetime)
    : tOwner(aLifetime.fToken)
{
}

tOwner tOwner::Program()
{
    static const tLifetime cProgram;
    return cProgram;
}

bool tOwner::IsAlive() const
{
    return !fObject.isNull() || !fShared.expired();
}

} // namespace velkora
