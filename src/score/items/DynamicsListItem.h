#pragma once

#include "score/dynamics/VoiceDynamicsList.h"
#include "score/items/GenericItem.h"

namespace velkora {

/// Ties the dynamics of a voice to its notes, and turns them into the notes' velocities.
class tVoiceItemDynamicsList final : public tVoiceGenericItem {
public:
    using tVoiceGenericItem::tVoiceGenericItem;

    tVoiceDynamicsList& VoiceDynamicsList() { return fVoiceDynamicsList; }
    const tVoiceDynamicsList& VoiceDynamicsList() const { return fVoiceDynamicsList; }
    bool HasDynamics() const { return !fVoiceDynamicsList.IsEmpty(); }
    /// Dynamics are heard through the velocities of the notes. They get no row under the staff, and so are not copied.
    static constexpr int DynamicsLines() { return 0; }
    static constexpr bool ShowDynamics() { return DynamicsLines() > 0; }

    tVoiceGenericItemType ItemType() const override { return tVoiceGenericItemType::vgtDynamicsList; }
    bool HasContent() const override { return HasDynamics(); }
    void ClearContent() override { fVoiceDynamicsList.Clear(); }
    void ImportMusicXmlUpdate(tImportMusicXmlProcessType aType, int aValue) override;
    void AssignRange(const tVoiceGenericItem& aSource, const tNotePosition& aPositionStart,
                     const tNotePosition& aPositionEnd, tAssignMode aAssignMode) override;
    /// Notes that were stored with a velocity keep it.
    bool ReadStream(tStream& aStream, bool& aHasUnknownData) override;
    void WriteStream(tStream& aStream) const override;

private:
    void NormalizePoints(const tVoiceStaff& aVoice);
    void ShiftFirstBar(int aTicks);
    void UpdateNoteIndex(const tVoiceStaff& aVoice);

    tVoiceDynamicsList fVoiceDynamicsList;
};

} // namespace velkora
