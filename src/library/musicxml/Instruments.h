#pragma once

#include "foundation/xml/XmlDoc.h"

#include <vector>

namespace velkora::musicxml {

class tImportReport;

/// One instrument of a part. Its MIDI numbers count from 1, as the file's do.
struct tMusicXMLInstrument {
    QString InstrumentId;
    QString InstrumentName;
    int MidiChannel = 1;
    int MidiBank = 0;
    int MidiProgram = 1;
    int MidiUnpitched = -1; ///< The key of a drum.
    float Volume = 0;
    int Pan = 0;

    int MidiInstrumentTone() const { return MidiUnpitched - 1; }
    /// As `tVoiceBase::MidiInstrument` has it.
    int VoiceInstrument() const;
};

using tMusicXMLInstrumentList = std::vector<tMusicXMLInstrument>;

/// The instruments of a `score-part`, in the order of their ids if it describes any in MIDI terms.
tMusicXMLInstrumentList ParseInstruments(tXmlNode aScorePart, tImportReport& aReport);

/// The tone on which the instrument of an unpitched `note` sounds.
int ParseUnpitchedTone(tXmlNode aNote, const tMusicXMLInstrumentList& aInstruments, tImportReport& aReport);

} // namespace velkora::musicxml
