#pragma once

#include <QString>

namespace velkora {

/// Addresses one note of a score. -1 in either field names no note.
struct tVoiceNoteIndex {
    int VoiceIndex = -1;
    int NoteIndex = -1;

    bool operator==(const tVoiceNoteIndex&) const = default;

    bool IsValid() const { return VoiceIndex != -1 && NoteIndex != -1; }
    bool IsAtStartPosition() const { return VoiceIndex != -1 && NoteIndex == 0; }
    void SetInvalid() { *this = {}; }
    QString PrintStr() const { return QString::asprintf("VoiceIndex:%3d NoteIndex:%4d ", VoiceIndex, NoteIndex); }
};

} // namespace velkora
