/*
 * Lets a voice work without a score by giving its base class a time signature of its own to point
 * to.
 */
#include "score/voice/VoiceStandAlone.h"

namespace velkora {

tVoiceStandAlone::tVoiceStandAlone(bool aOwnsObjects)
    : tVoiceStaff(aOwnsObjects, tVoiceRole::vrStandalone, "StandaloneVoice", &fOwnTimeSignature)
{
}

tVoiceStaffPtr tVoiceStandAlone::CreateEmpty() const
{
    return std::make_shared<tVoiceStandAlone>();
}

void tVoiceStandAlone::Assign(tNoteList& aVoice, tVoiceAssignMethod aAssignMethod)
{
    const auto* lSource = dynamic_cast<const tVoiceStaff*>(&aVoice);
    // A source that is no staff voice, or has no time signature, leaves the metre unchanged.
    if (lSource && lSource->TimeSignature())
        fOwnTimeSignature = *lSource->TimeSignature();
    tVoiceStaff::Assign(aVoice, aAssignMethod);
}

} // namespace velkora
