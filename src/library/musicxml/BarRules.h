#pragma once

#include "score/voice/VoiceStaff.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace velkora::musicxml {

/// An imported part, and where its bars start once the import has closed up the short ones: as long as the file's
/// parts make each of them, at most the metre's. Last comes where the part ends.
struct tPartBars {
    QString Id;
    std::shared_ptr<const tVoiceStaff> Voice;
    std::vector<int> Starts;
};

/// Each rule that a part breaks of those that an import keeps whatever the file holds, for a person: its notes follow
/// one another from the first bar line without a gap or an overlap, none passes a bar line, and the part reaches its
/// last bar line. Empty where every part keeps them. A part whose voices were merged into one keeps them too.
QStringList BrokenBarRules(const std::vector<tPartBars>& aParts);

} // namespace velkora::musicxml
