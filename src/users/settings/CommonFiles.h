#pragma once

#include "foundation/core/EnumSet.h"

#include <QString>

#include <optional>

namespace velkora {

class tXmlFields;

enum class tCommonOptionFileV6 : std::uint8_t { coUseAltCloudURL };

/// What all users of an installation share. It is read when it is made, and each change is saved at once.
class tFileCommonV7 {
public:
    tFileCommonV7();

    bool GetOption(tCommonOptionFileV6 aOption) const { return fOptions.Contains(aOption); }
    void SetOption(tCommonOptionFileV6 aOption, bool aValue);

    /// True on the very first run too, and until `MarkUpgradeDone`, so that an upgrade that is cut short is repeated.
    bool GetFirstRunAfterUpgrade() const;
    void MarkUpgradeDone();

private:
    void Transfer(const tXmlFields& aXml);
    void Save();

    QString fLastVersionRun;
    tEnumSet<tCommonOptionFileV6> fOptions;
};

/// Tells this installation from others at the cloud and in the analytics.
struct tClientIdFile {
    static std::optional<QString> LoadClientId();
    static bool SaveClientId(const QString& aID);
};

} // namespace velkora
