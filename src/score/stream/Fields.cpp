/*
 * Moves the stream past one reserved field without decoding it; strings and tag blocks find their
 * own end, other forms skip their ordinal in bytes.
 */
#include "score/stream/Fields.h"

#include "foundation/core/Enums.h"
#include "music/records/AddValueTag.h"

namespace velkora {

using enum tReservedField;

bool SkipReservedField(tStream& aStream, tReservedField aField)
{
    switch (aField) {
    case rfString: return OSStreamSkipBlock16(aStream);
    case rfTagBlock: return tAddValueTagStreamer::ReadSkipAll(aStream);
    default: return OSStreamSkip(aStream, Ordinal(aField));
    }
}

} // namespace velkora
