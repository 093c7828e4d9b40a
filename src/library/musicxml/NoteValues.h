#pragma once

#include "library/musicxml/ImportState.h"

namespace velkora::musicxml {

/// How long a `note` element is written.
struct tImportedValue {
    tNoteValueEx Value = tNoteValueEx::nvxQuarter;
    tNoteTypeEx Type = tNoteTypeEx::ntxNormal;
    bool IsGrace = false;

    /// Also gives the note the nearest plain value and type, which the conversion of the voice then corrects.
    void ApplyTo(tNote& aNote) const;
};

/// From the written type, or else from the duration. Rejects the values that cannot be converted.
tImportedValue ParseNoteValue(tXmlNode aNote, tPartState& aPart);

} // namespace velkora::musicxml
