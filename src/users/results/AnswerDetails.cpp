/*
 * Translates the visible element of an answer area into the value that results record for it, and
 * resets the record of one answered question.
 */
#include "users/results/AnswerDetails.h"

namespace velkora {

tResultInstruments VisibleToResultInstrument(tVisibleElement aElement)
{
    switch (aElement) {
    case tVisibleElement::ewNone: return tResultInstruments::rinNone;
    case tVisibleElement::ewStaff: return tResultInstruments::rinStaff;
    case tVisibleElement::ewGuitar: return tResultInstruments::rinGuitar;
    case tVisibleElement::ewPiano: return tResultInstruments::rinPiano;
    case tVisibleElement::ewMultipleChoice: return tResultInstruments::rinMultipleChoice;
    case tVisibleElement::ewSolfege: return tResultInstruments::rinSolfege;
    case tVisibleElement::ewInstToneNames: return tResultInstruments::rinInstToneNames;
    case tVisibleElement::ewInstToneLadder: return tResultInstruments::rinInstToneLadder;
    // An element without a case of its own ends here, which keeps it apart from `rinNone`, the
    // value for an area with no element.
    default: return tResultInstruments::rinNotSet;
    }
}

void tAnswerDetails::Clear()
{
    // The reset value is -1 because 0 is a real score, that of a wholly wrong answer.
    Score = -1;
    AnswerDuration = -1;
    Tempo = -1;
    QuestionID = -1;
    AnswerID = -1;
    UpperInstrument = tVisibleElement::ewNone;
    LowerInstrument = tVisibleElement::ewNone;
    InputMethods.Clear();
    VoiceListStream.clear();
}

} // namespace velkora
